/*
 * CFishCtrl turns a range of one book part into export text, either plain or HTML. BuildRangeText
 * opens the book, which stays open between calls, and asks ReadBlock for the expanded text of the
 * pages or entries covering the range. It inserts a label line where each later page or entry
 * starts, then appends the comments placed in the range and, for main text, the footnotes of its
 * pages, each behind a separator. OpenBook caches the open book, the mapped coded blocks and the
 * last expanded block, so successive ranges of one book reread nothing. rangeTextOf sets up an
 * instance from the export settings.
 */
#include "notes/core/range_text.h"

#include "app/core/coded_block.h"
#include "app/core/library_data.h"
#include "app/core/page_index.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/list_export.h"
#include "notes/core/note_sources.h"
#include "platform/checked_format.h"

#include <algorithm>
#include <array>

namespace {

// The longest range, in characters, exported from a book that is neither personal nor marked "0"
// in catalogue column 5.
constexpr int kUnlimitedRange = 8000;
// In HTML these style numbers become the class names style2, style6 and so on.
constexpr int kStyleSeparator = 2, kStyleMain = 6, kStyleCommentary = 7, kStyleFootnotes = 8, kStyleComment = 9;

// Blanks and line feeds are the only breaks the whole-word widening stops at.
bool isBreak(char c) { return c == '\n' || c == ' '; }

}  // namespace

// The expanded text of a run of pages or entries: positions first..end of
// its part, text[0] at first.
struct CFishCtrl::Block {
    int first = 0;
    int end = 0;
    std::string text;
};

std::string CFishCtrl::Ui(int number, const std::string& label) const {
    return vlm::formatChecked(m_share.UiString(number), {label});
}

std::string CFishCtrl::LineEnds(const std::string& text, bool noLineBreaks) const {
    // Escaping comes before the line-end change so that the inserted <br> tags are not escaped
    // themselves.
    const std::string body = m_settings.html ? vlm::controls::HtmlEscape(text) : text;
    std::string out;
    out.reserve(body.size() + body.size() / 16);
    for (char c : body) {
        if (c != '\n') out += c;
        else if (noLineBreaks) out += ' ';
        else out += m_settings.html ? "<br>" : "\r\n";
    }
    return out;
}

std::string CFishCtrl::Wrap(int style, const std::string& body, bool leadingBlank) const {
    if (!m_settings.html) return body;
    return "<FONT class=\"style" + std::to_string(style) + "\">" + (leadingBlank ? " " : "") + body + "</FONT>";
}

// The separator's CRLF pairs become <br>; for example, "---\r\n" becomes "---<br>" inside a style2
// FONT element.
std::string CFishCtrl::Separator() const {
    if (!m_settings.html) return m_settings.separatorText;
    std::string body = vlm::controls::HtmlEscape(m_settings.separatorText);
    for (std::size_t at = 0; (at = body.find("\r\n", at)) != std::string::npos;) body.replace(at, 2, "<br>");
    return Wrap(kStyleSeparator, body, false);
}

// The book the last ranges came from: its tables, the mappings of the parts
// read so far and the last block expanded.
struct CFishCtrl::OpenBook {
    explicit OpenBook(vlm::LibraryData& data) : pages(data) {}
    int book = 0;
    CPageA pages;
    // codes holds one coded block per part, and mapped has one flag per part that says whether
    // that block has been read. blockPart -1 means no block is cached yet.
    std::array<vlm::CodedBlock, 3> codes;
    std::array<bool, 3> mapped{};
    int blockPart = -1, blockFirstEntry = -1, blockLastEntry = -1;
    Block block;
};

CFishCtrl::CFishCtrl(vlm::LibraryData& data, CShare& share)
    : m_data(data), m_share(share), m_codedFiles(std::make_unique<vlm::CodedTextMappings>()) {}
CFishCtrl::~CFishCtrl() = default;
CFishCtrl::CFishCtrl(CFishCtrl&&) noexcept = default;

