#pragma once
// The texts a report list writes and reads: saved files (plain and HTML),
// find-all lines, and the clipboard rows that copy writes and paste reads.
#include "controls/core/list_columns.h"
#include "controls/core/list_rows.h"

#include <string>
#include <vector>

namespace vlm::controls {

// One saved line: the exported columns from the last index down to 0, a "|"
// after every column whose index is above 0, then CR LF.
std::string ExportCaptionLine(const std::vector<Acol>& columns);
std::string ExportRowLine(const ListRows& rows, const std::vector<Acol>& columns, int row);
// Caption line, then every row or the selected rows in list order.
std::string ExportBody(const ListRows& rows, const std::vector<Acol>& columns, bool allRows);

// A find-all hit line: the exported cells, each followed by "|", then CR LF.
std::string FindAllRowLine(const ListRows& rows, const std::vector<Acol>& columns, int row);

// The HTML form of a body: its texts escaped, CR LF as "<br>", wrapped in the
// style class.
// An export goes out as HTML when the file's extension is htm or html, in any case.
bool IsHtmlExportPath(const std::string& path);

std::string HtmlEscape(const std::string& text);
// Escaped, each CR LF a "<br>".
std::string HtmlLines(const std::string& text);
// <FONT class="styleN">body</FONT>: a text in one of the export header's classes.
std::string HtmlFont(int style, const std::string& body);
std::string WrapHtmlBody(const std::string& body, int style = 13);
// Header, body (converted for HTML), footer.
std::string ExportFile(const std::string& body, bool html);
// One block of a find-all file: as it is, or converted and wrapped for HTML.
std::string ExportBlock(const std::string& block, bool html);
// Header, the blocks as they are, footer.
std::string ExportFileOfBlocks(const std::string& blocks, bool html);

// Clipboard rows: for each selected row the cells from the last column down
// to the first shown column, each followed by "|", then CR LF.
std::string CopyText(const ListRows& rows, int firstColumn);
// The rows a pasted text holds, each with cells from the last column down to
// the first shown column (index = column); cells the text does not reach stay empty.
std::vector<std::vector<std::string>> PasteRowsFromText(const std::string& text, int columnCount, int firstColumn);

// Tree lines: level x "*", the text, CR LF.
std::string TreeExportLine(int level, const std::string& text);

}  // namespace vlm::controls
