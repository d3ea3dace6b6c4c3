#pragma once
// A path named inside a sentence of the interface reads left to right as a
// whole, its slashes at its own ends, also inside an Arabic or Farsi sentence
// and with Arabic folder names in it. The program's 8-bit code has no bidi
// isolates, so a path is framed there by a left-to-right mark on each side
// (the marks alone already keep a Latin path's slashes in place); where the
// sentence is drawn, the frame becomes a left-to-right isolate.
#include <QString>

#include <string>

class CShare;

namespace vlm {

// The left-to-right mark of the program's code (code page 1256).
inline constexpr char kLeftToRightMarkCode = '\xFD';

// A path in the program's code, framed for a sentence: the argument of a
// message's "%s" that names a file or a folder.
std::string FramedPath(const std::string& codePath);
// The same for a path as the file system names it (UTF-8).
std::string PathInText(const CShare& share, const std::string& utf8Path);

// A path (UTF-16) standing alone where the interface's direction is drawn:
// a left-to-right isolate.
QString IsolatedPath(const QString& path);

// text (UTF-16, from the program's code) with each framed path made a
// left-to-right isolate; a mark without its pair stays. The length stays, so
// positions in the text still hold.
QString IsolateFramedPaths(QString text);

}  // namespace vlm
