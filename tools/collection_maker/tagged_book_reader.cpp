#include "tools/collection_maker/tagged_book_reader.h"

#include "import/core/tag_checker.h"
#include "import/core/text_passes.h"

#include <array>
#include <optional>

namespace vlm::maker {

using vlm::builder::CorpusBook;
using vlm::builder::kCommentary;
using vlm::builder::kFootnotes;
using vlm::builder::kMainText;

namespace {

// The tags that give a book its shape besides the page tag (program code).
const std::string kHeadingTag = "\xDA\xE4\xE6\xC7\xE4";  // عنوان
const std::string kFootnoteTag = "\xE5\xC7\xE3\xD4";     // هامش
const std::string kCommentaryTag = "\xD4\xD1\xCD";       // شرح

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

class BookShaper {
public:
    void Text(const std::string& text) {
        for (char c : text) {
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
            if (m_heading) m_book.contents[*m_heading].title += Blank(c) ? ' ' : c;
        }
    }
    void LineEnd() {
        for (int part : {kMainText, kCommentary, kFootnotes}) FlushLine(part);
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
        LineEnd();
        if (m_book.pages.empty()) StartPage("1");
        // A heading left open or emptied by the cleanup still gets a title.
        for (auto& c : m_book.contents)
            if (c.title.empty()) c.title.assign(1, '-');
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
    void FlushLine(int part) {
        std::string& line = m_lines[static_cast<std::size_t>(part)];
        while (!line.empty() && Blank(line.back())) line.pop_back();
        if (line.empty()) return;
        std::string& text = m_book.parts[static_cast<std::size_t>(part)];
        text += line;
        text += '\n';
        line.clear();
    }

    CorpusBook m_book;
    int m_part = kMainText;
    std::array<std::string, 3> m_lines;  // the current line of each part
    std::optional<std::string> m_pageLabel;
    std::optional<std::size_t> m_heading;  // the open heading's contents entry
};

}  // namespace

CorpusBook ReadTaggedBook(const std::string& code, std::vector<TaggedFile>* files) {
    BookShaper shaper;
    std::string text;
    for (std::size_t i = 0; i < code.size();) {
        if (code[i] == '\r' || code[i] == '\n') {
            shaper.Text(text);
            text.clear();
            shaper.LineEnd();
            i += code[i] == '\r' && i + 1 < code.size() && code[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (code[i] == '<') {
            if (const std::optional<Tag> tag = TagAt(code, i)) {
                shaper.Text(text);
                text.clear();
                if (tag->closing)
                    shaper.Close(tag->name);
                else
                    shaper.Open(tag->name);
                if (files && !tag->closing) shaper.NamedFile(tag->name, tag->value, *files);
                i = tag->end;
                continue;
            }
        }
        text += code[i++];
    }
    shaper.Text(text);
    return shaper.Finish();
}

}  // namespace vlm::maker
