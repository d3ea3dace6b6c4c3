// Where contents entries stand in the main text and which one follows the caret.
#include "reader/core/contents_sync.h"
#include "reader/core/contents_table.h"

#include "platform/le_bytes.h"

#include <gtest/gtest.h>

TEST(ContentsSync, CaretSelectsTheMainTextEntryThatHoldsIt) {
    // As in the Quran: a chapter at 0 whose commentary entry stands at the
    // end of its title page (9); chapters at 100, 200 and 200 (a chapter and
    // its first section), a footnote entry at 250, a chapter at 300.
    const std::vector<int> starts{0, 9, 100, 200, 200, 250, 300};
    const std::vector<int> parts{0, 1, 0, 0, 0, 2, 0};
    struct Case {
        int caret, selected, expected;
        const char* why;
    };
    const Case cases[] = {
        {50, 6, 0, "a verse of the first chapter: the chapter, not the commentary at its title page's end"},
        {9, 6, 0, "at the commentary entry's place: the chapter"},
        {9, 1, -1, "the commentary entry chosen stays while the caret stands at its place"},
        {10, 1, 0, "the caret moved on from the chosen commentary entry"},
        {150, 6, 2, "inside an entry"},
        {100, 6, 2, "at an entry's first character: that entry"},
        {100, 0, 2, "at an entry's first character, the entry before selected"},
        {100, 2, -1, "already selected"},
        {99, 2, 0, "the character before an entry"},
        {0, 2, 0, "the text's start"},
        {0, 0, -1, "the text's start, already selected"},
        {-1, 2, 0, "before every entry"},
        {150, -1, 2, "nothing selected"},
        {200, 2, 4, "two entries at the caret: the last of them"},
        {250, 3, -1, "two entries at one character: the one chosen stays"},
        {200, 4, -1, "the last of two entries chosen"},
        {250, 5, -1, "the footnote entry chosen stays at its place"},
        {260, 5, 4, "the caret moved on from the footnote entry"},
        {350, 0, 6, "the last entry"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vlm::reader::contentsSyncRow(starts, parts, 0, c.caret, c.selected), c.expected)
            << c.why << ": caret " << c.caret << " selected " << c.selected;
    EXPECT_EQ(vlm::reader::contentsSyncRow({}, {}, 0, 10, -1), -1);
    EXPECT_EQ(vlm::reader::contentsSyncRow({9, 99}, {1, 1}, 0, 50, 0), -1) << "no main-text entry: the selection stays";
}

TEST(ContentsSync, EntryPositionInTheMainTextByKind) {
    const std::vector<vlm::PageRecord> pages{{0, 0, 0}, {0, 0, 100}, {0, 0, 250}};
    struct Case {
        std::uint16_t page;
        std::uint32_t position;
        int expected;
    };
    const Case cases[] = {
        {0x0001, 123, 123},  // main text: its own position
        {0x8000, 7, 99},     // commentary on page 0: last character of page 0
        {0xC001, 7, 249},    // footnote on page 1
        {0x8002, 7, 399},    // last page: the text's last character
        {0x8009, 7, 399},    // beyond the pages
        {0x4000, 7, 99},     // fourth kind: the main text as for the others
        {0x0000, 900, 399},  // a damaged position stays inside the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(vlm::reader::entryMainPosition({0, c.page, c.position}, pages, 400), c.expected) << std::hex << c.page;
    EXPECT_EQ(vlm::reader::entryMainPosition({0, 0x8000, 0}, {}, 0), 0);
    EXPECT_EQ(vlm::reader::entryMainPosition({0, 0x8000, 0}, {{0, 0, 0}, {0, 0, 4000}}, 400), 399);
}

TEST(ContentsTable, TitlesRunToTheNextTitleOnOneLine) {
    std::string records;
    const auto add = [&](std::uint32_t title, std::uint16_t page, std::uint32_t pos) {
        vlm::appendContent(records, {title, page, pos});
    };
    // Titles at file offsets 1000.. : "One", "Two\r\nlines", "Three".
    const std::string titles = "OneTwo\r\nlinesThree";
    add(1000, 0, 0);
    add(1003, 0x8001, 40);
    add(1013, 2, 90);
    const auto items = vlm::reader::contentsFromBytes(records, 3, titles, 1000, 1018);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0].title, "One");
    EXPECT_EQ((*items)[1].title, "Two lines");
    EXPECT_EQ((*items)[1].record.page, 0x8001);
    EXPECT_EQ((*items)[2].title, "Three");

    // Damaged tables are refused: short records, titles going backwards,
    // a title outside the bytes read.
    EXPECT_FALSE(vlm::reader::contentsFromBytes(records.substr(0, 25), 3, titles, 1000, 1018));
    std::string backwards;
    vlm::appendContent(backwards, {1010, 0, 0});
    vlm::appendContent(backwards, {1003, 0, 0});
    EXPECT_FALSE(vlm::reader::contentsFromBytes(backwards, 2, titles, 1000, 1018));
    EXPECT_FALSE(vlm::reader::contentsFromBytes(records, 3, titles, 1000, 1030));
    EXPECT_FALSE(vlm::reader::contentsFromBytes(records, 3, titles, 1001, 1018));
}
