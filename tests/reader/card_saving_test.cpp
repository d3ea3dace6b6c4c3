// Saving a selection as a note card: the subject files written under the
// safe-write protocol, the range marked, and the refusals that write nothing.
#include "app/core/page_index.h"
#include "app/core/tree_file.h"
#include "notes/core/card_key.h"
#include "notes/core/subject_files.h"
#include "platform/end_program.h"
#include "reader/core/study_marks.h"
#include "tests/reader/app_book_window_services.h"
#include "tests/reader/reading_tools_fixture.h"
#include "tests/support/damage_ignored.h"

#include <QFile>

#include <filesystem>

using vlm::test::StyleCall;

namespace {

// Each test starts with book 1 read into pages and a text of 400 characters. Every style that the
// marks apply through View() is recorded in styles as style, start and count.
class CardSaving : public vlm::test::ReadingToolsTest {
protected:
    void SetUp() override {
        ReadingToolsTest::SetUp();
        text = std::u16string(400, u'x');
        pages = std::make_unique<CPageA>(*app, app.get());
        ASSERT_EQ(pages->ReadBook(1), 1);
    }
    vlm::reader::ViewText View() {
        return {text, {}, [this](int style, int start, int count) { styles.emplace_back(style, start, count); }};
    }
    std::string Read(int entry) { return vlm::test::readFile(app->FilePath(entry)); }
    // Parses the subject tree file as it now stands on disk and fails the test if the reader
    // reports an error, so each call sees the latest save.
    std::vector<_Memhold> SavedNodes() {
        std::vector<_Memhold> nodes;
        EXPECT_EQ(vlm::ReadTreeNodes(Read(vlm::notes::kSubjectTreeEntry), 29, nodes, "tree"), std::nullopt);
        return nodes;
    }

    std::u16string text;
    std::unique_ptr<CPageA> pages;
    std::vector<StyleCall> styles;
};

TEST_F(CardSaving, WritesBothSubjectFilesWithTheCardAndMarksTheRange) {
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
    // The key shows the selection put in order: position and start 12, end 30. The card is node 1,
    // at level 2, after the first node.
    ASSERT_TRUE(marks.SaveSelectionAsCard(View(), *pages, 30, 12));  // a backwards selection too

    const std::vector<_Memhold> nodes = SavedNodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].key, "b0000010000012000000120000030");
    EXPECT_EQ(nodes[1].level, 2);
    EXPECT_EQ(nodes[1].kind, 0);
    // The card text is the reference the marks give for the same range, asked here with its ends
    // in order.
    EXPECT_EQ(nodes[1].text, marks.GetSelectionReference(*pages, 12, 30).text);
    vlm::TreeState state;
    EXPECT_EQ(vlm::ReadTreeState(Read(vlm::notes::kSubjectStateEntry), state, "state"), std::nullopt);
    // Entry 98 is read raw, and its bytes 6 and 7 must be zero after a save that completed.
    const std::string writeState = Read(98);
    ASSERT_GE(writeState.size(), 8u);
    EXPECT_EQ(writeState[6], 0);
    EXPECT_EQ(writeState[7], 0);
    EXPECT_TRUE(subject.m_bChanged);

    // Style 2 is the card style of part 0, and the count 18 is 30 minus 12.
    EXPECT_EQ(styles, (std::vector<StyleCall>{{2, 12, 18}}));
    // The new card is among the selected cards, so the marks show it again.
    styles.clear();
    marks.MarkCardRanges(View(), -1, 0);
    EXPECT_EQ(styles, (std::vector<StyleCall>{{2, 12, 18}}));

    // A second card goes under the same subject, after the first.
    ASSERT_TRUE(marks.SaveSelectionAsCard(View(), *pages, 100, 140));
    // The file now holds three nodes with the new card last, and both card keys are selected.
    ASSERT_EQ(SavedNodes().size(), 3u);
    EXPECT_EQ(SavedNodes()[2].key, "b0000010000100000001000000140");
    EXPECT_EQ(subject.SelectedCardKeys().size(), 2u);
}

