/*
 * Breaks a message line wider than maxWidth into pieces at blanks, treating everything between two
 * left-to-right marks as part of one word so a framed path is never split. A scan finds each
 * word's bounds and hands them to takeWord, which grows the current piece until the next word
 * would make it too wide.
 */
#include "controls/core/message_line_wrap.h"

#include "app/core/path_in_text.h"

namespace vlm::controls {

std::vector<std::string> wrapMessageLine(const std::string& line, int maxWidth,
                                         const std::function<int(const std::string&)>& widthOf) {
    if (widthOf(line) <= maxWidth) return {line};
    std::vector<std::string> pieces;
    std::size_t pieceStart = std::string::npos, pieceEnd = 0;
    auto takeWord = [&](std::size_t start, std::size_t end) {
        if (end == start) return;  // blanks in a row
        if (pieceStart == std::string::npos) {
            pieceStart = start;
        } else if (widthOf(line.substr(pieceStart, end - pieceStart)) > maxWidth) {
            pieces.push_back(line.substr(pieceStart, pieceEnd - pieceStart));
            pieceStart = start;
        }
        pieceEnd = end;
    };
    // Words end at a blank outside a framed path.
    bool inPath = false;
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == vlm::kLeftToRightMarkCode) inPath = !inPath;
        else if (line[i] == ' ' && !inPath) {
            takeWord(wordStart, i);
            wordStart = i + 1;
        }
    }
    takeWord(wordStart, line.size());
    // A line holding only blanks never opens a piece and so yields no pieces at all.
    if (pieceStart != std::string::npos) pieces.push_back(line.substr(pieceStart, pieceEnd - pieceStart));
    return pieces;
}

}  // namespace vlm::controls