CFishCtrl::OpenBook* CFishCtrl::Open(int book) {
    // A different book drops the cached one before reading, so a failed ReadBook leaves no book
    // open and returns null.
    if (m_open && m_open->book == book) return m_open.get();
    m_open.reset();
    auto open = std::make_unique<OpenBook>(m_data);
    if (open->pages.ReadBook(book) != 1) return nullptr;
    open->book = book;
    m_open = std::move(open);
    return m_open.get();
}

// Reads and expands the coded text of entries firstEntry..lastEntry of the
// part's table (pages for part 0, the commentary table for 1, the footnote
// table for 2); with no table the whole part is one block.
bool CFishCtrl::ReadBlock(int book, int part, int firstEntry, int lastEntry, Block& block) {
    OpenBook* open = Open(book);
    if (!open) return false;
    // A request for the same part and entry range as the last call gets the cached copy without
    // expanding again.
    if (open->blockPart == part && open->blockFirstEntry == firstEntry && open->blockLastEntry == lastEntry) {
        block = open->block;
        return true;
    }
    const CPageA& pages = open->pages;
    const int length = static_cast<int>(std::min<std::uint64_t>(m_data.PartLength(book, part), INT32_MAX));
    struct Unit {
        std::uint32_t firstChar, codesOffset;
    };
    std::vector<Unit> units;
    // Part 0 is split by pages, and parts 1 and 2 by commentary or footnote entries; each unit
    // gives its first character and where its codes start.
    if (part == 0) {
        for (const vlm::PageRecord& p : pages.m_aPages) units.push_back({p.firstChar, p.codesOffset});
    } else {
        for (const vlm::EntryRecord& e : part == 1 ? pages.m_aCommentaries : pages.m_aFootnotes)
            units.push_back({e.firstChar, e.codesOffset});
    }
    vlm::CodedBlock& codes = open->codes[static_cast<std::size_t>(part)];
    // A part's coded block is read once per open book, and later blocks of that part reuse it.
    if (!open->mapped[static_cast<std::size_t>(part)]) {
        // The block's sum is not added up here: only the covering bytes are touched.
        if (m_data.ReadCodedBlock(book, part, codes, 0, *m_codedFiles) != vlm::LibraryData::BlockStatus::Ok) return false;
        open->mapped[static_cast<std::size_t>(part)] = true;
    }
    // With no table the block is the whole part: characters 0..length, from all of the codes.
    std::size_t from = 0, to = codes.size();
    block.first = 0;
    block.end = length;
    if (!units.empty()) {
        // Entry numbers are clamped into the table, and lastEntry is kept at or after firstEntry;
        // for example, with 10 pages, entries 12..3 become 9..9.
        firstEntry = std::clamp(firstEntry, 0, static_cast<int>(units.size()) - 1);
        lastEntry = std::clamp(lastEntry, firstEntry, static_cast<int>(units.size()) - 1);
        const Unit& a = units[static_cast<std::size_t>(firstEntry)];
        block.first = static_cast<int>(std::min<std::uint32_t>(a.firstChar, static_cast<std::uint32_t>(length)));
        from = a.codesOffset;
        // The block ends where the unit after lastEntry starts; when lastEntry is the last unit,
        // the block runs to the end of the part and of the codes.
        if (static_cast<std::size_t>(lastEntry) + 1 < units.size()) {
            const Unit& b = units[static_cast<std::size_t>(lastEntry) + 1];
            block.end = static_cast<int>(std::min<std::uint32_t>(b.firstChar, static_cast<std::uint32_t>(length)));
            to = b.codesOffset;
        }
    }
    // Tables that go backwards or point past the codes mark the book's collection file as damaged,
    // and the read fails.
    if (block.end < block.first || from > to || to > codes.size()) {
        m_data.NoteDamaged(m_data.CollectionOf(book).booksInf.GetFilePath(), m_data.IsPersonalBook(book));
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(block.end - block.first);
    // The buffer has LargestWordLength() + 1 bytes beyond count, but only the first count bytes
    // are kept as text.
    std::vector<char> out(count + static_cast<std::size_t>(m_data.LargestWordLength()) + 1);
    if (count > 0 && !m_data.ExpandCodes(out.data(), count, codes.data() + from, to - from, book)) return false;
    block.text.assign(out.data(), count);
    open->blockPart = part;
    open->blockFirstEntry = firstEntry;
    open->blockLastEntry = lastEntry;
    open->block = block;
    return true;
}

// Returns 0 when the export should stop (book gone, unreadable or damaged) and 1 otherwise,
// including after an internal error message. out grows only at the very end, so a stop leaves it
// untouched.
int CFishCtrl::BuildRangeText(std::string& out, int book, int part, int start, int end, int comments,
                              int noLineBreaks, int footnotes, int pageNumbers) {
    // A book that is gone has nothing to read; the export stops.
    if (book < 1 || book > m_data.g_nAllBooks || static_cast<std::size_t>(book) > m_data.g_aBookTable.size()) return 0;
    if (part < 0 || part > 2) {
        m_share.InternalErrorMess(" fishctrl ", " (81) ");
        return 1;
    }
    OpenBook* open = Open(book);
    if (!open) return 0;
    const CPageA& pages = open->pages;
    const bool unlimited = m_data.IsPersonalBook(book) || m_data.g_aBookTable[static_cast<std::size_t>(book) - 1][5] == "0";
    const int style = part == 0 ? kStyleMain : part == 2 ? kStyleFootnotes : kStyleCommentary;
    const int length = static_cast<int>(std::min<std::uint64_t>(m_data.PartLength(book, part), INT32_MAX));

    // The range is start..end exclusive: a range that ends with its part keeps its last character.
    end = std::min(end, length);
    // For example, with part length 500, a request for 400..900 becomes 400..500, while any start
    // of 500 or more is an internal error.
    if (start < 0 || start >= end) {
        m_share.InternalErrorMess(" fishctrl ", " (90) ");
        return 1;
    }

    // The pages (entries) holding the first and the last character.
    const std::vector<vlm::EntryRecord>& entries = part == 1 ? pages.m_aCommentaries : pages.m_aFootnotes;
    const auto entryOf = [&](int position) {
        // With no table every position is entry 0, which matches the whole-part block that
        // ReadBlock then makes.
        if (part == 0) return pages.m_aPages.empty() ? 0 : pages.FindPage(position);
        if (entries.empty()) return 0;
        return part == 1 ? pages.FindEntryB(position) : pages.FindEntryA(position);
    };
    const int firstEntry = entryOf(start);
    const int lastEntry = std::max(entryOf(end - 1), firstEntry);
    Block block;
    if (!ReadBlock(book, part, firstEntry, lastEntry, block)) return 0;
    // start and end are clamped into the block that was read, start first so that end stays at or
    // after it.
    start = std::clamp(start, block.first, block.end);
    end = std::clamp(end, start, block.end);

    // For example, in a limited book start 100 and end 9000 give end 8100.
    if (!unlimited && end - start > kUnlimitedRange) end = start + kUnlimitedRange;
    const auto at = [&](int position) { return block.text[static_cast<std::size_t>(position - block.first)]; };
    // Whole-word widening runs after the cap, moving start back and end forward to the nearest
    // blank or line feed inside the block, so the text can grow past 8000 characters.
    if (m_bWholeWord) {
        while (start > block.first && !isBreak(at(start))) --start;
        while (end < block.end && !isBreak(at(end))) ++end;
    }
    if (start >= end) return 1;

    // The range with a label line where each later page (entry) starts.
    std::string text;
    std::string lastLabel;
    int copied = start;
    // Copies the text up to position, then puts the label on a line of its own; a label equal to
    // the last one inserted is skipped without copying.
    const auto insertLabel = [&](int position, const std::string& line) {
        if (line == lastLabel) return;
        text.append(block.text, static_cast<std::size_t>(copied - block.first), static_cast<std::size_t>(position - copied));
        copied = position;
        // The label is a line of its own, not glued to the page's first words.
        text += "\n" + line + "\n";
        lastLabel = line;
    };
    if (pageNumbers) {
        if (part == 0) {
            // Only pages after the range's first page can get a label, and only if they start
            // strictly between start and end.
            for (int p = firstEntry + 1; p <= lastEntry && p < static_cast<int>(pages.m_aPages.size()); ++p) {
                const int position = static_cast<int>(pages.m_aPages[static_cast<std::size_t>(p)].firstChar);
                // Of pages that start together, the last one's label.
                if (p + 1 <= lastEntry && pages.m_aPages[static_cast<std::size_t>(p) + 1].firstChar == pages.m_aPages[static_cast<std::size_t>(p)].firstChar)
                    continue;
                if (position <= start || position >= end) continue;
                insertLabel(position, Ui(vlm::ui_string::kPageWithLabel, pages.m_aLabels[static_cast<std::size_t>(p)]));
            }
        } else {
            for (int e = firstEntry + 1; e <= lastEntry && e < static_cast<int>(entries.size()); ++e) {
                const vlm::EntryRecord& r = entries[static_cast<std::size_t>(e)];
                const int position = static_cast<int>(r.firstChar);
                if (position <= start || position >= end || r.page >= pages.m_aLabels.size()) continue;
                insertLabel(position,
                            Ui(part == 1 ? vlm::ui_string::kCommentaryOfPage : vlm::ui_string::kFootnotesOfPage,
                               pages.m_aLabels[r.page]));
            }
        }
    }
    text.append(block.text, static_cast<std::size_t>(copied - block.first), static_cast<std::size_t>(end - copied));
    // Read from the block before LineEnds can turn the final line feed into a blank.
    const bool endsWithLineFeed = at(end - 1) == '\n';

    std::string written = Wrap(style, LineEnds(text, noLineBreaks != 0), false);
    const std::string lineEnd = m_settings.html ? "<br>" : "\r\n";
    // A line end is added when the text lacks its own final line feed, or when that line feed has
    // become a blank.
    if (noLineBreaks || !endsWithLineFeed) written += lineEnd;

    if (comments && m_comments) {
        // Only comments of this book and part whose part position lies in start..end, end
        // included, are written, each behind a separator and in the list's order.
        for (const vlm::notes::Comment& c : m_comments()) {
            if (static_cast<int>(c.book) != book || c.part != part) continue;
            if (c.partPosition < static_cast<std::uint32_t>(start) || c.partPosition > static_cast<std::uint32_t>(end)) continue;
            written += Separator();
            std::string label;
            // The label comes from the main-text page, or from the page that the entry at the
            // comment's position belongs to; it stays empty when the entry lookup misses.
            if (part == 0) {
                pages.GetPageLabel(label, static_cast<int>(c.partPosition), 0);
            } else if (!entries.empty()) {
                const int e = part == 1 ? pages.FindEntryB(static_cast<int>(c.partPosition)) : pages.FindEntryA(static_cast<int>(c.partPosition));
                if (e >= 0 && static_cast<std::size_t>(e) < entries.size() && entries[static_cast<std::size_t>(e)].page < pages.m_aLabels.size())
                    label = pages.m_aLabels[entries[static_cast<std::size_t>(e)].page];
            }
            const int heading = part == 0   ? vlm::ui_string::kCommentOnPage
                                : part == 1 ? vlm::ui_string::kCommentOnCommentaryOfPage
                                            : vlm::ui_string::kCommentOnFootnotesOfPage;
            const std::string body = "\n" + Ui(heading, label) + "\n" + c.text;
            // In HTML it is wrapped with a leading blank; the heading starts on its own line
            // because body opens with a line feed.
            written += Wrap(kStyleComment, LineEnds(body, false), true);
            // What follows (the next separator) starts on a line of its own.
            if (c.text.empty() || c.text.back() != '\n') written += lineEnd;
        }
    }

    // Footnotes follow only main-text ranges, and only in books that have both footnote and page
    // tables.
    if (footnotes && part == 0 && !pages.m_aFootnotes.empty() && !pages.m_aPages.empty()) {
        int firstPage = -1, lastPage = -1;
        // The first and last pages of the range for which LookupKeyA gives a non-negative result
        // bound the footnotes that are taken.
        for (int p = firstEntry; p <= lastEntry && firstPage < 0; ++p)
            if (pages.LookupKeyA(p) >= 0) firstPage = p;
        for (int p = lastEntry; p >= firstEntry && lastPage < 0; --p)
            if (pages.LookupKeyA(p) >= 0) lastPage = p;
        if (firstPage >= 0) {
            // The entries of those pages: from the first entry of the first page to the last of the last.
            int firstNote = -1, lastNote = -1;
            // Footnote entries are taken in table order, from the first whose page falls in
            // firstPage..lastPage to the last such entry.
            for (std::size_t e = 0; e < pages.m_aFootnotes.size(); ++e) {
                const int p = pages.m_aFootnotes[e].page;
                if (p < firstPage || p > lastPage) continue;
                if (firstNote < 0) firstNote = static_cast<int>(e);
                lastNote = static_cast<int>(e);
            }
            Block notes;
            if (!ReadBlock(book, 2, firstNote, lastNote, notes)) return 0;
            std::string noteText;
            std::string previous;
            int from = notes.first;
            // Each footnote entry starts a labelled line unless its page label repeats the
            // previous one; an entry starting at or past the block end ends the loop.
            for (int e = firstNote; e <= lastNote; ++e) {
                const vlm::EntryRecord& r = pages.m_aFootnotes[static_cast<std::size_t>(e)];
                const int position = std::clamp(static_cast<int>(r.firstChar), from, notes.end);
                if (position >= notes.end) break;
                if (r.page >= pages.m_aLabels.size()) continue;
                const std::string line = Ui(vlm::ui_string::kFootnotesOfPage, pages.m_aLabels[r.page]);
                if (line == previous) continue;
                noteText.append(notes.text, static_cast<std::size_t>(from - notes.first), static_cast<std::size_t>(position - from));
                from = position;
                noteText += "\n" + line + "\n";
                previous = line;
            }
            // The rest of the block, to its end, follows the last label.
            noteText.append(notes.text, static_cast<std::size_t>(from - notes.first), std::string::npos);
            const bool notesEndWithLineFeed = !notes.text.empty() && notes.text.back() == '\n';
            written += Separator();
            written += Wrap(kStyleFootnotes, LineEnds(noteText, noLineBreaks != 0), true);
            if (noLineBreaks || !notesEndWithLineFeed) written += lineEnd;
        }
    }
    out += written;
    return 1;
}

namespace vlm::notes {

// An empty static list is returned when no comments source is installed or the source offers no
// list.
const std::vector<Comment>& programComments() {
    static const std::vector<Comment> none;
    const CommentsSource* source = noteSources().comments;
    const std::vector<Comment>* comments = source ? source->AllComments() : nullptr;
    return comments ? *comments : none;
}

// HTML output is chosen by export type 1, and the separator text comes from the dialog styles.
CFishCtrl rangeTextOf(LibraryData& data, CShare& share, const SettingsValues& settings) {
    CFishCtrl fish(data, share);
    fish.m_settings.html = settings.g_nExportType == 1;
    fish.m_settings.separatorText = share.DialogStyles.exportSplitterText;
    // The lambda calls programComments each time a range is built, so the comments of that moment
    // are the ones exported.
    fish.m_comments = [] () -> const std::vector<Comment>& { return programComments(); };
    return fish;
}

}  // namespace vlm::notes
