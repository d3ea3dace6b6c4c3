// What a personal collection keeps of each book's text: laid out again, the
// pieces give the tagged text the collection maker was given (CR LF line
// ends), and the maker reads the same book from it, whether the book came
// from a converted text or from the sample sources.
#include "app/core/appendix_index.h"
#include "app/core/personal_book_pieces.h"
#include "app/core/token_separation.h"
#include "navigation/core/personal_book_export.h"
#include "tools/builder/appendix_writer.h"
#include "tools/builder/book_corpus.h"
#include "tools/builder/code_page.h"
#include "tools/builder/tagged_text_pieces.h"
#include "tools/collection_maker/tagged_book_reader.h"

#include <gtest/gtest.h>

#include <map>

using vlm::builder::CorpusBook;
using vlm::builder::kCommentary;
using vlm::builder::kFootnotes;
using vlm::builder::kMainText;

namespace {

std::string cp(const std::string& utf8) { return *vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8); }

// Every line end as CR LF.
std::string crLf(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The book's text laid out from its pieces as the restore of an import does.
std::string laidOut(const vlm::PersonalBookSource& kept, const CorpusBook& book) {
    const auto [index, raw] = vlm::personalBookFiles({kept});
    vlm::StringByteSource indexSource(index), rawSource(raw);
    std::string error;
    const auto text = vlm::nav::RebuildPersonalBookText(indexSource, rawSource, 1, 0, book.parts, &error);
    EXPECT_TRUE(text) << error;
    return text.value_or(std::string());
}

// Two books are the same book: parts, pages, entries and contents.
void expectSameBook(const CorpusBook& got, const CorpusBook& want) {
    EXPECT_EQ(got.parts, want.parts);
    ASSERT_EQ(got.pages.size(), want.pages.size());
    for (std::size_t i = 0; i < want.pages.size(); ++i) {
        EXPECT_EQ(got.pages[i].label, want.pages[i].label) << "page " << i;
        EXPECT_EQ(got.pages[i].firstChar, want.pages[i].firstChar) << "page " << i;
    }
    for (int part : {kFootnotes, kCommentary}) {
        const auto& g = part == kFootnotes ? got.footnotes : got.commentaries;
        const auto& w = part == kFootnotes ? want.footnotes : want.commentaries;
        ASSERT_EQ(g.size(), w.size()) << "entries of part " << part;
        for (std::size_t i = 0; i < w.size(); ++i) {
            EXPECT_EQ(g[i].page, w[i].page) << "entry " << i << " of part " << part;
            EXPECT_EQ(g[i].firstChar, w[i].firstChar) << "entry " << i << " of part " << part;
        }
    }
    ASSERT_EQ(got.contents.size(), want.contents.size());
    for (std::size_t i = 0; i < want.contents.size(); ++i) {
        EXPECT_EQ(got.contents[i].title, want.contents[i].title) << "heading " << i;
        EXPECT_EQ(got.contents[i].page, want.contents[i].page) << "heading " << i;
        EXPECT_EQ(got.contents[i].position, want.contents[i].position) << "heading " << i;
    }
}

}  // namespace

