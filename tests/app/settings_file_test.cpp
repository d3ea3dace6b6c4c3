/*
 * Checks the settings file: serialiseSettings and parseSettings round trips, fixed field offsets,
 * the defaults of a fresh SettingsValues, and the reset buttons SetDefaultOptions1 and
 * SetDefaultOptions2. Short and damaged files are covered too: a truncated file keeps whatever
 * follows the cut, a damaged count leaves every value at its default. LayoutRecords is tested
 * last; it hands out window placements and splitter values from a byte tail in the order they lie,
 * and gives nothing once a record is short or of the wrong kind.
 */
#include "app/core/layout_records.h"
#include "platform/le_bytes.h"
#include "app/core/settings_file.h"

#include <gtest/gtest.h>

namespace {

// Every field set away from its default, so a field read or written in the
// wrong place shows.
vlm::SettingsValues distinctValues() {
    vlm::SettingsValues s;
    std::int32_t next = 1000;
    // Each call returns the next number from 1000 up, so no two four-byte fields hold the same
    // value.
    const auto v = [&] { return next++; };
    s.checkDataFiles = v(); s.recordFilterChoice = v(); s.conditionFirstListWords = v();
    s.conditionFirstListSingle = v(); s.conditionSecondList = v(); s.conditionNumber = v();
    s.emptySearchListFromTools = v(); s.emptySimilarityList = v(); s.saveSearchesAutomatically = v();
    s.backupSubjectTree = v(); s.backupComments = v(); s.ConfirmStop = v(); s.showAllMessages = v();
    s.askCardTitle = v(); s.g_nExportType = v();
    for (auto& x : s.resultExportSwitches) x = v();
    for (auto& x : s.resultExportSizes) x = v();
    for (auto& x : s.listExportSwitches) x = v();
    for (auto& x : s.printBlockSwitches) x = v();
    s.ScrollDelay = v(); s.attachmentsOption = v(); s.syncPictureWithText = v(); s.descriptiveSaveName = v();
    s.fileOption = v(); s.pictureMode = v(); s.firstPictureMode0 = v(); s.firstPictureMode1 = v();
    s.firstFileOption = v(); s.pictureRowMode = v(); s.pictureSize = v(); s.g_nMaxOpenBooks = v();
    // TypingLanguage is written as one byte, so it gets 41 rather than a counter value that would
    // not fit.
    s.g_nBackgroundPicture = v(); s.TypingLanguage = 41; s.subjectSheetShown = v(); s.bookListGroupMode = v();
    // The first value, 44, is the placement's length and matches the 44 placement bytes counted in
    // kPlainSize.
    s.g_wpMainWindow = {44, 2, 1, -5, -6, 7, 8, 10, 20, 810, 620};
    s.favouritesRow = v(); s.commentsRow = v(); s.allContentsRow = v();
    // A selection is a count followed by one byte per entry: 3 bytes here and 2 for the tags
    // below.
    s.groupSelection = {3, {1, 0, 1}};
    s.tagSelection = {2, {0, 1}};
    s.booksListRow = v(); s.helpIndexRow = v(); s.reserved57 = v(); s.helpFoundRow = v();
    s.commentsColumn = v(); s.allContentsColumn = v(); s.booksListColumn = v(); s.rangeBooksColumn = v();
    s.selectedCardsColumn = v(); s.beliefsCardsColumn = v();
    s.g_pSavedWindows = {{7, 9, 100, 120, {44, 0, 1, 0, 0, 0, 0, 1, 2, 3, 4}},
                         {3, 0, 5, 6, {44, 0, 3, 0, 0, 0, 0, 5, 6, 7, 8}}};
    s.showSearchHits = v(); s.showCardMarks = v(); s.showCommentMarks = v(); s.g_nActiveBook = v();
    s.subjectCardScope = v(); s.beliefsScope = v(); s.rulingsScope = v(); s.subjectCardsWithChildren = v();
    s.beliefsWithChildren = v(); s.rulingsWithChildren = v(); s.contentsSync = v(); s.showContents = v();
    s.commentsCurrentBook = v(); s.toolsCurrentBook = v();
    for (auto& x : s.appendicesCurrentBook) x = v();
    s.searchResultsSplitter = v(); s.subjectBackupSplitter = v(); s.resultBackupSplitter = v();
    s.commentBackupSplitter = v(); s.appendicesSplitter = v(); s.jpegQuality = 42.5f; s.archiveShare = v();
    // The quota is set above 32 bits to prove that all 8 bytes are written and read.
    s.archiveQuota = 0x123456789ull; s.jpegCodec = v(); s.rawCodec = v(); s.lastPictureSaveType = v();
    s.helpZoom = v();
    return s;
}

// Bytes of fields 1-93 with empty selections and no windows: 87 four-byte
// values, the typing-language byte, the placement, the three counts and the
// 64-bit quota.
constexpr std::size_t kPlainSize = 4 * 87 + 1 + 44 + 3 * 4 + 8;

TEST(SettingsFile, EveryFieldSurvivesTheRoundTrip) {
    const vlm::SettingsValues written = distinctValues();
    const std::string bytes = vlm::serialiseSettings(written);
    // 348 + 1 + 44 + 12 + 8 = 413 plain bytes, plus 3 and 2 selection bytes and 57 bytes for each
    // of the two saved windows, gives 532.
    EXPECT_EQ(bytes.size(), kPlainSize + 3 + 2 + 2 * 57);
    vlm::SettingsValues read;
    const auto r = vlm::parseSettings(bytes, read);
    EXPECT_EQ(r.state, vlm::SettingsParse::Complete);
    EXPECT_EQ(r.end, bytes.size());
    EXPECT_EQ(read, written);
    // Writing again what was read must give the same bytes, so parsing loses nothing that
    // serialising needs.
    EXPECT_EQ(vlm::serialiseSettings(read), bytes);
}

TEST(SettingsFile, FieldsSitAtTheirOffsets) {
    vlm::SettingsValues s;
    s.checkDataFiles = 0x01020304;
    s.TypingLanguage = 9;
    s.helpZoom = 0x55;
    const std::string b = vlm::serialiseSettings(s);
    EXPECT_EQ(vlm::LeReader(b).u32(), 0x01020304u);
    // Fields 1-45 are 45 four-byte values; field 46 is one byte.
    EXPECT_EQ(static_cast<unsigned char>(b[45 * 4]), 9);
    // Byte 189 = 180 bytes of fields 1-45, the typing-language byte, then two four-byte fields;
    // the placement's length of 44 begins there.
    EXPECT_EQ(vlm::LeReader(b, 45 * 4 + 1 + 8).u32(), 44u) << "placement length after fields 47, 48";
    EXPECT_EQ(vlm::LeReader(b, b.size() - 4).u32(), 0x55u);
}

TEST(SettingsFile, DefaultsOfAFirstStart) {
    const vlm::SettingsValues s;
    EXPECT_EQ(s.g_wpMainWindow.showCmd, vlm::WindowPlacement::kShowMaximized);
    EXPECT_EQ(s.g_wpMainWindow.length, 44u);
    EXPECT_EQ(s.groupSelection.count, -1);
    EXPECT_EQ(s.g_nActiveBook, -1);
    EXPECT_TRUE(s.g_pSavedWindows.empty());
    EXPECT_EQ(s.commentsColumn, 2);
    EXPECT_EQ(s.booksListColumn, 13);
    EXPECT_EQ(s.jpegQuality, 100.0f);
    // A selection never built is written as an empty one, never as a count of -1.
    const std::string b = vlm::serialiseSettings(s);
    // The default count of -1 is written as 0 with no entries, so the file is exactly the plain
    // size.
    EXPECT_EQ(b.size(), kPlainSize);
}

TEST(SettingsFile, DefaultButtonsResetOnlyTheirFields) {
    vlm::SettingsValues s = distinctValues();
    const vlm::SettingsValues before = s;
    // Only the fields behind this button change; ConfirmStop, ScrollDelay, checkDataFiles, the
    // saved windows and attachmentsOption keep their distinct values.
    vlm::SetDefaultOptions2(s);
    EXPECT_EQ(s.recordFilterChoice, 1);
    EXPECT_EQ(s.conditionFirstListWords, 2);
    EXPECT_EQ(s.listExportSwitches, (std::array<std::int32_t, 5>{1, 1, 0, 1, 1}));
    EXPECT_EQ(s.g_nMaxOpenBooks, 6);
    EXPECT_EQ(s.g_nBackgroundPicture, 1);
    EXPECT_EQ(s.ConfirmStop, before.ConfirmStop);
    EXPECT_EQ(s.ScrollDelay, before.ScrollDelay);
    EXPECT_EQ(s.checkDataFiles, before.checkDataFiles);
    EXPECT_EQ(s.g_pSavedWindows, before.g_pSavedWindows);
    EXPECT_EQ(s.attachmentsOption, before.attachmentsOption);
    // The other button then sets the picture and attachment fields, and g_nMaxOpenBooks stays at
    // 6.
    vlm::SetDefaultOptions1(s);
    EXPECT_EQ(s.attachmentsOption, 1);
    EXPECT_EQ(s.pictureMode, 0);
    EXPECT_EQ(s.firstPictureMode1, 1);
    EXPECT_EQ(s.jpegQuality, 100.0f);
    EXPECT_EQ(s.g_nMaxOpenBooks, 6);
}

TEST(SettingsFile, MinimisedMainWindowComesBackNormal) {
    vlm::SettingsValues s;
    s.g_wpMainWindow.showCmd = vlm::WindowPlacement::kShowMinimized;
    vlm::SettingsValues read;
    vlm::parseSettings(vlm::serialiseSettings(s), read);
    // A main window saved minimised is read back as normal.
    EXPECT_EQ(read.g_wpMainWindow.showCmd, vlm::WindowPlacement::kShowNormal);
}

TEST(SettingsFile, EmptyWindowListIsFollowedByField66) {
    vlm::SettingsValues s;
    // Zero differs from the counter values around it, so it shows whether the field after an empty
    // window list is read from the right place.
    s.showSearchHits = 0;
    vlm::SettingsValues read;
    ASSERT_EQ(vlm::parseSettings(vlm::serialiseSettings(s), read).state, vlm::SettingsParse::Complete);
    EXPECT_TRUE(read.g_pSavedWindows.empty());
    EXPECT_EQ(read.showSearchHits, 0);
}

TEST(SettingsFile, ShortFileKeepsTheLaterValues) {
    const vlm::SettingsValues written = distinctValues();
    const std::string bytes = vlm::serialiseSettings(written);
    vlm::SettingsValues read;
    // Cut inside field 3: fields 1 and 2 are taken, the rest keeps its values.
    const auto r = vlm::parseSettings(bytes.substr(0, 10), read);
    EXPECT_EQ(r.state, vlm::SettingsParse::Truncated);
    EXPECT_EQ(r.end, 8u);
    EXPECT_EQ(read.checkDataFiles, written.checkDataFiles);
    EXPECT_EQ(read.recordFilterChoice, written.recordFilterChoice);
    EXPECT_EQ(read.conditionFirstListWords, vlm::SettingsValues{}.conditionFirstListWords);
    EXPECT_EQ(read.helpZoom, 100);
}

TEST(SettingsFile, CountsPastTheEndAreDamage) {
    const vlm::SettingsValues base = distinctValues();
    const std::string good = vlm::serialiseSettings(base);
    // Offsets of the three counts in the file written from distinctValues().
    const std::size_t groupCount = 45 * 4 + 1 + 2 * 4 + 44 + 3 * 4;  // after fields 1-52
    const std::size_t tagCount = groupCount + 4 + 3;
    // After the tag count and its 2 bytes come ten four-byte fields before the window count.
    const std::size_t windowCount = tagCount + 4 + 2 + 10 * 4;
    ASSERT_EQ(vlm::LeReader(good, groupCount).u32(), 3u);
    ASSERT_EQ(vlm::LeReader(good, tagCount).u32(), 2u);
    ASSERT_EQ(vlm::LeReader(good, windowCount).u32(), 2u);
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t count;
    } cases[] = {
        {"group selection", groupCount, 0xFFFFFFFFu},
        {"tag selection", tagCount, 1u << 30},
        {"window list", windowCount, 1000},
        {"window list overflowing", windowCount, 0x7FFFFFFFu},
    };
    for (const auto& c : cases) {
        std::string bad = good;
        std::string count;
        vlm::appendU32(count, c.count);
        // Only the four count bytes are replaced; every other byte is the good file's.
        bad.replace(c.at, 4, count);
        vlm::SettingsValues read;
        EXPECT_EQ(vlm::parseSettings(bad, read).state, vlm::SettingsParse::Damaged) << c.name;
        // A damaged file must leave every field at its default, so parsing checks the counts
        // before it takes any value.
        EXPECT_EQ(read, vlm::SettingsValues{}) << c.name << ": nothing is taken from a damaged file";
    }
}

