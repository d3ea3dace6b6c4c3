// The Tools sheet's engine over the sample library: the reference tools
// files, the reference rows and texts, the verse file of the commentary page
// and the all-contents items.
#include "app/core/page_index.h"
#include "app/core/data_file_entries.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "navigation/core/all_contents.h"
#include "navigation/core/tool_references.h"
#include "navigation/core/tools_data.h"
#include "navigation/core/verse_file.h"
#include "notes/core/card_key.h"
#include "platform/asker.h"
#include "tests/support/test_library.h"
#include "tests/support/hosted_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

using namespace vlm::nav;

namespace {

// Members are initialized in declaration order before the constructor body runs, so the temporary
// folder exists when the sample library is built in it, and the scoped asker is already in place
// when the app is created and loads.
struct Library {
    Library() {
        vlm::test::buildTestLibrary(folder.path(), "english");
        app = std::make_unique<vlm::test::HostedApp>(folder.path());
        app->GetAddedFilenames();
        app->CollectionPresent = 1;
        // EXPECT_TRUE is used here because gtest's fatal ASSERT macros cannot be used in a
        // constructor, so a failed load is recorded and construction still finishes.
        EXPECT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
    }
    const std::string& ui(int n) const { return app->UiString(n); }

    vlm::test::TempFolder folder;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped{asker};
    std::unique_ptr<Cvlm1App> app;
};

// The text without the Arabic marks, as the builder matched the items.
std::string withoutMarks(const std::string& text) {
    // Each byte is tested on its own, so multi-byte text passes through unchanged unless one of
    // its bytes is in the dropped set.
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Drops the eight byte values 0xF0 to 0xFA other than 0xF4, 0xF7 and 0xF9; for example
        // "a\xF0b" becomes "ab", while "a\xF4b" is kept whole.
        if (u >= 0xF0 && u <= 0xFA && u != 0xF4 && u != 0xF7 && u != 0xF9) continue;
        out.push_back(c);
    }
    return out;
}

// The library is built once, by the first test that calls this, and every test then shares the
// same app. The object is never deleted, so it lives until the process ends.
Library& library() {
    static Library* lib = new Library;
    return *lib;
}

// Opens the three tools files and builds a ToolsData over them, using the larger of the app's two
// word lengths. Because data is declared after the files, it is destroyed first, while the files
// are still open.
struct ToolsFiles {
    explicit ToolsFiles(Cvlm1App& app, const std::string& toolsPath = {}) {
        // An empty toolsPath selects the app's own tools file; the cut-file test passes a
        // truncated copy instead.
        EXPECT_TRUE(tools.Open(toolsPath.empty() ? app.AddFilePath(vlm::entry::kTools) : toolsPath, CFileA::modeRead));
        EXPECT_TRUE(books.Open(app.AddFilePath(vlm::entry::kToolBooks), CFileA::modeRead));
        EXPECT_TRUE(words.Open(app.FilePath(vlm::entry::kToolWords), CFileA::modeRead));
        data = std::make_unique<ToolsData>(tools, books, words, std::max(app.g_nWordLength, app.g_nUserWordLength));
    }
    CFileA tools, books, words;
    std::unique_ptr<ToolsData> data;
};

