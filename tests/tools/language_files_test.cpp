/*
 * Tests for the language files. One builds a test library and checks that the UI strings, captions
 * and messages of each language read back through the app's loaders as their sources encoded in
 * code page 1256. Others check that Arabic and Farsi cover every English number, pin the byte
 * layout of a message file, and check the code page's coverage of both languages' letters. The
 * last two check that bad source lines are refused with their file named, and pin the count and
 * paths of the library's entries.
 */
#include "app/core/indexed_strings.h"
#include "app/core/message_catalogue.h"
#include "tests/support/test_library.h"
#include "tools/builder/code_page.h"
#include "tools/builder/lang_sources.h"
#include "tools/builder/language_files.h"
#include "tools/builder/library_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string resources() {
    return vlm::test::resourcesFolder();
}

}  // namespace

// Every string and message written for each language reads back as its source.
TEST(LanguageFiles, EachFileOfEachLanguageRoundTrips) {
    vlm::test::TempFolder dir;
    // The whole library is built first; each test below reads the files it wrote.
    vlm::test::buildTestLibrary(dir.path());
    const auto table = vlm::builder::codePage1256();
    const auto records = vlm::builder::readAllMessageRecords(resources());
    const char* languages[] = {"ar", "en", "fa"};
    for (int i = 0; i < 3; ++i) {
        const auto source = vlm::builder::readLanguage(resources(), languages[i]);
        // The three languages' files are adjacent entries in the order ar, en, fa, so entry 71 + i
        // is language i's UI strings; the order of the array above must follow it.
        const auto path = [&](int entry) { return dir.path() + "/" + vlm::builder::entryPath(entry + i); };

        vlm::IndexedStrings ui, captions;
        ASSERT_EQ(vlm::loadIndexedStrings(path(71), ui), vlm::LoadResult::Ok);
        ASSERT_EQ(vlm::loadIndexedStrings(path(62), captions), vlm::LoadResult::Ok);
        for (const auto& [n, text] : source.uiStrings)
            EXPECT_EQ(ui.strings.at(static_cast<std::size_t>(n)), *vlm::builder::encodeUtf8(table, text)) << n;
        for (const auto& [n, text] : source.captions)
            EXPECT_EQ(captions.strings.at(static_cast<std::size_t>(n)), *vlm::builder::encodeUtf8(table, text)) << n;

        vlm::MessageCatalogue messages;
        ASSERT_EQ(messages.load(path(68)), vlm::LoadResult::Ok);
        for (const auto& [n, m] : source.messages) {
            EXPECT_EQ(messages.text(n), *vlm::builder::encodeUtf8(table, m.text)) << n;
            std::string caption;
            // readRecord returns the record and fills the caption it names.
            const auto record = messages.readRecord(n, &caption);
            ASSERT_TRUE(record) << n;
            EXPECT_EQ(caption, *vlm::builder::encodeUtf8(table, m.caption)) << n;
            // at() throws if a message has no record; the next test checks that every English
            // message has one.
            const auto& r = records.at(n);
            EXPECT_EQ(record->type, r.type) << n;
            EXPECT_EQ(record->iconId, r.icon) << n;
            EXPECT_EQ(record->focusId, r.focus) << n;
            EXPECT_EQ(record->checkBox, r.checkBox) << n;
        }
    }
}

// Arabic and Farsi carry every number English has, so no language shows an empty text.
TEST(LanguageFiles, EveryLanguageCoversEveryNumber) {
    const auto en = vlm::builder::readLanguage(resources(), "en");
    for (const char* l : {"ar", "fa"}) {
        const auto other = vlm::builder::readLanguage(resources(), l);
        for (const auto& [n, t] : en.uiStrings) EXPECT_TRUE(other.uiStrings.count(n)) << l << " UI string " << n;
        for (const auto& [n, t] : en.captions) EXPECT_TRUE(other.captions.count(n)) << l << " caption " << n;
        for (const auto& [n, t] : en.messages) EXPECT_TRUE(other.messages.count(n)) << l << " message " << n;
        // The count check above plus equal sizes gives the same set of numbers; captions are only
        // required to cover English.
        EXPECT_EQ(other.uiStrings.size(), en.uiStrings.size()) << l;
        EXPECT_EQ(other.messages.size(), en.messages.size()) << l;
    }
    const auto records = vlm::builder::readAllMessageRecords(resources());
    for (const auto& [n, m] : en.messages) EXPECT_TRUE(records.count(n)) << "record of message " << n;
}

