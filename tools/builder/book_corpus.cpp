/*
 * Reads the sample books into a BookCorpus. Book source files use '@' directives, and the Quran
 * comes from a tab-separated verse file with an optional commentary file. SourceReader turns UTF-8
 * lines into the program's code page and throws errors that name the file and line. Each reader
 * appends text to the book's parts and records pages, footnotes, commentaries and contents as
 * character offsets into those parts. sampleCorpus puts the Quran first and then the books and
 * personal books in sorted file order; syntheticCorpus fills the library from generated books.
 */
#include "tools/builder/book_corpus.h"

#include "app/core/token_separation.h"

#include "tools/builder/book_source.h"
#include "tools/builder/code_page.h"
#include "tools/builder/source_lines.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vlm::builder {

// Main text yields the page starts, the footnote part yields the footnote starts, and any other
// part yields the commentary starts.
std::vector<std::uint32_t> CorpusBook::UnitStarts(int part) const {
    std::vector<std::uint32_t> starts;
    if (part == kMainText)
        for (const auto& p : pages) starts.push_back(p.firstChar);
    else
        for (const auto& e : part == kFootnotes ? footnotes : commentaries) starts.push_back(e.firstChar);
    return starts;
}

namespace {

class SourceReader {
public:
    // Only a reference to the table is kept, so the table must outlive the reader.
    SourceReader(const CodeTableArray& table, std::string path) : m_table(table), m_path(std::move(path)) {}

    // A line of book text as the import's converter leaves it: punctuation
    // and signs stand alone between blanks, so a word is found without them.
    std::string Text(const std::string& utf8) const { return SeparateTokens(Code(utf8)); }

    std::string Code(const std::string& utf8) const {
        auto coded = encodeUtf8(m_table, utf8);
        // A character outside the table fails, and so does a NUL that encoding produced.
        if (!coded) Fail("a character has no code in the code table");
        if (coded->find('\0') != std::string::npos) Fail("a NUL character cannot be stored");
        return *coded;
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error(m_path + ":" + std::to_string(m_line) + ": " + why);
    }
    void SetLine(int line) { m_line = line; }

private:
    const CodeTableArray& m_table;
    std::string m_path;
    int m_line = 0;
};

// Book sources: directive lines start with '@', the others are text lines of
// the current part (each ends with a line feed); '#' lines are comments, and
// "@@" or "@#" at the start of a line stands for a text line starting with
// '@' or '#'.
CorpusBook readBookSource(const CodeTableArray& table, const std::string& path) {
    SourceReader r(table, path);
    CorpusBook book;
    book.source = path;
    int part = kMainText;
    // Fails when no @page has been read yet. Otherwise it gives the 0-based index of the current
    // page.
    const auto pageIndex = [&]() -> std::uint16_t {
        if (book.pages.empty()) r.Fail("text before the first @page");
        return static_cast<std::uint16_t>(book.pages.size() - 1);
    };
    const auto lines = readSourceLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        r.SetLine(static_cast<int>(i) + 1);
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '#') continue;
        // "@@" and "@#" drop their first character and become text lines starting with '@' or '#'.
        const bool escaped = line.rfind("@@", 0) == 0 || line.rfind("@#", 0) == 0;
        if (line.empty() || line[0] != '@' || escaped) {
            // Main text needs a page first. Footnote and commentary lines need only the directive
            // that opened their part.
            if (part == kMainText) pageIndex();
            book.parts[static_cast<std::size_t>(part)] += r.Text(escaped ? line.substr(1) : line) + "\n";
            continue;
        }
        const std::size_t space = line.find(' ');
        // The directive name runs up to the first space, and the value is everything after it;
        // with no space, the value is empty.
        const std::string name = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (name == "field") {
            const std::size_t gap = value.find(' ');
            int n = -1;
            try {
                // A number that stoi cannot read leaves n at -1, which fails the range check
                // below.
                n = std::stoi(value.substr(0, gap));
            } catch (const std::exception&) {
            }
            if (n < 0 || n > 49) r.Fail("field number outside 0-49");
            // "@field 3" with no text stores an empty field.
            book.fields[static_cast<std::size_t>(n)] = gap == std::string::npos ? std::string() : r.Code(value.substr(gap + 1));
        } else if (name == "pageformat") {
            if (value != "1" && value != "2") r.Fail("page format is 1 or 2");
            book.pageFormat = value[0] - '0';
        } else if (name == "page") {
            part = kMainText;
            // A page starts at the current length of the main text, and the directive switches
            // back to main text.
            book.pages.push_back({r.Code(value), static_cast<std::uint32_t>(book.parts[kMainText].size())});
        } else if (name == "footnote" || name == "commentary") {
            part = name == "footnote" ? kFootnotes : kCommentary;
            auto& entries = part == kFootnotes ? book.footnotes : book.commentaries;
            // The entry is tied to the current page and starts at the current length of its own
            // part.
            entries.push_back({pageIndex(), static_cast<std::uint32_t>(book.parts[static_cast<std::size_t>(part)].size())});
        } else if (name == "main") {
            part = kMainText;
        } else if (name == "contents") {
            // The part flag is ORed with the page index, so a contents line in the footnotes on
            // page 3 gives 0xC003.
            const std::uint16_t kind = part == kCommentary ? 0x8000 : part == kFootnotes ? 0xC000 : 0;
            book.contents.push_back({r.Code(value), static_cast<std::uint16_t>(kind | pageIndex()),
                                     static_cast<std::uint32_t>(book.parts[static_cast<std::size_t>(part)].size())});
        } else if (name == "attachments") {
            book.hasAttachments = true;
        } else {
            r.Fail("unknown directive @" + name);
        }
    }
    return book;
}