TEST(ToolsData, KindsItemsAndReferencesAgreeBetweenTheFiles) {
    Cvlm1App& app = *library().app;
    ToolsFiles f(app);
    ASSERT_TRUE(f.data->ReadHeader());
    const auto kind0 = f.data->ReadKind(0);
    ASSERT_GT(kind0.records, 0u);
    ASSERT_GT(f.data->WordCount(), 0);
    // With every sample word fitting the width, the record count and kind 0's table size agree one
    // to one.
    EXPECT_EQ(f.data->WordCount(), static_cast<int>(kind0.tableItems));  // every sample word fits the width
    std::map<std::pair<int, int>, std::string> texts;
    for (int row = 0; row < f.data->WordCount(); ++row) {
        const auto key = f.data->WordKey(row);
        ASSERT_TRUE(key);
        // The word of a record is the text of its key in kind 0's table.
        EXPECT_EQ(f.data->WordText(row), f.data->ItemText(kind0, *key)) << row;
        for (const auto& r : f.data->ReferencesOf(kind0, *key)) {
            EXPECT_EQ(r.key, *key);
            // Texts are cached by (book + 1, part). Reference books count from 0, but ReadPartText
            // counts from 1, so each part is read only once.
            auto [it, fresh] = texts.try_emplace({r.book + 1, r.part});
            if (fresh) ASSERT_TRUE(app.ReadPartText(r.book + 1, r.part, it->second));
            const std::string& text = it->second;
            // The span [start, end) of the part's text, after the marks are dropped, must spell
            // the record's word.
            EXPECT_EQ(withoutMarks(text.substr(static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.end - r.start))),
                      f.data->WordText(row));
        }
    }
    // The references of a book by the book file are the keys found by key.
    for (int book = 0; book < static_cast<int>(app.g_aBookTable.size()); ++book)
        for (const std::int32_t key : f.data->ItemsOfBook(kind0, book)) {
            // Every key the book file lists for a book must have at least one reference back into
            // that same book.
            const auto refs = f.data->ReferencesOf(kind0, key);
            EXPECT_TRUE(std::any_of(refs.begin(), refs.end(), [&](const ToolRefRec& r) { return r.book == book; }));
        }
    // An unknown key and a negative book both return -1 rather than a record index.
    EXPECT_EQ(f.data->FindRecordByKey(kind0, 100000), -1);
    EXPECT_EQ(f.data->FindRecordByBook(kind0, -5), -1);
    // A kind without references has no items; a '*' leads an item as a blank.
    EXPECT_EQ(f.data->ReadKind(4).records, 0u);
    EXPECT_EQ(f.data->ReadKind(4).tableItems, 0u);
    const auto places = f.data->ReadKind(2);
    ASSERT_GE(places.tableItems, 2u);
    // In kind 2, item 1 is one that was stored with a leading '*', which is read back as a blank.
    EXPECT_EQ(f.data->ItemText(places, 1)[0], ' ');
    EXPECT_EQ(f.data->ItemText(places, 99), "");
}

TEST(ToolsData, ACutToolsFileReadsAsKindsWithoutReferences) {
    Cvlm1App& app = *library().app;
    const std::string whole = vlm::test::readFile(app.AddFilePath(vlm::entry::kTools));
    // Cuts the file to 0, 3 and 40 bytes, and to 20 bytes short of whole. Reading every kind, item
    // and reference of whatever remains must still return.
    for (const std::size_t keep : {std::size_t{0}, std::size_t{3}, std::size_t{40}, whole.size() - 20}) {
        vlm::test::TempFolder tmp;
        vlm::test::writeFile(tmp.file("tools"), whole.substr(0, keep));
        ToolsFiles f(app, tmp.file("tools"));
        // A cut that leaves no readable header is skipped; the later checks apply only to files
        // whose header survives.
        if (!f.data->ReadHeader()) continue;
        for (int k = 0; k < kToolKinds; ++k) {
            const auto kind = f.data->ReadKind(k);
            for (std::uint32_t i = 0; i < kind.tableItems; ++i) f.data->ItemText(kind, static_cast<int>(i));
            // Each kind's reference records are 17 bytes long, starting at keyRecords, so a kind
            // that still reports records must fit inside the bytes kept. For example, with keep =
            // 40, keyRecords + 17 × records must be at most 40.
            if (kind.records > 0) EXPECT_LE(kind.keyRecords + 17 * kind.records, keep);
            f.data->ReferencesOf(kind, 0);
        }
    }
}

TEST(ToolReferences, RowsNameTheBookPageAndPartAndCommentaryKeysPointAtThePageStart) {
    Cvlm1App& app = *library().app;
    ToolsFiles f(app);
    ASSERT_TRUE(f.data->ReadHeader());
    const auto kind0 = f.data->ReadKind(0);
    // Returns a reference into the shared library's strings, so the labels in the rows are the
    // app's own.
    const UiText ui = [](int n) -> const std::string& { return library().ui(n); };
    bool commentary = false;
    for (std::int32_t key = 0; key < static_cast<std::int32_t>(kind0.tableItems); ++key) {
        const auto refs = f.data->ReferencesOf(kind0, key);
        // A filter of -1 keeps every reference, giving one row per reference in the same order, so
        // rows[i] can be checked against refs[i].
        const auto rows = ReferenceRows(app, &app, refs, -1, ui);
        ASSERT_EQ(rows.size(), refs.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto k = vlm::notes::parseCardKey(rows[i].key);
            ASSERT_TRUE(k);
            EXPECT_EQ(k->book, refs[i].book + 1);
            EXPECT_EQ(k->start, refs[i].start);
            // rfind with a position of 0 is a starts-with test: the place must begin with the
            // book's label followed by a space.
            EXPECT_EQ(rows[i].place.rfind(ReferenceBookLabel(app, refs[i].book, ui) + " ", 0), 0u) << rows[i].place;
            // Only part 1, the commentary, gets the extra checks below.
            if (refs[i].part != 1) continue;
            commentary = true;
            EXPECT_NE(rows[i].place.find(ui(178)), std::string::npos);
            CPageA pages(app, &app);
            ASSERT_EQ(pages.ReadBook(k->book), 1);
            const auto& entry = pages.m_aCommentaries[static_cast<std::size_t>(pages.FindEntryB(k->start))];
            // A commentary key does not hold the reference's own position. It holds the first
            // character of the page whose commentary entry contains the reference's start.
            EXPECT_EQ(k->positionValue, static_cast<int>(pages.m_aPages[entry.page].firstChar));
        }
        // A filter keeps the rows of its book only.
        for (const auto& row : ReferenceRows(app, &app, refs, 0, ui)) EXPECT_EQ(vlm::notes::parseCardKey(row.key)->book, 1);
    }
    EXPECT_TRUE(commentary) << "the sample tools point into the Quran's commentary";
}

