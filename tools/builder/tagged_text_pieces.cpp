#include "tools/builder/tagged_text_pieces.h"

#include "app/core/appendix_index.h"
#include "app/core/token_separation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace vlm::builder {

const std::string kPageTag = "\xD5\xDD\xCD\xC9";           // صفحة
const std::string kHeadingTag = "\xDA\xE4\xE6\xC7\xE4";    // عنوان
const std::string kFootnoteTag = "\xE5\xC7\xE3\xD4";       // هامش
const std::string kCommentaryTag = "\xD4\xD1\xCD";         // شرح
const std::string kAttachmentTag = "\xE3\xE1\xCD\xDE";     // ملحق

namespace {

constexpr std::uint8_t kVerbatimSource = 3;

// A word of the main text enclosed in an attachment tag naming file.
struct Wrap {
    std::uint32_t end = 0;
    std::string file;
};

std::string openTag(const std::string& name) { return "< " + name + " >"; }
std::string closeTag(const std::string& name) { return "< / " + name + " >"; }

int partOfHeading(const CorpusContent& c) {
    if ((c.page & 0xC000) == 0xC000) return kFootnotes;
    return (c.page & 0x8000) != 0 ? kCommentary : kMainText;
}

// Writes the parts of one book in text order, each heading tagged at its place.
class BookTextWriter {
public:
    // wraps: main-text words (first character: end and file) each to be
    // enclosed in an attachment tag naming the file (none in a heading's title).
    BookTextWriter(const CorpusBook& book, TaggedTextPieces& out, std::map<std::uint32_t, Wrap> wraps)
        : m_book(book), m_out(out), m_wraps(std::move(wraps)) {
        for (const CorpusContent& c : book.contents) m_headings[static_cast<std::size_t>(partOfHeading(c))].push_back(&c);
        for (auto& list : m_headings)
            std::stable_sort(list.begin(), list.end(),
                             [](const CorpusContent* a, const CorpusContent* b) { return a->position < b->position; });
    }

    // The part's text from..to; the last range of a part also takes the
    // headings that stand at its very end.
    void partText(int part, std::uint32_t from, std::uint32_t to, bool last) {
        const auto p = static_cast<std::size_t>(part);
        const std::string& text = m_book.parts[p];
        const auto& headings = m_headings[p];
        std::size_t& next = m_next[p];
        std::uint32_t at = from;
        while (next < headings.size() && (headings[next]->position < to || (last && headings[next]->position <= to))) {
            const CorpusContent& heading = *headings[next++];
            const std::uint32_t place = std::clamp(heading.position, at, to);
            plain(part, at, place);
            at = place;
            const std::string& title = heading.title;
            if (!title.empty() && title.size() <= to - place && text.compare(place, title.size(), title) == 0) {
                m_out.verbatim(openTag(kHeadingTag));
                m_out.part(part, place, place + static_cast<std::uint32_t>(title.size()));
                m_out.verbatim(closeTag(kHeadingTag));
                at = place + static_cast<std::uint32_t>(title.size());
            } else {
                m_out.verbatim(openTag(kHeadingTag) + title + closeTag(kHeadingTag) + "\n");
            }
        }
        plain(part, at, to);
    }

    // The commentary and footnote entries up to page (every one left at the
    // last page), each in its tag.
    void entriesTo(std::size_t page, bool lastPage) {
        for (int part : {kCommentary, kFootnotes}) {
            const auto& entries = part == kFootnotes ? m_book.footnotes : m_book.commentaries;
            const std::string& tag = part == kFootnotes ? kFootnoteTag : kCommentaryTag;
            const auto size = static_cast<std::uint32_t>(m_book.parts[static_cast<std::size_t>(part)].size());
            // A part's text without entries goes with the book's first page.
            if (entries.empty()) {
                if (page == 0 && size > 0) {
                    m_out.verbatim(openTag(tag));
                    partText(part, 0, size, true);
                    m_out.verbatim(closeTag(tag) + "\n");
                }
                continue;
            }
            std::size_t& k = m_nextEntry[static_cast<std::size_t>(part)];
            for (; k < entries.size() && (lastPage || entries[k].page <= page); ++k) {
                const bool last = k + 1 == entries.size();
                const std::uint32_t from = k == 0 ? 0 : std::min(entries[k].firstChar, size);
                const std::uint32_t to = last ? size : std::clamp(entries[k + 1].firstChar, from, size);
                m_out.verbatim(openTag(tag));
                partText(part, from, to, last);
                m_out.verbatim(closeTag(tag) + "\n");
            }
        }
    }

private:
    // The part's text from..to outside headings, its wrapped words in their
    // attachment tags. The tags stand between blanks and their values are
    // separated into tokens, as the import's converter would write them.
    void plain(int part, std::uint32_t from, std::uint32_t to) {
        if (part == kMainText)
            for (auto w = m_wraps.lower_bound(from); w != m_wraps.end() && w->second.end <= to; ++w) {
                const std::string file = vlm::SeparateTokens(w->second.file);
                m_out.part(part, from, w->first);
                m_out.verbatim("< " + kAttachmentTag + " = " + file + " > ");
                m_out.part(part, w->first, w->second.end);
                m_out.verbatim(" < / " + kAttachmentTag + " = " + file + " >");
                from = w->second.end;
            }
        m_out.part(part, from, to);
    }

