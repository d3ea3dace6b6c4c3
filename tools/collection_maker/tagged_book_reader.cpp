#include "tools/collection_maker/tagged_book_reader.h"

#include "import/core/tag_checker.h"
#include "import/core/text_passes.h"
#include "tools/builder/tagged_text_pieces.h"

#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vlm::maker {

using vlm::builder::CorpusBook;
using vlm::builder::kCommentary;
using vlm::builder::kFootnotes;
using vlm::builder::kMainText;

namespace {

using vlm::builder::kCommentaryTag;
using vlm::builder::kFootnoteTag;
using vlm::builder::kHeadingTag;

// No place in the text: a character the reading added (a line end closing a
// part's line before a tag).
constexpr std::uint32_t kNowhere = std::numeric_limits<std::uint32_t>::max();

// A stretch of a part whose characters stand one after another in the text.
struct Run {
    std::uint32_t text = 0, start = 0, length = 0;
};

struct Tag {
    bool closing = false;
    std::string name, value;
    std::size_t end = 0;  // just past the tag
};

// A tag starting at text[at]: "< " [ "/ " ] name [ " = " value ] " >" on one line.
std::optional<Tag> TagAt(const std::string& text, std::size_t at) {
    if (text.compare(at, 2, "< ") != 0) return std::nullopt;
    const std::size_t close = text.find(" >", at + 2);
    const std::size_t lineEnd = text.find('\n', at);
    if (close == std::string::npos || (lineEnd != std::string::npos && close > lineEnd)) return std::nullopt;
    Tag tag;
    std::string inner = text.substr(at + 2, close - at - 2);
    if (inner.rfind("/ ", 0) == 0) {
        tag.closing = true;
        inner.erase(0, 2);
    }
    const std::size_t equals = inner.find(" = ");
    tag.name = inner.substr(0, equals);
    if (equals != std::string::npos) tag.value = inner.substr(equals + 3);
    if (tag.name.empty() || tag.name.find('<') != std::string::npos) return std::nullopt;
    tag.end = close + 2;
    return tag;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Shapes the book and notes where in the text each character of its parts
// stands, so that the text can be kept as ranges of the parts with the rest
// between them.
class BookShaper {
public:
    explicit BookShaper(const std::string& text) : m_text(text) {}

    // The text's characters from..to (no line end among them).
    void Text(std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; ++at) {
            const char c = m_text[at];
            if (m_pageLabel) {
                // The page tag's text is the page's label, not text of the page.
                if (!Blank(c) || (!m_pageLabel->empty() && m_pageLabel->back() != ' ')) *m_pageLabel += Blank(c) ? ' ' : c;
                continue;
            }
            std::string& line = m_lines[static_cast<std::size_t>(m_part)];
            // One blank where removed tags left two, none at a line's start.
            if (Blank(c) && (line.empty() || Blank(line.back()))) continue;
            if (m_part == kMainText && m_book.pages.empty()) StartPage("1");
            line += Blank(c) ? ' ' : c;
            // A tab kept as a blank is no character of the text.
            m_lineAt[static_cast<std::size_t>(m_part)].push_back(line.back() == c ? static_cast<std::uint32_t>(at) : kNowhere);
            if (m_heading) m_book.contents[*m_heading].title += Blank(c) ? ' ' : c;
        }
    }
    // The line end at the text's place at (kNowhere: the text's end).
    void LineEnd(std::uint32_t at) {
        // The text's line end is the line feed of the first line it closes.
        for (int part : {kMainText, kCommentary, kFootnotes})
            if (FlushLine(part, at)) at = kNowhere;
        for (std::string* open : {m_heading ? &m_book.contents[*m_heading].title : nullptr,
                                  m_pageLabel ? &*m_pageLabel : nullptr})
            if (open && !open->empty() && open->back() != ' ') *open += ' ';
    }
    void Open(const std::string& name) {
        if (name == vlm::import::kPageTagName) {
            FlushLine(kMainText);
            m_part = kMainText;
            m_pageLabel.emplace();
        } else if (name == kHeadingTag) {
            const auto kind = static_cast<std::uint16_t>(m_part == kCommentary ? 0x8000 : m_part == kFootnotes ? 0xC000 : 0);
            m_book.contents.push_back({{}, static_cast<std::uint16_t>(kind | PageIndex()), Position(m_part)});
            m_heading = m_book.contents.size() - 1;
        } else if ((name == kFootnoteTag || name == kCommentaryTag) && m_part == kMainText) {
            const int part = name == kFootnoteTag ? kFootnotes : kCommentary;
            FlushLine(part);
            auto& entries = part == kFootnotes ? m_book.footnotes : m_book.commentaries;
            entries.push_back({PageIndex(), static_cast<std::uint32_t>(m_book.parts[static_cast<std::size_t>(part)].size())});
            m_part = part;
        }
    }
    void Close(const std::string& name) {
        if (name == vlm::import::kPageTagName && m_pageLabel) {
            const std::string label = Trimmed(*m_pageLabel);
            m_pageLabel.reset();
            StartPage(label.empty() ? std::to_string(m_book.pages.size() + 1) : label);
        } else if (name == kHeadingTag && m_heading) {
            std::string& title = m_book.contents[*m_heading].title;
            title = Trimmed(title);
            m_heading.reset();
        } else if ((name == kFootnoteTag && m_part == kFootnotes) || (name == kCommentaryTag && m_part == kCommentary)) {
            FlushLine(m_part);
            m_part = kMainText;
        }
    }
    // An attachment or picture tag names a file of the book's archive at this place.
    void NamedFile(const std::string& name, const std::string& value, std::vector<TaggedFile>& files) {
        if (name != vlm::import::kAttachmentTagName && name != vlm::import::kPictureTagName) return;
        std::string file;
        for (char c : value)
            if (!Blank(c)) file += c;
        if (file.empty()) return;
        if (m_part == kMainText && m_book.pages.empty()) StartPage("1");
        files.push_back({file, name == vlm::import::kPictureTagName, m_part, Position(m_part)});
    }
    CorpusBook Finish() {
        LineEnd(kNowhere);
        if (m_book.pages.empty()) StartPage("1");
        // A heading left open or emptied by the cleanup still gets a title.
        for (auto& c : m_book.contents)
            if (c.title.empty()) c.title.assign(1, '-');
        m_book.taggedText = KeptPieces();
        return std::move(m_book);
    }

private:
    static std::string Trimmed(std::string s) {
        while (!s.empty() && Blank(s.back())) s.pop_back();
        std::size_t first = 0;
        while (first < s.size() && Blank(s[first])) ++first;
        return s.substr(first);
    }
    std::uint32_t Position(int part) const {
        return static_cast<std::uint32_t>(m_book.parts[static_cast<std::size_t>(part)].size() +
                                          m_lines[static_cast<std::size_t>(part)].size());
    }
    std::uint16_t PageIndex() {
        if (m_book.pages.empty()) StartPage("1");
        return static_cast<std::uint16_t>(m_book.pages.size() - 1);
    }
    void StartPage(const std::string& label) {
        FlushLine(kMainText);
        m_book.pages.push_back({label, static_cast<std::uint32_t>(m_book.parts[kMainText].size())});
    }
    // Moves the part's line into the part; true when there was one.
    bool FlushLine(int part, std::uint32_t lineEndAt = kNowhere) {
        const auto p = static_cast<std::size_t>(part);
        std::string& line = m_lines[p];
        std::vector<std::uint32_t>& lineAt = m_lineAt[p];
        while (!line.empty() && Blank(line.back())) {
            line.pop_back();
            lineAt.pop_back();
        }
        if (line.empty()) return false;
        std::string& text = m_book.parts[p];
        for (std::size_t i = 0; i < line.size(); ++i) Place(part, text.size() + i, lineAt[i]);
        Place(part, text.size() + line.size(), lineEndAt);
        text += line;
        text += '\n';
        line.clear();
        lineAt.clear();
        return true;
    }
    // The part's character at partAt stands at the text's place at.
    void Place(int part, std::size_t partAt, std::uint32_t at) {
        if (at == kNowhere) return;
        auto& runs = m_runs[static_cast<std::size_t>(part)];
        if (!runs.empty() && runs.back().text + runs.back().length == at && runs.back().start + runs.back().length == partAt)
            ++runs.back().length;
        else
            runs.push_back({at, static_cast<std::uint32_t>(partAt), 1});
    }
    // The text in order: the parts' runs where it stands, verbatim bytes between.
    vlm::PersonalBookSource KeptPieces() const {
        vlm::builder::TaggedTextPieces kept;
        std::array<std::size_t, 3> next{};
        std::size_t at = 0;
        for (;;) {
            int part = -1;
            for (int p = 0; p < 3; ++p) {
                const auto& runs = m_runs[static_cast<std::size_t>(p)];
                const std::size_t k = next[static_cast<std::size_t>(p)];
                if (k < runs.size() && (part < 0 || runs[k].text < m_runs[static_cast<std::size_t>(part)][next[static_cast<std::size_t>(part)]].text))
                    part = p;
            }
            if (part < 0) break;
            const Run& run = m_runs[static_cast<std::size_t>(part)][next[static_cast<std::size_t>(part)]++];
            kept.verbatim(std::string_view(m_text).substr(at, run.text - at));
            kept.part(part, run.start, run.start + run.length);
            at = run.text + run.length;
        }
        kept.verbatim(std::string_view(m_text).substr(at));
        return kept.take();
    }

    const std::string& m_text;  // line ends as line feeds
    CorpusBook m_book;
    int m_part = kMainText;
    std::array<std::string, 3> m_lines;  // the current line of each part
    std::array<std::vector<std::uint32_t>, 3> m_lineAt;  // where each character of the lines stands in the text
    std::array<std::vector<Run>, 3> m_runs;
    std::optional<std::string> m_pageLabel;
    std::optional<std::size_t> m_heading;  // the open heading's contents entry
};

}  // namespace

CorpusBook ReadTaggedBook(const std::string& code, std::vector<TaggedFile>* files) {
    // The kept pieces address the text in 32 bits.
    if (code.size() >= kNowhere) throw std::runtime_error("a converted text of 4 GB or more");
    // Every line end (CR LF, lone CR or LF) as one line feed: the kept text
    // is written back with CR LF.
    std::string text;
    text.reserve(code.size());
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] != '\r') {
            text += code[i];
            continue;
        }
        text += '\n';
        if (i + 1 < code.size() && code[i + 1] == '\n') ++i;
    }
    BookShaper shaper(text);
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            shaper.Text(from, i);
            shaper.LineEnd(static_cast<std::uint32_t>(i));
            from = ++i;
            continue;
        }
        if (text[i] == '<') {
            if (const std::optional<Tag> tag = TagAt(text, i)) {
                shaper.Text(from, i);
                if (tag->closing)
                    shaper.Close(tag->name);
                else
                    shaper.Open(tag->name);
                if (files && !tag->closing) shaper.NamedFile(tag->name, tag->value, *files);
                from = i = tag->end;
                continue;
            }
        }
        ++i;
    }
    shaper.Text(from, text.size());
    return shaper.Finish();
}

}  // namespace vlm::maker
