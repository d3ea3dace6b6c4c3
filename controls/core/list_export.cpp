/*
 * Builds the texts a report list saves, copies and reads back. Rows are written with columns from
 * the highest index down to 0, cells separated by "|" and lines ended by CR LF; PasteRowsFromText
 * reads the copy format back in the same column order. For HTML, the text is escaped, CR LF
 * becomes "<br>" and the result is wrapped in a FONT class, while exportHeader and exportFooter
 * frame the file.
 */
#include "controls/core/list_export.h"

#include "controls/core/control_services.h"

#include <cctype>

namespace vlm::controls {

namespace {
// With columns 0..2 all exported a line reads "c2|c1|c0\r\n". Column 0 gets no "|", so when column
// 0 is not exported the line ends "c2|c1|\r\n".
template <typename CellOf>
std::string exportLine(const std::vector<Acol>& columns, CellOf cellOf) {
    std::string line;
    for (int c = static_cast<int>(columns.size()) - 1; c >= 0; --c) {
        if (!kindIsExported(columns[static_cast<std::size_t>(c)])) continue;
        line += cellOf(c);
        if (c > 0) line += '|';
    }
    line += "\r\n";
    return line;
}
}  // namespace

std::string ExportCaptionLine(const std::vector<Acol>& columns) {
    return exportLine(columns, [&](int c) { return columns[static_cast<std::size_t>(c)].caption; });
}

std::string ExportRowLine(const ListRows& rows, const std::vector<Acol>& columns, int row) {
    return exportLine(columns, [&](int c) { return rows.Text(row, c); });
}

std::string ExportBody(const ListRows& rows, const std::vector<Acol>& columns, bool allRows) {
    // The caption line is written even when no row is selected.
    std::string body = ExportCaptionLine(columns);
    for (int r = 0; r < rows.Count(); ++r)
        if (allRows || rows.At(r).selected) body += ExportRowLine(rows, columns, r);
    return body;
}

std::string FindAllRowLine(const ListRows& rows, const std::vector<Acol>& columns, int row) {
    std::string line;
    for (int c = static_cast<int>(columns.size()) - 1; c >= 0; --c) {
        if (!kindIsExported(columns[static_cast<std::size_t>(c)])) continue;
        line += rows.Text(row, c);
        // Unlike exportLine, the cell of column 0 is also followed by "|".
        line += '|';
    }
    line += "\r\n";
    return line;
}

bool IsHtmlExportPath(const std::string& path) {
    // A '/' is searched too, so a dot inside a directory name ("a.b/file") is not taken for an
    // extension.
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "htm" || ext == "html";
}

// Only &, < and > are replaced; quotes pass unchanged.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += ch; break;
        }
    }
    return out;
}

std::string HtmlLines(const std::string& text) {
    std::string out = HtmlEscape(text);
    // The next search resumes at at + 4, just past the inserted "<br>".
    for (std::size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 4)) out.replace(at, 2, "<br>");
    return out;
}

std::string HtmlFont(int style, const std::string& body) {
    return "<FONT class=\"style" + std::to_string(style) + "\">" + body + "</FONT>";
}

std::string WrapHtmlBody(const std::string& body, int style) {
    std::string escaped = HtmlEscape(body);
    std::string converted;
    converted.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // Only a CR directly followed by LF becomes "<br>"; a lone CR or LF passes through.
        if (escaped[i] == '\r' && i + 1 < escaped.size() && escaped[i + 1] == '\n') {
            converted += "<br>";
            ++i;
        } else {
            converted += escaped[i];
        }
    }
    return "<FONT class=\"style" + std::to_string(style) + "\">" + converted + "</FONT>";
}

std::string ExportFile(const std::string& body, bool html) {
    // Only the HTML body is converted here; ExportFileOfBlocks expects blocks already passed
    // through ExportBlock.
    return exportHeader(html) + (html ? WrapHtmlBody(body) : body) + exportFooter(html);
}

std::string ExportBlock(const std::string& block, bool html) { return html ? WrapHtmlBody(block) : block; }

std::string ExportFileOfBlocks(const std::string& blocks, bool html) {
    return exportHeader(html) + blocks + exportFooter(html);
}

std::string CopyText(const ListRows& rows, int firstColumn) {
    std::string text;
    for (int r = 0; r < rows.Count(); ++r) {
        if (!rows.At(r).selected) continue;
        // Reads every column the rows hold down to firstColumn, with no test of column kinds or
        // export flags.
        for (int c = rows.ColumnCount() - 1; c >= firstColumn && c >= 0; --c) {
            text += rows.Text(r, c);
            text += '|';
        }
        text += "\r\n";
    }
    return text;
}

std::vector<std::vector<std::string>> PasteRowsFromText(const std::string& text, int columnCount, int firstColumn) {
    std::vector<std::vector<std::string>> out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (firstColumn < 0) firstColumn = 0;
    while (i < n) {
        while (i < n && (text[i] == '\r' || text[i] == '\n')) ++i;
        if (i >= n) break;
        std::vector<std::string> row(static_cast<std::size_t>(columnCount < 0 ? 0 : columnCount));
        // Rows are split by cell count, not by line breaks. With columnCount 3, firstColumn 0 and
        // "a|b|\r\nc|d|\r\n", the first row takes a, b and then c, with the CR LF before c
        // dropped.
        for (int c = columnCount - 1; c >= firstColumn && i < n; --c) {
            std::string cell;
            while (i < n && text[i] != '|') {
                if (text[i] != '\r' && text[i] != '\n') cell += text[i];
                ++i;
            }
            if (i < n) ++i;  // the "|"
            row[static_cast<std::size_t>(c)] = std::move(cell);
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::string TreeExportLine(int level, const std::string& text) {
    // A negative level gives no stars.
    return std::string(static_cast<std::size_t>(level < 0 ? 0 : level), '*') + text + "\r\n";
}

}  // namespace vlm::controls
