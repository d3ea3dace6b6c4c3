/*
 * Shortens a program-code label in its middle. It bisects on how many characters to keep,
 * measuring each candidate with CSimpLine, then draws the result through CSimpLine::DrawText.
 */
#include "text/ui/middle_shortening.h"

#include "text/ui/simp_line.h"

namespace vlm::text {

namespace {

constexpr char kEllipsis = '\x85';

}  // namespace

std::string ShortenedInMiddle(CSimpLine& line, QPainter* dc, const std::string& codeText, int width) {
    // The text is measured 2 pixels wider because GetTextExtent reports the rectangle less 2 when
    // it cannot analyse, so such text counts as fitting.
    const QRect measureRect(0, 0, width + 2, 1000);
    const auto fits = [&](const std::string& text) { return line.GetTextExtent(dc, measureRect, text).width() <= width; };
    if (codeText.empty() || fits(codeText)) return codeText;
    // The program's code is one byte a character. The end is what tells
    // labels apart (the page, the count, the file name): it keeps the larger share.
    const auto joined = [&](std::size_t kept) {
        // Example: kept 10 keeps 3 characters from the start and 7 from the end.
        const std::size_t head = kept / 3, tail = kept - head;
        return codeText.substr(0, head) + kEllipsis + codeText.substr(codeText.size() - tail);
    };
    std::size_t low = 0, high = codeText.size() - 1, best = 0;
    while (low <= high) {
        const std::size_t mid = (low + high) / 2;
        if (!fits(joined(mid))) {
            // The counters are unsigned, so high cannot go below 0. best stays 0, which leaves the
            // ellipsis alone.
            if (mid == 0) break;
            high = mid - 1;
            continue;
        }
        best = mid;
        low = mid + 1;
    }
    return joined(best);
}

int DrawTextShortenedInMiddle(CSimpLine& line, QPainter* dc, const QRect& rect, const std::string& codeText,
                              int alignment) {
    const int available = rect.width() - 2;
    const std::string shown = ShortenedInMiddle(line, dc, codeText, available);
    // shorten stays on, so a result that is still too wide is cut again at its end.
    const int result = line.DrawText(dc, rect, shown, alignment, true);
    if (result == CSimpLine::Failed) return result;
    return shown == codeText ? result : CSimpLine::DrawnShortened;
}

}  // namespace vlm::text