// Empty columns are kept: "a\t\tb" gives three columns and an empty line gives one.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(sep, start);
        out.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Short commentaries of single verses: "chapter<TAB>verse<TAB>text" lines.
std::map<std::pair<std::string, std::string>, std::string> readVerseCommentaries(SourceReader& r, const std::string& path) {
    std::map<std::pair<std::string, std::string>, std::string> out;
    // A missing commentary file gives no commentaries.
    if (!fs::exists(path)) return out;
    const auto lines = readSourceLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        r.SetLine(static_cast<int>(i) + 1);
        if (lines[i].empty() || lines[i][0] == '#') continue;
        const auto cols = split(lines[i], '\t');
        if (cols.size() != 3) r.Fail("expected chapter, verse and commentary");
        // The key is chapter and verse as written, and a later line for the same verse replaces an
        // earlier one.
        out[{cols[0], cols[1]}] = r.Text(cols[2]);
    }
    return out;
}

// The Quran: a page for each chapter's title and one for each verse,
// labelled "chapter:verse (name verse)", so that the commentary page finds
// the verses by the parentheses of their labels; every page has a
// commentary entry (the chapter's English name, the verse's translation and,
// for a few verses, a short commentary); the chapters are the contents.
CorpusBook readQuran(const CodeTableArray& table, const std::string& path) {
    SourceReader r(table, path);
    CorpusBook book;
    book.fields[0] = "1";
    book.fields[1] = r.Code("القرآن الكريم");
    book.fields[2] = r.Code("ترجمة إنجليزية: Saheeh International");
    book.fields[3] = "0";
    book.fields[4] = r.Code("الرسم العثماني مبسطاً");
    book.fields[5] = "1";
    book.fields[6] = "0";
    book.fields[7] = "quran-json 3.1.2";
    book.fields[13] = r.Code("CC-BY-SA 4.0, quranenc.com, tanzil.net");
    SourceReader notes(table, fs::path(path).parent_path().string() + "/commentary.txt");
    const auto commentaries = readVerseCommentaries(notes, fs::path(path).parent_path().string() + "/commentary.txt");
    const auto lines = readSourceLines(path);
    std::string chapterName;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        r.SetLine(static_cast<int>(i) + 1);
        if (lines[i].empty() || lines[i][0] == '#') continue;
        const auto cols = split(lines[i], '\t');
        if (cols.size() != 4) r.Fail("expected chapter, verse, text and translation");
        std::string& main = book.parts[kMainText];
        std::string& commentary = book.parts[kCommentary];
        // The index the next page will get, taken before it is pushed.
        const auto page = static_cast<std::uint16_t>(book.pages.size());
        // Verse 0 marks a chapter line. Its page label is the chapter column as written, and it
        // also becomes a contents entry and a commentary entry.
        if (cols[1] == "0") {
            chapterName = cols[2];
            book.pages.push_back({cols[0], static_cast<std::uint32_t>(main.size())});
            book.contents.push_back({r.Code(cols[2]), page, static_cast<std::uint32_t>(main.size())});
            book.commentaries.push_back({page, static_cast<std::uint32_t>(commentary.size())});
            // Only the first page also gets a contents entry in the commentary part, titled with
            // its translation.
            if (page == 0) book.contents.push_back({r.Code(cols[3]), 0x8000, static_cast<std::uint32_t>(commentary.size())});
            main += r.Text("سورة " + cols[2]) + "\n";
            commentary += r.Text(cols[3]) + "\n";
            continue;
        }
        if (book.pages.empty()) r.Fail("a verse before its chapter line");
        // Chapter 2, verse 5, of a chapter named N gives the label "2:5 (N 5)".
        book.pages.push_back({r.Code(cols[0] + ":" + cols[1] + " (" + chapterName + " " + cols[1] + ")"),
                              static_cast<std::uint32_t>(main.size())});
        book.commentaries.push_back({page, static_cast<std::uint32_t>(commentary.size())});
        main += r.Text(cols[2] + " (" + cols[1] + ")") + "\n";
        commentary += r.Text(cols[1] + ". " + cols[3]) + "\n";
        // A verse with a short commentary gets it as an extra line after its translation.
        if (const auto c = commentaries.find({cols[0], cols[1]}); c != commentaries.end()) commentary += c->second + "\n";
    }
    return book;
}

std::vector<std::string> sourcesIn(const std::string& folder) {
    std::vector<std::string> files;
    if (!fs::is_directory(folder)) return files;
    // Only regular .txt files count. Sorting the paths fixes the book order and so the book
    // numbers.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

BookCorpus sampleCorpus(const std::string& samplesDir) {
    const CodeTableArray table = codePage1256();
    BookCorpus corpus;
    // The Quran is optional: a samples folder of plain books makes a library of them alone.
    if (const std::string quran = samplesDir + "/quran/quran.txt"; fs::exists(quran))
        corpus.library.push_back(readQuran(table, quran));
    for (const auto& f : sourcesIn(samplesDir + "/books")) corpus.library.push_back(readBookSource(table, f));
    for (const auto& f : sourcesIn(samplesDir + "/personal")) corpus.personal.push_back(readBookSource(table, f));
    // A corpus without library books fails, but the personal collection may be empty.
    if (corpus.library.empty())
        throw std::runtime_error(samplesDir + " holds no library book: neither quran/quran.txt nor books/*.txt");
    return corpus;
}

BookCorpus syntheticCorpus(int count, std::size_t bytesPerBook) {
    // A negative count gives no books.
    const SyntheticBooks books(static_cast<std::size_t>(std::max(count, 0)), bytesPerBook);
    BookCorpus corpus;
    for (std::size_t b = 0; b < books.size(); ++b) corpus.library.push_back(books.book(b));
    return corpus;
}

}  // namespace vlm::builder
