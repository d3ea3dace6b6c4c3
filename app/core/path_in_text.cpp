/*
 * Frames a path in the program's 8-bit code with a left-to-right mark on each side. It also turns
 * each pair of such marks in decoded UTF-16 text into an isolate, one character for another, so
 * positions in the text stay valid.
 */
#include "app/core/path_in_text.h"

#include "app/core/share.h"

namespace vlm {
namespace {

constexpr char16_t kLeftToRightMark = 0x200E, kLeftToRightIsolate = 0x2066, kPopDirectionalIsolate = 0x2069;

}  // namespace

std::string FramedPath(const std::string& codePath) { return kLeftToRightMarkCode + codePath + kLeftToRightMarkCode; }

std::string PathInText(const CShare& share, const std::string& utf8Path) {
    return FramedPath(share.UnicodeToCode(QString::fromStdString(utf8Path)));
}

QString IsolatedPath(const QString& path) { return QChar(kLeftToRightIsolate) + path + QChar(kPopDirectionalIsolate); }

QString IsolateFramedPaths(QString text) {
    for (qsizetype open = text.indexOf(QChar(kLeftToRightMark)); open >= 0;) {
        const qsizetype close = text.indexOf(QChar(kLeftToRightMark), open + 1);
        // Marks pair up from the left; an odd last mark ends the loop and stays a plain mark.
        if (close < 0) break;
        text[open] = QChar(kLeftToRightIsolate);
        text[close] = QChar(kPopDirectionalIsolate);
        open = text.indexOf(QChar(kLeftToRightMark), close + 1);
    }
    return text;
}

}  // namespace vlm