TEST_F(CardSaving, CommentaryCardKeepsTheMainPageStart) {
    // Books are read in turn until one has at least two commentary entries. The comma operator
    // reads each book before its count is tested, and running past the last book fails the
    // assertion below.
    int book = 1;
    while (book <= app->g_nLibraryBooks && (pages->ReadBook(book), pages->m_aCommentaries.size() < 2)) ++book;
    ASSERT_LE(book, app->g_nLibraryBooks) << "a sample book with commentary entries";
    const vlm::EntryRecord& entry = pages->m_aCommentaries.back();
    const int start = static_cast<int>(entry.firstChar);
    // The text grows to reach ten characters past the entry's start, so the five-character
    // selection lies inside it.
    text.assign(std::max<std::size_t>(text.size(), static_cast<std::size_t>(start) + 10), u'x');
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), book, 1);
    ASSERT_TRUE(marks.SaveSelectionAsCard(View(), *pages, start, start + 5));
    const auto key = vlm::notes::parseCardKey(SavedNodes()[1].key);
    ASSERT_TRUE(key);
    // A commentary card keeps in positionValue the first character of the main-text page its entry
    // belongs to, while start keeps its own place. Style 6 is the card style of part 1.
    EXPECT_EQ(key->positionValue, static_cast<int>(pages->m_aPages[entry.page].firstChar));
    EXPECT_EQ(key->part, 1);
    EXPECT_EQ(key->start, start);
    EXPECT_EQ(styles, (std::vector<StyleCall>{{6, start, 5}}));
}

TEST_F(CardSaving, RefusedOrCancelledCardsWriteNothing) {
    const std::string before = Read(vlm::notes::kSubjectTreeEntry);
    struct Case {
        const char* name;
        int book;
        bool askTitle;
        int start, end;
        std::vector<int> asked;
    };
    // asked lists the numbers the asker must receive during the case: only the book too wide for a
    // key brings one, numbered 0.
    const Case cases[] = {
        {"book number wider than a key", 1000000, false, 10, 20, {0}},
        {"title question cancelled", 1, true, 10, 20, {}},
        {"empty selection", 1, false, 10, 10, {}},
    };
    for (const Case& c : cases) {
        // The asker keeps every number ever asked, so each case compares only those added since it
        // began.
        const std::size_t askedBefore = asker.askedNumbers().size();
        styles.clear();
        subject.m_bAskTitle = c.askTitle;
        // Every case installs a title question that cancels, but it is consulted only where
        // m_bAskTitle is set.
        subject.m_askTitle = [](const std::string&) { return std::optional<std::string>(); };
        vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), c.book, 0);
        EXPECT_FALSE(marks.SaveSelectionAsCard(View(), *pages, c.start, c.end)) << c.name;
        const std::vector<int> all = asker.askedNumbers();
        EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(askedBefore), all.end()), c.asked) << c.name;
        EXPECT_EQ(Read(vlm::notes::kSubjectTreeEntry), before) << c.name;
        EXPECT_TRUE(styles.empty()) << c.name;
        // Each refusal leaves the file, the styles and the tree's single node as they were.
        EXPECT_EQ(tree.NodeCount(), 1) << c.name;
    }

    // A title given: the card text is the title and the reference.
    subject.m_bAskTitle = true;
    subject.m_askTitle = [](const std::string&) { return std::optional<std::string>("My title"); };
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
    ASSERT_TRUE(marks.SaveSelectionAsCard(View(), *pages, 10, 20));
    // With a title given, the card text is the title, a CR LF and then the reference, and the
    // title is kept as the last one used.
    EXPECT_EQ(SavedNodes()[1].text, "My title\r\n" + marks.GetSelectionReference(*pages, 10, 20).text);
    EXPECT_EQ(subject.m_strLastTitle, "My title");
}

