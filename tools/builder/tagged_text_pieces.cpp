#include "tools/builder/tagged_text_pieces.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace vlm::builder {

const std::string kPageTag = "\xD5\xDD\xCD\xC9";           // صفحة
const std::string kHeadingTag = "\xDA\xE4\xE6\xC7\xE4";    // عنوان
const std::string kFootnoteTag = "\xE5\xC7\xE3\xD4";       // هامش
const std::string kCommentaryTag = "\xD4\xD1\xCD";         // شرح

namespace {

constexpr std::uint8_t kVerbatimSource = 3;

std::string openTag(const std::string& name) { return "< " + name + " >"; }
std::string closeTag(const std::string& name) { return "< / " + name + " >"; }

int partOfHeading(const CorpusContent& c) {
    if ((c.page & 0xC000) == 0xC000) return kFootnotes;
    return (c.page & 0x8000) != 0 ? kCommentary : kMainText;
}

// Writes the parts of one book in text order, each heading tagged at its place.
class BookTextWriter {
public:
    BookTextWriter(const CorpusBook& book, TaggedTextPieces& out) : m_book(book), m_out(out) {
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
            m_out.part(part, at, place);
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
        m_out.part(part, at, to);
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
    const CorpusBook& m_book;
    TaggedTextPieces& m_out;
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

vlm::PersonalBookSource taggedTextPiecesOf(const CorpusBook& book) {
    TaggedTextPieces out;
    BookTextWriter writer(book, out);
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