TEST(ReferenceText, KeepsThePartsLastCharacterAndExpandsAgainForAnotherPart) {
    Cvlm1App& app = *library().app;
    std::string main, commentary, out;
    ASSERT_TRUE(app.ReadPartText(1, 0, main));
    ASSERT_TRUE(app.ReadPartText(1, 1, commentary));
    ReferenceText text;
    const int n = static_cast<int>(main.size());
    using R = ReferenceText::Result;
    // An end past the part is clipped. Start n - 5 with end n + 100 returns exactly the last five
    // characters.
    EXPECT_EQ(text.Text(app, 1, 0, n - 5, n + 100, out), R::Ok);
    EXPECT_EQ(out, main.substr(static_cast<std::size_t>(n - 5)));  // the last character is kept
    EXPECT_EQ(text.Text(app, 1, 0, 0, 4, out), R::Ok);
    // m_nExpansions counts how many times the part was expanded; asking again for the same book
    // and part does not add one.
    EXPECT_EQ(text.m_nExpansions, 1);  // same book and part: the expansion is reused
    EXPECT_EQ(text.Text(app, 1, 1, 0, 4, out), R::Ok);
    EXPECT_EQ(out, commentary.substr(0, 4));
    EXPECT_EQ(text.m_nExpansions, 2);
    // An empty range (start equal to end) and a negative start are both refused as BadRange.
    EXPECT_EQ(text.Text(app, 1, 0, 10, 10, out), R::BadRange);
    EXPECT_EQ(text.Text(app, 1, 0, -1, 3, out), R::BadRange);
    EXPECT_EQ(text.Text(app, 1, 2, 0, 3, out), R::EmptyPart);  // the Quran has no footnotes
}

TEST(VerseFile, PagesWithALabelInParenthesesAreTheVerses) {
    // Only "b", "d" and "e" carry a closed parenthesized label. "c (" has no closing bracket, and
    // in "d ) (y)" only the later pair counts.
    const VersePages pages{{0, 4, 8, 12, 16}, {"a", "b (x/1)", "c (", "d ) (y)", "e (z\\)"}};
    const auto verses = versesOfPages(pages, "aaaabbbbccccddddeeee");
    ASSERT_EQ(verses.size(), 3u);
    EXPECT_EQ(verses[0].label, "x/1");
    EXPECT_EQ(verses[0].text, "bbbb");
    EXPECT_EQ(verses[1].label, "y");
    // Verse 3 is page 4, which starts at character 16; as the last page it runs to the text's end
    // at 20.
    EXPECT_EQ(verses[2].text, "eeee");  // the last page runs to the end of the text
    EXPECT_EQ(verses[2].label, "z\\");
    EXPECT_EQ(verses[2].number, 3);
    EXPECT_EQ(verses[2].page, 4);
    // Any byte survives the file, '/' and '\' included.
    const VerseSource source{20, 9, 5};
    const auto read = parseVerseFile(verseFileBytes(source, verses), source);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_EQ((*read)[0].label, "x/1");
    EXPECT_EQ((*read)[2].label, "z\\");
    // A file of another book 1 is refused.
    EXPECT_FALSE(parseVerseFile(verseFileBytes(source, verses), VerseSource{21, 9, 5}));
}

