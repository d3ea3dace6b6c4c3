#pragma once
// The filter lines of the program's file dialogs: each kind of file is named
// in the interface language (a UI string) before its patterns, as Qt's file
// dialog takes them ("name (patterns)", lines joined by ";;"). In a
// right-to-left interface the patterns keep their left-to-right order: a
// left-to-right mark before the parenthesis, where Qt's reading of the
// patterns does not see it.
#include <QString>

namespace vlm::controls {

// "name (patterns)" with the UI string nameText as the name.
QString FileFilter(int nameText, const QString& patterns);
// The line that shows every file.
QString AllFilesFilter();
// filters ("name (patterns)" lines joined by ";;") with the patterns of each
// line kept left to right in a right-to-left interface; unchanged otherwise.
QString LeftToRightPatterns(const QString& filters);

}  // namespace vlm::controls