TEST_F(CardSaving, ACardWhoseFilesCouldNotBeWrittenIsNotMarked) {
    // A folder where the subject tree's file belongs: neither its backup nor its write can be made.
    const std::string treePath = app->FilePath(vlm::notes::kSubjectTreeEntry);
    // Replacing the file with a folder of the same path makes both the backup and the write fail.
    std::filesystem::remove(treePath);
    ASSERT_TRUE(std::filesystem::create_directory(treePath));
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
    const std::string rowsBefore = tree.ExportBody("tree", true);
    EXPECT_FALSE(marks.SaveSelectionAsCard(View(), *pages, 12, 30));
    EXPECT_TRUE(styles.empty()) << "the range is not marked as a card";
    EXPECT_EQ(tree.NodeCount(), 1) << "nor kept in the tree";
    EXPECT_EQ(tree.ExportBody("tree", true), rowsBefore) << "whose rows are as they were";
    EXPECT_TRUE(subject.SelectedCardKeys().empty());
    // Nothing was marked, so nothing is made plain again either.
    marks.ClearCardRanges(View());
    EXPECT_TRUE(styles.empty());

    // Once the file can be written, the next card is saved alone.
    std::filesystem::remove(treePath);
    // Removing the empty folder lets this save go through. The tree holds only the new 40-50 card,
    // so nothing of the failed card was kept to be written later.
    ASSERT_TRUE(marks.SaveSelectionAsCard(View(), *pages, 40, 50));
    const std::vector<_Memhold> nodes = SavedNodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].key, "b0000010000040000000400000050");
    EXPECT_EQ(subject.SelectedCardKeys(), std::vector<std::string>{nodes[1].key});
}

TEST_F(CardSaving, WithoutASubjectPageTheProgramEndsNamingItAndWritesNothing) {
    const std::string before = Read(vlm::notes::kSubjectTreeEntry);
    // With no subject source, the save ends the program by throwing ProgramEnded after a message
    // naming the page. stderr is captured before the call so that message can be checked.
    vlm::notes::noteSources().subject = nullptr;
    vlm::reader::StudyMarks marks(vlm::test::studyMarkServicesOf(*app), 1, 0);
    testing::internal::CaptureStderr();
    EXPECT_THROW(marks.SaveSelectionAsCard(View(), *pages, 10, 20), vlm::ProgramEnded);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the subject page"), std::string::npos);
    EXPECT_EQ(Read(vlm::notes::kSubjectTreeEntry), before);
    EXPECT_TRUE(styles.empty());
}

// The steps are fakes that log each call in order, and path maps entry 90 to F90. failBackup and
// failSecond make the backup or the write of F91 fail.
TEST_F(CardSaving, BothBytesStaySetUntilBothFilesAreWritten) {
    std::vector<std::string> events;
    vlm::notes::SafeWriteSteps steps;
    steps.path = [](int entry) { return "F" + std::to_string(entry); };
    bool failBackup = false;
    steps.backup = [&](const std::string& path) {
        events.push_back("backup " + path);
        return !(failBackup && path == "F91");
    };
    steps.setWriteState = [&](int entry, bool on) {
        events.push_back("state " + std::to_string(entry) + (on ? " on" : " off"));
    };
    bool failSecond = false;
    steps.write = [&](const std::string& path, const std::string&) {
        events.push_back("write " + path);
        return !(failSecond && path == "F91");
    };
    ASSERT_TRUE(vlm::notes::saveSubjectFiles(steps, tree));
    // A full save backs up both files, sets both write states, writes both files, and only then
    // clears both states.
    EXPECT_EQ(events, (std::vector<std::string>{"backup F90", "backup F91", "state 90 on", "state 91 on",
                                                "write F90", "write F91", "state 90 off", "state 91 off"}));
    // A failed write leaves both bytes set for the restore at the next start.
    events.clear();
    failSecond = true;
    EXPECT_FALSE(vlm::notes::saveSubjectFiles(steps, tree));
    // The failed write of F91 is the last step, so neither state is cleared.
    EXPECT_EQ(events.back(), "write F91");

    // A backup that could not be made stops the save before any byte is set.
    events.clear();
    failSecond = false;
    failBackup = true;
    EXPECT_FALSE(vlm::notes::saveSubjectFiles(steps, tree));
    // The failed backup of F91 ends the save after the two backups, before any state is set.
    EXPECT_EQ(events, (std::vector<std::string>{"backup F90", "backup F91"}));

    // A tree refused at loading is never written over its damaged file.
    vlm::controls::ListRows otherRows;
    vlm::controls::TreeData refused(otherRows, vlm::test::damageIgnored());
    // Loading these bytes reports an error, which leaves this tree refused.
    EXPECT_NE(refused.LoadTreeBytes("\x05\x00\x00\x00garbage", true, "tree"), std::nullopt);
    events.clear();
    EXPECT_FALSE(vlm::notes::saveSubjectFiles(steps, refused));
    // A refused tree makes the save fail before any step is taken, not even a backup.
    EXPECT_TRUE(events.empty());
}

}  // namespace