TEST(TaggedTextPieces, AConvertedTextIsKeptWordForWordAndMakesTheSameBookAgain) {
    const struct {
        const char* name;
        std::string text;  // program code
    } cases[] = {
        {"pages, headings, a commentary and a footnote",
         cp("< الكتاب >\r\n< لغة النص = عربي >\r\n< صفحة > 1 < / صفحة >\r\n< عنوان > الفائدة الأولى < / عنوان > : العلم\r\n"
            "< شرح > مثل مشهور . < / شرح >\r\n< صفحة > 2 < / صفحة >\r\nالثانية < هامش > تنسب\r\nإليه . < / هامش > هنا\r\n"
            "< / لغة النص = عربي >\r\n< / الكتاب >\r\n")},
        {"blanks and tabs the reading folds, empty lines, a line without its end",
         cp("  < صفحة >  7 < / صفحة >\r\n\r\n أ   ب\t ج  \r\n\r\n\tد")},
        {"line ends of one byte",
         cp("< صفحة > 1 < / صفحة >\nأ\rب\r\nج\n\n")},
        {"tags that name files, unknown tags, a lone <",
         cp("< صفحة > 1 < / صفحة >\r\nأ < ملحق = a . txt > ب < لون = أحمر > ج < / لون = أحمر > د < هـ\r\n")},
        {"a heading inside a footnote, a page tag inside a line",
         cp("نص < هامش > < عنوان > تنبيه < / عنوان > ثان < / هامش > ثم < صفحة > 2 < / صفحة > بعد\r\n")},
        {"an empty text", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CorpusBook book = vlm::maker::ReadTaggedBook(c.text);
        ASSERT_TRUE(book.taggedText);
        const std::string restored = laidOut(*book.taggedText, book);
        EXPECT_EQ(restored, crLf(c.text));
        expectSameBook(vlm::maker::ReadTaggedBook(restored), book);
    }

    // The parts' words are pieces of the parts, not copies among the verbatim bytes.
    const CorpusBook book = vlm::maker::ReadTaggedBook(cases[0].text);
    for (const char* word : {"العلم", "مشهور", "تنسب"}) EXPECT_EQ(book.taggedText->verbatim.find(cp(word)), std::string::npos) << word;
}

TEST(TaggedTextPieces, ABookNotReadFromATaggedTextGetsOneThatMakesTheSameBook) {
    std::vector<CorpusBook> books = vlm::builder::sampleCorpus(VLM_SAMPLES_DIR).personal;
    ASSERT_FALSE(books.empty());
    // A book of two pages whose commentary entry has a heading of its own and
    // whose second page has two footnotes.
    CorpusBook made;
    made.fields[1] = cp("كتاب مصنوع");
    made.parts[kMainText] = cp("باب أول : نص\nسطر\nباب ثان هنا\n");
    made.parts[kCommentary] = cp("بيان أول\n");
    made.parts[kFootnotes] = cp("حاشية\nأخرى\n");
    const auto second = static_cast<std::uint32_t>(made.parts[kMainText].find(cp("باب ثان")));
    made.pages = {{"1", 0}, {"2", second}};
    made.commentaries = {{0, 0}};
    made.footnotes = {{1, 0}, {1, static_cast<std::uint32_t>(made.parts[kFootnotes].find(cp("أخرى")))}};
    made.contents = {{cp("باب أول"), 0, 0}, {cp("بيان"), 0x8000, 0}, {cp("باب ثان"), 1, second}};
    books.push_back(made);
    for (const CorpusBook& book : books) {
        SCOPED_TRACE(book.source.empty() ? std::string("made here") : book.source);
        ASSERT_FALSE(book.taggedText);
        const vlm::PersonalBookSource kept = vlm::builder::taggedTextPiecesOf(book);
        const std::string restored = laidOut(kept, book);
        EXPECT_EQ(restored.find(book.fields[1] + "\r\n"), std::string::npos) << "no title line of its own";
        expectSameBook(vlm::maker::ReadTaggedBook(restored), book);
    }
}

namespace {

// The page of the main text that position lies on.
std::size_t pageOf(const CorpusBook& book, std::uint32_t position) {
    std::size_t page = 0;
    while (page + 1 < book.pages.size() && book.pages[page + 1].firstChar <= position) ++page;
    return page;
}

}  // namespace

TEST(TaggedTextPieces, EachAppendixIsNamedOnItsPageAndTheTextStillMakesTheSameBook) {
    struct Case {
        CorpusBook book;
        std::vector<vlm::builder::AppendixSource> appendices;
        std::map<std::string, std::size_t> named;  // file: page
    };
    std::vector<Case> cases;
    for (const CorpusBook& book : vlm::builder::sampleCorpus(VLM_SAMPLES_DIR).personal) {
        if (!book.hasAttachments) continue;
        Case c{book, vlm::builder::sampleBookAppendices(book, 0, true), {}};
        // Each name once, on the page of its first appendix (pictures first).
        for (int section : {0, 1})
            for (const auto& e : c.appendices)
                if (e.section == section) c.named.emplace(vlm::AppendixFileName(e.name), pageOf(book, static_cast<std::uint32_t>(e.start)));
        cases.push_back(std::move(c));
    }
    ASSERT_FALSE(cases.empty()) << "the sample collection has a book with appendices";
    // A second page whose only words are a heading's title and one more: a
    // second appendix there finds no word left. A name differing in case or
    // blanks is the same file.
    CorpusBook made;
    made.parts[kMainText] = cp("باب أول : نص\nسطر\nباب ثان هنا\n");
    const auto second = static_cast<std::uint32_t>(made.parts[kMainText].find(cp("باب ثان")));
    made.pages = {{"1", 0}, {"2", second}};
    made.contents = {{cp("باب أول"), 0, 0}, {cp("باب ثان"), 1, second}};
    const auto at = [](std::uint32_t start, const char* name) { return vlm::builder::AppendixSource{1, 0, static_cast<std::int32_t>(start), static_cast<std::int32_t>(start + 1), 0, name, "x"}; };
    cases.push_back({made,
                     {at(0, "a.txt"), at(3, "b . txt"), at(0, "A.TXT"), at(second, "p.png"), at(second + 2, "q.pdf")},
                     {{"a.txt", 0}, {"b.txt", 0}, {"p.png", 1}}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.book.source.empty() ? std::string("made here") : c.book.source);
        const std::string restored = laidOut(vlm::builder::taggedTextPiecesOf(c.book, c.appendices), c.book);
        // As the restore writes it, and after the converter's token separation.
        for (const std::string& text : {restored, vlm::SeparateTokens(restored)}) {
            std::vector<vlm::maker::TaggedFile> files;
            const CorpusBook read = vlm::maker::ReadTaggedBook(text, &files);
            expectSameBook(read, c.book);
            std::map<std::string, std::size_t> named;
            for (const auto& f : files) {
                EXPECT_EQ(f.part, kMainText) << f.name;
                EXPECT_TRUE(named.emplace(f.name, pageOf(read, f.position)).second) << f.name << " named twice";
            }
            EXPECT_EQ(named, c.named);
        }
    }
}