TEST(LayoutRecords, HandsOutInOrderAndNothingOnceShort) {
    std::string tail;
    vlm::WindowPlacement p{44, 0, 1, 0, 0, 0, 0, 1, 2, 3, 4};
    // The tail holds a 44-byte placement, the splitter value 250 and 2 stray bytes.
    p.append(tail);
    vlm::appendU32(tail, 250);
    tail += "xy";  // a splitter record cut short
    vlm::LayoutRecords r;
    r.load(tail);
    EXPECT_EQ(r.nextPlacement(), p);
    EXPECT_EQ(r.nextSplitter(), 250);
    // The 2 stray bytes cannot make a splitter, and from then on no record of either kind is
    // handed out.
    EXPECT_EQ(r.nextSplitter(), std::nullopt);
    EXPECT_EQ(r.nextPlacement(), std::nullopt) << "a window after the short record gets nothing";
}

TEST(LayoutRecords, NoTailGivesNothingAndCollectsInTheOrderLeft) {
    vlm::LayoutRecords r;
    // With an empty tail nothing is handed out, but records can still be collected.
    r.load({});
    EXPECT_EQ(r.nextPlacement(), std::nullopt);
    std::string splitter, placement;
    vlm::appendU32(splitter, 7);
    vlm::WindowPlacement{}.append(placement);
    r.appendRecords(splitter);
    r.appendRecords(placement);
    // Collected bytes keep the order of the calls: the 4-byte splitter first, then the 44-byte
    // placement.
    EXPECT_EQ(r.collected().size(), 4u + 44u);
    EXPECT_EQ(vlm::LeReader(r.collected()).u32(), 7u);
}

TEST(LayoutRecords, ARecordThatIsNoPlacementStopsTheHandOut) {
    std::string tail;
    vlm::appendU32(tail, 300);  // a splitter where a placement is expected
    // The first four bytes read 300, not the 44 a placement starts with, so the hand-out stops
    // there.
    tail.resize(44, '\0');
    vlm::LayoutRecords r;
    r.load(tail);
    EXPECT_EQ(r.nextPlacement(), std::nullopt);
    EXPECT_EQ(r.nextSplitter(), std::nullopt);
}

}  // namespace
