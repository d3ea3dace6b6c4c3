#pragma once
// The export of cards and other lists of book ranges: per row a heading from
// its path (written once for consecutive rows of one path), the row's text
// and the book text of its range, separators between rows, optionally the
// list of the books used, between the export header and footer; HTML (the
// texts escaped, line ends as <br>) or plain text with CR LF.
#include <functional>
#include <string>
#include <vector>

namespace vlm::notes {

// One row of the export list: the card key of its range, its text, its path
// (for cards the subject path), all in program code.
struct ExportRow {
    std::string key;
    std::string text;
    std::string path;
};

// A subject with its cards, as the subject tree hands them over.
struct SubjectWithCards {
    std::string path;
    struct Card {
        std::string key;
        std::string title;
    };
    std::vector<Card> cards;
};
// The rows of the subjects' cards, in order.
std::vector<ExportRow> RowsOfSubjects(const std::vector<SubjectWithCards>& subjects);

struct CardExportOptions {
    bool comments = false;
    bool noLineBreaks = false;
    bool bookList = false;
    bool footnotes = false;
    bool pageNumbers = false;
    bool textOnly = false;    // no item line; the range ends one character earlier
    bool titledPath = false;  // heading "<UI 412> path" instead of "- path -"
};

// What the export takes from the rest of the program.
struct CardExportServices {
    std::function<std::string(int n)> uiString;
    std::string header, footer;  // the frame's export header and footer
    std::string separator;       // the export separator text with its CR LF
    // Appends the text of a book range; false when it cannot be read (the
    // export stops there). Empty: ranges are left out.
    std::function<bool(std::string& out, int book, int part, int start, int end, const CardExportOptions& options)>
        rangeText;
    // The catalogue line of a book for the book list.
    std::function<std::string(int book)> bookFields;
    // After each row (bookList false) and each book of the book list (true):
    // done of total; false stops the export there.
    std::function<bool(int done, int total, bool bookList)> progress;
};

struct CardExportResult {
    std::string text;
    bool complete = true;  // false: a range could not be read or the export was stopped; no footer
    bool stopped = false;  // the progress callback stopped it
};

CardExportResult ExportCards(const std::vector<ExportRow>& rows, bool html, const CardExportOptions& options,
                             const CardExportServices& services);

}  // namespace vlm::notes