TEST(LanguageFiles, MessageFileLayout) {
    // Fields in order: text, caption, record; b has an empty caption.
    vlm::builder::MessageEntry a{"AB", "Cap", {}};
    a.record.type = 4;
    vlm::builder::MessageEntry b{"C", "", {}};
    const std::string bytes = vlm::builder::messageFileBytes({a, b});
    // 3 offsets, 3 text bytes, 3 records, 3 caption bytes.
    ASSERT_EQ(bytes.size(), 12u + 3u + 3u * 17u + 3u);
    vlm::IndexedStrings strings;
    ASSERT_TRUE(vlm::parseIndexedStrings(bytes, strings));
    EXPECT_EQ(strings.strings, (std::vector<std::string>{"AB", "C"}));
    // The strings' end offset is 12 bytes of offsets plus 3 of text: 15.
    EXPECT_EQ(strings.endOffset, 15u);
    // Captions follow the records; b's empty caption adds no bytes, so the file ends with a's.
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "Cap");
}

TEST(LanguageFiles, CodePageCoversTheLettersOfBothLanguages) {
    const auto table = vlm::builder::codePage1256();
    EXPECT_EQ(table[0xC7], 0x0627);
    EXPECT_EQ(table[0x81], 0x067E);  // peh
    EXPECT_EQ(table[0x98], 0x06A9);  // keheh
    EXPECT_EQ(table[0x9D], 0x200C);  // zero-width non-joiner
    EXPECT_FALSE(vlm::builder::encodeUtf8(table, "\xE4\xB8\xAD"));  // a CJK character has no code
    // Two source characters can share one byte; the reverse mapping is not one-to-one.
    EXPECT_EQ(*vlm::builder::encodeUtf8(table, "\xDB\x8C"), "\xED");  // Farsi yeh written as yeh
}

TEST(LangSources, BadLinesNameTheirFile) {
    vlm::test::TempFolder dir;
    struct Case {
        std::string content;
        const char* expected;
    };
    // Each case holds one fault: a line without a tab, a number that does not parse, and a number
    // given twice.
    const Case cases[] = {
        {"12 no tab\n", "expected number<TAB>text"},
        {"x\ttext\n", "bad number"},
        {"1\ta\n1\tb\n", "number given twice"},
    };
    for (const auto& c : cases) {
        vlm::test::writeFile(dir.file("ui.txt"), c.content);
        try {
            vlm::builder::readNumberedTexts(dir.file("ui.txt"));
            ADD_FAILURE() << c.content;
        } catch (const std::exception& e) {
            // Every message must name the file, followed by a colon, as well as the fault.
            EXPECT_NE(std::string(e.what()).find("ui.txt:"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(LibraryLayout, EightyFourLibraryKeysThenTheReadWriteKeys) {
    EXPECT_EQ(vlm::builder::libraryKeys().size(), 84u);
    EXPECT_EQ(vlm::builder::readWriteKeys().size(), 32u);
    // Entries 0 to 83 are library files under data/, and 84 onward are the read-write files under
    // user/.
    EXPECT_EQ(vlm::builder::entryPath(0), "data/F1000");
    EXPECT_EQ(vlm::builder::entryPath(83), "data/F4000");
    EXPECT_EQ(vlm::builder::entryPath(98), "user/F5014");
    EXPECT_EQ(vlm::builder::entryPath(115), "user/F6004");
    // 84 + 32 = 116 is the first number past the read-write keys, so it has no path.
    EXPECT_EQ(vlm::builder::entryPath(116), "");
}