TEST(VerseFile, BuiltOnceReadAfterwardsAndRebuiltOnceWhenAByteChanges) {
    Cvlm1App& app = *library().app;
    CPageA pages(app, &app);
    ASSERT_EQ(pages.ReadBook(1), 1);
    const VerseSource source{static_cast<std::uint64_t>(pages.m_nPart0Length), static_cast<std::uint64_t>(pages.m_nPart0Size),
                             static_cast<std::uint32_t>(pages.m_aPages.size())};
    int decodes = 0;
    VerseBuilder builder;
    // Counts its calls, so the test can tell a build, which decodes book 1, from a read of the
    // saved file, which does not.
    builder.decodeBook = [&]() -> std::optional<std::pair<VersePages, std::string>> {
        ++decodes;
        std::string text;
        if (!app.ReadPartText(1, 0, text)) return std::nullopt;
        VersePages p;
        for (const auto& r : pages.m_aPages) p.firstChars.push_back(r.firstChar);
        p.labels = pages.m_aLabels;
        return std::make_pair(p, text);
    };
    vlm::test::TempFolder tmp;
    const std::string path = tmp.file("TempQrn");
    const auto first = loadVerseList(path, source, builder);
    EXPECT_EQ(first.builds, 1);
    EXPECT_EQ(first.verses.size(), 6236u);  // every verse of the sample Quran
    const auto second = loadVerseList(path, source, builder);
    EXPECT_EQ(second.builds, 0);
    EXPECT_EQ(decodes, 1);  // book 1 was not decoded again
    EXPECT_EQ(second.verses.size(), first.verses.size());
    // The last position is taken from the file's size once, when this list is built, before any
    // byte is changed.
    for (const std::size_t at : {std::size_t{0}, std::size_t{700}, vlm::test::readFile(path).size() - 1}) {
        std::string bytes = vlm::test::readFile(path);
        // XOR with 0x20 flips one bit of the byte, so the file's length stays the same while its
        // content no longer matches.
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        vlm::test::writeFile(path, bytes);
        decodes = 0;
        const auto again = loadVerseList(path, source, builder);
        EXPECT_EQ(again.builds, 1) << at;
        EXPECT_EQ(decodes, 1) << at;
        EXPECT_EQ(again.verses.size(), 6236u);
    }
    // A file that cannot be written is not built again and again: one try, then the failure.
    decodes = 0;
    // The parent folder does not exist, so the file cannot be written; the result is marked failed
    // after a single build and carries no verses.
    const auto failed = loadVerseList(tmp.file("no-such-folder/TempQrn"), source, builder);
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.builds, 1);
    EXPECT_TRUE(failed.verses.empty());
}

TEST(AllContents, EveryBooksItemsWithTheCollectionsLastTextsToTheirFilesEnds) {
    Cvlm1App& app = *library().app;
    const AllContents items = loadAllContents(app);
    int sum = 0, personal = 0;
    // g_aBooksInf counts from 0, while IsPersonalBook takes book numbers counted from 1, hence the
    // + 1.
    for (std::size_t b = 0; b < app.g_aBooksInf.size(); ++b) {
        sum += app.g_aBooksInf[b].contentsCount;
        if (app.IsPersonalBook(static_cast<int>(b) + 1)) personal += app.g_aBooksInf[b].contentsCount;
    }
    EXPECT_EQ(items.Count(), sum);
    EXPECT_EQ(items.m_nPersonalItems, personal);
    ASSERT_GT(items.m_nLibraryItems, 0);
    ASSERT_GT(personal, 0);
    // Returns a file's bytes from an offset to its end.
    const auto tail = [](const std::string& path, std::uint32_t from) { return vlm::test::readFile(path).substr(from); };
    const int lastLibrary = items.m_nLibraryItems - 1;
    // The last library item's text runs from its title offset to the end of the library books
    // file. The last item overall does the same in the personal (added) file.
    EXPECT_EQ(allContentsItemText(app, items, lastLibrary),
              tail(app.FilePath(vlm::entry::kBooksInf), items.m_aItems[static_cast<std::size_t>(lastLibrary)].titleOffset));
    EXPECT_EQ(allContentsItemText(app, items, items.Count() - 1),
              tail(app.AddFilePath(vlm::entry::kBooksInf), items.m_aItems.back().titleOffset));
    // The first personal item starts at its own offset in the personal file.
    const auto firstPersonal = items.m_aItems[static_cast<std::size_t>(items.m_nLibraryItems)];
    const auto secondPersonal = items.m_aItems[static_cast<std::size_t>(items.m_nLibraryItems) + 1];
    // The first personal item ends where the second one starts, so its length is the difference
    // between their two offsets.
    EXPECT_EQ(allContentsItemText(app, items, items.m_nLibraryItems),
              vlm::test::readFile(app.AddFilePath(vlm::entry::kBooksInf)).substr(firstPersonal.titleOffset, secondPersonal.titleOffset - firstPersonal.titleOffset));
    // An index below 0 or at Count() gives an empty text.
    EXPECT_EQ(allContentsItemText(app, items, -1), "");
    EXPECT_EQ(allContentsItemText(app, items, items.Count()), "");
}

}  // namespace