    const CorpusBook& m_book;
    TaggedTextPieces& m_out;
    std::map<std::uint32_t, Wrap> m_wraps;
    std::array<std::vector<const CorpusContent*>, 3> m_headings;
    std::array<std::size_t, 3> m_next{};
    std::array<std::size_t, 3> m_nextEntry{};
};

}  // namespace

void TaggedTextPieces::verbatim(std::string_view bytes) {
    if (bytes.empty()) return;
    const std::size_t start = m_book.verbatim.size();
    if (start + bytes.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error("a book's tags and labels outgrow the kept pieces");
    m_book.verbatim.append(bytes);
    const auto end = static_cast<std::uint32_t>(m_book.verbatim.size());
    auto& pieces = m_book.pieces;
    if (!pieces.empty() && pieces.back().source == kVerbatimSource && pieces.back().end == start)
        pieces.back().end = end;
    else
        pieces.push_back({kVerbatimSource, static_cast<std::uint32_t>(start), end, 0});
}

void TaggedTextPieces::part(int part, std::uint32_t start, std::uint32_t end) {
    if (end <= start) return;
    const auto source = static_cast<std::uint8_t>(part);
    auto& pieces = m_book.pieces;
    if (!pieces.empty() && pieces.back().source == source && pieces.back().end == start)
        pieces.back().end = end;
    else
        pieces.push_back({source, start, end, 0});
}

vlm::PersonalBookSource TaggedTextPieces::take() { return std::move(m_book); }

namespace {

bool white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The main-text words that carry the attachment tags of the book's
// appendices, each on the page its appendix starts on: the page's first
// whole words (between blanks or line ends, so that the tags add no break
// inside a word) that lie outside the headings' titles and hold no
// brackets, one to a tag, for the tag may not be empty nor hold another. A
// name is tagged once (as the book's archive holds it once); an appendix of
// another part, or one its page has no word left for, stays untagged.
std::map<std::uint32_t, Wrap> attachmentWraps(const CorpusBook& book, std::vector<AppendixSource> appendices) {
    std::map<std::uint32_t, Wrap> wraps;
    const std::string& text = book.parts[kMainText];
    const auto size = static_cast<std::uint32_t>(text.size());
    std::vector<bool> taken(text.size(), false);
    for (const CorpusContent& c : book.contents)
        if (partOfHeading(c) == kMainText)
            for (std::size_t i = c.position; i < std::min<std::size_t>(c.position + c.title.size(), text.size()); ++i) taken[i] = true;
    std::stable_sort(appendices.begin(), appendices.end(), [](const auto& a, const auto& b) { return a.section < b.section; });
    std::set<std::string> named;
    for (const AppendixSource& e : appendices) {
        if (e.part != kMainText || e.start < 0) continue;
        const std::string file = vlm::AppendixFileName(e.name);
        std::string key = file;
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (file.empty() || !named.insert(key).second) continue;
        const auto start = static_cast<std::uint32_t>(e.start);
        std::size_t page = 0;
        while (page + 1 < book.pages.size() && book.pages[page + 1].firstChar <= start) ++page;
        const std::uint32_t from = book.pages.empty() ? 0 : std::min(book.pages[page].firstChar, size);
        const std::uint32_t to = page + 1 < book.pages.size() ? std::clamp(book.pages[page + 1].firstChar, from, size) : size;
        for (std::uint32_t at = from; at < to; ++at) {
            if (white(text[at]) || (at > 0 && !white(text[at - 1]))) continue;
            std::uint32_t end = at;
            bool free = true;
            for (; end < to && !white(text[end]); ++end) {
                const auto c = static_cast<unsigned char>(text[end]);
                free = free && !taken[end] && c > 32 && c != '<' && c != '>';
            }
            // A word running into the next page is not this page's.
            if (!free || (end >= to && end < size)) continue;
            std::fill(taken.begin() + at, taken.begin() + end, true);
            wraps.emplace(at, Wrap{end, file});
            break;
        }
    }
    return wraps;
}

}  // namespace

vlm::PersonalBookSource taggedTextPiecesOf(const CorpusBook& book, const std::vector<AppendixSource>& appendices) {
    TaggedTextPieces out;
    BookTextWriter writer(book, out, attachmentWraps(book, appendices));
    const auto mainSize = static_cast<std::uint32_t>(book.parts[kMainText].size());
    const std::size_t pages = std::max<std::size_t>(book.pages.size(), 1);
    for (std::size_t i = 0; i < pages; ++i) {
        const bool last = i + 1 == pages;
        const std::string label = book.pages.empty() ? std::string("1") : book.pages[i].label;
        out.verbatim(openTag(kPageTag) + " " + label + " " + closeTag(kPageTag) + "\n");
        const std::uint32_t from = i == 0 ? 0 : std::min(book.pages[i].firstChar, mainSize);
        const std::uint32_t to = last ? mainSize : std::clamp(book.pages[i + 1].firstChar, from, mainSize);
        writer.partText(kMainText, from, to, last);
        writer.entriesTo(i, last);
    }
    return out.take();
}

}  // namespace vlm::builder
