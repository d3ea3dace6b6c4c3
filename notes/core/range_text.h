#pragma once
// The text of one range of a book (one part, start to end) as the exports
// and the printing write it: plain text with CR LF, or styled HTML in the
// export header's classes (6 main text, 7 commentary, 8 footnotes, 9
// comments, 2 separator), with optional page labels, the user's comments
// that fall in the range and the footnotes of a main-text range.
//
// A library book's range is cut to 8,000 characters unless the book's
// catalogue field 5 is "0"; personal books are never cut. Only the coded
// block that covers the range is expanded, never the whole book.
//
// One object serves one export: it keeps the last book's page tables and the
// last expanded block, so the many ranges of one book (a search result's
// hits) read the book once, and the collections' coded-text files mapped
// whole for the export's length, so moving to the next book maps and unmaps
// nothing. Make a new object for the next export.
//
// Use:
//     CFishCtrl fish = vlm::notes::rangeTextOf(data, share, settings);  // export settings and comments of the program
//     std::string text;
//     if (!fish.BuildRangeText(text, book, part, start, end, 1, 0, 1, 1)) stop the export;
//     write text to the export file
#include "notes/core/comment_file.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CShare;
namespace vlm {
struct CodedTextMappings;
struct SettingsValues;
class LibraryData;
}

namespace vlm::notes {

struct RangeTextSettings {
    bool html = false;           // ExportFormatHtml
    std::string separatorText;   // ExportSeparatorText, program code
};

}  // namespace vlm::notes

class CFishCtrl {
public:
    CFishCtrl(vlm::LibraryData& data, CShare& share);
    ~CFishCtrl();
    CFishCtrl(CFishCtrl&&) noexcept;
    CFishCtrl& operator=(CFishCtrl&&) = delete;

    // Appends the range to out. 1 when written (also when an internal error
    // left nothing to write), 0 when the book's coded text could not be read
    // (out unchanged): the caller stops its export. part: 0 main text, 1
    // commentary, 2 footnotes; end is exclusive and is clamped to the part.
    int BuildRangeText(std::string& out, int book, int part, int start, int end, int comments, int noLineBreaks,
                       int footnotes, int pageNumbers);

    bool m_bWholeWord = false;  // widen the range to whole words (the search-result export)
    vlm::notes::RangeTextSettings m_settings;
    // The comments page's comments, in its order; none when not set.
    std::function<const std::vector<vlm::notes::Comment>&()> m_comments;

private:
    struct Block;
    struct OpenBook;
    // The book's page tables and coded parts, read once per book; null when unreadable.
    OpenBook* Open(int book);
    bool ReadBlock(int book, int part, int firstEntry, int lastEntry, Block& block);
    std::string LineEnds(const std::string& text, bool noLineBreaks) const;
    std::string Wrap(int style, const std::string& body, bool leadingBlank) const;
    std::string Separator() const;
    std::string Ui(int number, const std::string& label) const;

    vlm::LibraryData& m_data;
    CShare& m_share;
    std::unique_ptr<OpenBook> m_open;
    std::unique_ptr<vlm::CodedTextMappings> m_codedFiles;
};

namespace vlm::notes {

// The comments the program's comments page holds (an empty list before it exists).
const std::vector<Comment>& programComments();

// A CFishCtrl over the application's data, its export format (settings
// field 15) and separator text, and the program's comments.
CFishCtrl rangeTextOf(LibraryData& data, CShare& share, const SettingsValues& settings);

}  // namespace vlm::notes
