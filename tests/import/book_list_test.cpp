// The book list's rows, the groups dialog's working copy and the MDB
// book-list import over the Jet 4 fixtures of tests/data/mdb.
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "import/core/book_groups_edit.h"
#include "import/core/book_list_import.h"
#include "import/core/book_list_rows.h"
#include "import/core/karbar_data.h"
#include "import/core/mdb_book_list.h"

#include "app/core/share.h"
#include "platform/asker.h"
#include "tests/import/share_import_services.h"
#include "tests/support/test_library.h"
#include "tests/support/test_kit_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sstream>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

// Builds a row with only the book number and the group number set, the group defaulting to "1";
// every other column stays empty, which the tests below rely on when they check that columns are
// cleared.
BookTableKarbar Row(const std::string& number, const std::string& group = "1") {
    BookTableKarbar row;
    row[ShomareKetab] = number;
    row[GroupNo] = group;
    return row;
}

// The source row is 12 with part 3, so the new row gets 13 and part 4 and keeps the author. An
// empty part stays empty instead of becoming 1, and with no source and no rows the numbering
// starts at 1 with a blank title.
TEST(BookListRowsTest, AddStartsFromTheSelectedRowWithTheNextNumbers) {
    BookTableKarbar source = Row("12");
    source[Joz] = "3";
    source[NameMoalef] = "Author";
    source[Molaf] = "a.txt";
    source[NameFile] = "/b/a.txt";
    source[FileMolhaq] = "a.zip";
    source[MasirFileMolhaq] = "/b/a.zip";
    // The source is also the only existing row, so 13 is free and is taken as it is.
    const BookTableKarbar next = NextBookRow(&source, {source});
    EXPECT_EQ(next[ShomareKetab], "13");
    EXPECT_EQ(next[Joz], "4");
    EXPECT_EQ(next[NameMoalef], "Author");
    // The text file and attachment columns belong to the source book, so the new row starts
    // without them.
    for (const int c : {Molaf, NameFile, FileMolhaq, MasirFileMolhaq}) EXPECT_TRUE(next[static_cast<std::size_t>(c)].empty());

    source[Joz].clear();
    EXPECT_TRUE(NextBookRow(&source, {source})[Joz].empty());
    const BookTableKarbar fresh = NextBookRow(nullptr, {});
    EXPECT_EQ(fresh[ShomareKetab], "1");
    EXPECT_TRUE(fresh[NameKetab].empty());
}

// The next number is taken when it is free; else the first free one above
// it, so two books never get one number.
TEST(BookListRowsTest, AddGivesTheFirstFreeNumberFromTheNextOne) {
    const struct {
        const char* what;
        std::vector<const char*> numbers;
        int source;  // index into numbers; -1 for none
        const char* expected;
    } cases[] = {
        {"the next number is free", {"1", "3"}, 0, "2"},
        {"the next number is taken", {"1", "2"}, 0, "3"},
        {"a run of taken numbers", {"1", "2", "3", "5"}, 1, "4"},
        {"taken by a number written with a leading zero", {"4", "05"}, 0, "6"},
        {"no row under the cursor and book 1 taken", {"1", "2"}, -1, "3"},
    };
    // The number of each existing row is compared as a number. In the case "4" and "05", the next
    // number after 4 is 5, which "05" already holds, so the search moves on and gives 6. In the
    // run 1, 2, 3, 5 from source "2", 3 is taken and 4 is the answer.
    for (const auto& c : cases) {
        std::vector<BookTableKarbar> rows;
        for (const char* n : c.numbers) rows.push_back(Row(n));
        // A source of -1 passes nullptr. With no source the search starts at 1, so with 1 and 2
        // taken the new book gets 3.
        const BookTableKarbar* source = c.source >= 0 ? &rows[static_cast<std::size_t>(c.source)] : nullptr;
        EXPECT_EQ(NextBookRow(source, rows)[ShomareKetab], c.expected) << c.what;
    }
}

// As text, "10" would sort before "2". The order 2, 7, 10 shows that the sort converts the
// numbers.
TEST(BookListRowsTest, NextSortsByTheNumberNotTheText) {
    std::vector<BookTableKarbar> rows = {Row("10"), Row("2"), Row("7")};
    SortRowsByNumber(rows);
    EXPECT_EQ(rows[0][ShomareKetab], "2");
    EXPECT_EQ(rows[1][ShomareKetab], "7");
    EXPECT_EQ(rows[2][ShomareKetab], "10");
}

// A 511-character text is shown whole. The 600-character note is cut to 506 characters plus the
// 5-character " ... ", which is 511 in all. Column 0 shows the attachment's file name,
// kRowIndexColumn shows the row's index as text, and a row index past the end (5 of 2) gives an
// empty cell rather than failing.
TEST(BookListRowsTest, CellsCutLongTextsAndShowTheIndex) {
    std::vector<BookTableKarbar> rows(2);
    rows[1][Molahezat] = std::string(600, 'x');
    rows[1][FileMolhaq] = "b.zip";
    rows[1][NameKetab] = std::string(511, 'y');
    EXPECT_EQ(BookListCell(rows, 1, Molahezat), std::string(506, 'x') + " ... ");
    EXPECT_EQ(BookListCell(rows, 1, NameKetab), std::string(511, 'y'));
    EXPECT_EQ(BookListCell(rows, 1, 0), "b.zip");
    EXPECT_EQ(BookListCell(rows, 1, kRowIndexColumn), "1");
    EXPECT_EQ(BookListCell(rows, 5, 1), "");
}

// The indices are unsorted, 3 is given twice and 9 is out of range. Rows 0, 1 and 3 go, each only
// once, the 9 is ignored, and "3" and "5" remain in their order.
TEST(BookListRowsTest, RemoveTakesExactlyTheChosenRows) {
    std::vector<BookTableKarbar> rows = {Row("1"), Row("2"), Row("3"), Row("4"), Row("5")};
    RemoveRows(rows, {3, 0, 3, 9, 1});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][ShomareKetab], "3");
    EXPECT_EQ(rows[1][ShomareKetab], "5");
}

// 40 library groups, named L1..L40 in every language.
void WithLibraryGroups(CKarbarData& k, int count) {
    // Each language's list gets the same names, so a name can be found as a duplicate in any
    // language.
    for (auto& list : k.m_saGroupNames)
        for (int i = 1; i <= count; ++i) list.push_back("L" + std::to_string(i));
}

TEST(BookGroupsEditTest, AddRenameDeleteAndRenumber) {
    CKarbarData k;
    WithLibraryGroups(k, 40);
    // The second argument is the count of library groups (40), so the user's own groups are the
    // ones numbered from 41, and Add returns 41 and then 42.
    BookGroupsEdit edit(k, 40);
    EXPECT_EQ(edit.Add("a41", "f41", "e41"), 41);
    EXPECT_EQ(edit.Add("a42", "f42", "e42"), 42);
    // The edit works on a copy; only Apply writes its names into k.
    edit.Apply(k, 2);
    // The rows are set after the first Apply, so the second edit below is the one that must
    // renumber them.
    k.m_aRows = {Row("1", "41"), Row("2", "42"), Row("3", "3"), Row("4", "42")};
    k.m_EditRow = Row("5", "42");  // the row in the editor follows too

    BookGroupsEdit again(k, 40);
    // A fresh edit sees only the two user groups as its items; the 40 library groups are not
    // editable.
    ASSERT_EQ(again.Items().size(), 2u);
    // The last argument is the index of the item being edited, which is left out of the check; -1
    // checks against all groups. "e42" clashes with group 42's third name unless item 1, which is
    // group 42 itself, is the one being edited.
    EXPECT_TRUE(again.IsDuplicateName("L5", "new", "new", -1));   // a library group's Arabic name
    EXPECT_TRUE(again.IsDuplicateName("x", "x", "e42", -1));
    EXPECT_FALSE(again.IsDuplicateName("x", "x", "e42", 1));      // the edited group itself
    EXPECT_TRUE(again.GroupInUse(41));
    // Group 41 goes; its books move to the former 42, which the target
    // dialog offers (without 41) as the 41st entry.
    const std::vector<std::string> choice = again.TargetChoice(2);
    // Index 41 holds the third-language name of the group that becomes 41 once the old 41 is
    // deleted.
    ASSERT_EQ(choice.size(), 42u);
    EXPECT_EQ(choice[41], "e42");
    // The rename is done before the delete, while group 42 is still item 1. The delete's target 41
    // is a number after renumbering, so it means the former 42.
    again.Rename(1, "a42b", "f42b", "e42b");
    again.Delete(0, 41);
    again.Apply(k, 2);
    // Each language list shrinks from 42 names to 41, and the renamed former 42 now sits at index
    // 40.
    EXPECT_EQ(k.m_saGroupNames[0].size(), 41u);
    EXPECT_EQ(k.m_saGroupNames[2][40], "e42b");
    // Rows in 41 move to the target, rows in 42 drop to 41, and library group 3 is left alone. The
    // result is 41, 41, 3, 41.
    const std::vector<std::string> groups = {k.m_aRows[0][GroupNo], k.m_aRows[1][GroupNo], k.m_aRows[2][GroupNo],
                                             k.m_aRows[3][GroupNo]};
    EXPECT_EQ(groups, (std::vector<std::string>{"41", "41", "3", "41"}));
    // The rows' group texts follow the rename and the move.
    EXPECT_EQ(k.m_aRows[0][Group], "e42b");
    EXPECT_EQ(k.m_aRows[2][Group], "L3");
    // The row open in the editor is renumbered and renamed in the same Apply as the list rows.
    EXPECT_EQ(k.m_EditRow[GroupNo], "41");
    EXPECT_EQ(k.m_EditRow[Group], "e42b");
}

TEST(BookGroupsEditTest, RenumberingOfTheRowsGroupNumbers) {
    // RenumberAfterDelete sets each entry equal to g to target and lowers each entry above g by
    // one. For example, deleting 42 with target 0 turns {41, 42, 43, 3} into {41, 0, 42, 3}.
    struct Case {
        std::vector<int> before;
        int g, target;
        std::vector<int> after;
    } cases[] = {
        {{41, 42, 43, 3}, 42, 0, {41, 0, 42, 3}},    // an unused group: the higher ones move down
        {{41, 42, 43}, 41, 41, {41, 41, 42}},        // into the former 42
        {{41, 42, 43}, 43, 5, {41, 42, 5}},
    };
    for (Case& c : cases) {
        RenumberAfterDelete(c.before, c.g, c.target);
        EXPECT_EQ(c.before, c.after) << "deleting " << c.g;
    }
}

// With 3 library groups, "P4" is the only user group and row "4" uses it. The edit adds a group
// and deletes P4, then is destroyed without Apply.
TEST(BookGroupsEditTest, UntouchedCopyLeavesTheStateAlone) {
    CKarbarData k;
    WithLibraryGroups(k, 3);
    for (auto& list : k.m_saGroupNames) list.push_back("P4");
    k.m_aRows = {Row("4", "4")};
    {
        BookGroupsEdit edit(k, 3);
        edit.Add("x", "y", "z");
        edit.Delete(0, 0);
    }  // cancelled: never applied
    // The four names and the row's group number are unchanged, so the edit never touched k.
    EXPECT_EQ(k.m_saGroupNames[0].size(), 4u);
    EXPECT_EQ(k.m_aRows[0][GroupNo], "4");
}

// The import over copies of the fixtures in a folder with the text files.
class MdbImportTest : public ::testing::Test {
protected:
    // The members are built in declaration order, so asker exists before scope takes it, and dir
    // exists before share uses its path. While scope lives, the import's message boxes are
    // answered from asker's queue and recorded.
    MdbImportTest() : scope(asker) {
        vlm::test::buildTestLibrary(dir.path(), "english");
        share = std::make_unique<vlm::test::HostedShare>(dir.path());
        import = std::make_unique<vlm::test::ShareImportServices>(*share);
        karbar.m_services = import->services;
        books = dir.path() + "/books/";
        fs::create_directories(books);
        // The fixtures are copied so that the import's log file, written beside the database,
        // lands in the temporary folder.
        for (const char* name : {"three_books.mdb", "odd_values.mdb", "no_index.mdb", "no_table.mdb", "empty.mdb", "damaged.mdb"})
            fs::copy_file(vlm::test::testDataFolder() + "/mdb/" + name, books + name);
        // The records name these text files. "missing.txt" is left out on purpose, and the second
        // record is logged as failing because of it.
        for (const char* name : {"first.txt", "second.txt", "third.txt", "fourth.txt"})
            vlm::test::writeFile(books + name, "text");
        vlm::test::writeFile(books + "third.zip", "PK");
        // There are 50 groups per language to match hooks.groupCount. Group numbers above 50 in a
        // database are unknown and trigger the group dialog.
        for (auto& list : karbar.m_saGroupNames)
            for (int i = 1; i <= 50; ++i) list.push_back("G" + std::to_string(i));
        karbar.m_saTextLanguages = {"Arabic", "Farsi", "English", "Urdu"};
        karbar.m_nTextLanguageCount = 4;
        hooks.groupCount = 50;
        hooks.uiLanguage = 2;
        // The hooks only count or record what the import asks for, so the tests can check how
        // often the group dialog ran, the status texts and which log was shown.
        hooks.nameNewGroups = [this] { ++groupDialogs; };
        hooks.status = [this](const std::string& text) { statuses.push_back(text); };
        hooks.showLog = [this](const std::string& path) { shownLog = path; };
    }

    // The log is read from beside the fixtures and split on '\n'. Its lines end in '\r', which the
    // expected lines below include.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(vlm::test::readFile(books + "Velmora2Err.txt"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    vlm::test::TempFolder dir;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope;
    std::unique_ptr<CShare> share;
    std::unique_ptr<vlm::test::ShareImportServices> import;
    std::string books;
    CKarbarData karbar;
    BookListImportHooks hooks;
    int groupDialogs = 0;
    std::vector<std::string> statuses;
    std::string shownLog;
};

// A crash of libmdb in the reading child is "cannot open", reported by
// nobody else: a crash handler the program carries (a fuzzer's writes a
// crash file) does not run in the child.
std::string g_crashMarker;
// Only open, close and _exit are used, which are async-signal-safe. The marker file's existence is
// the test's only sign that this handler ran.
void markCrash(int) {
    const int fd = ::open(g_crashMarker.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) ::close(fd);
    ::_exit(77);
}

// markCrash stands in for the program's crash handler on SIGSEGV and SIGABRT, and the old handlers
// are kept. For each crash the child hook makes the reading child crash. The read must then report
// CannotOpen with no records, and the marker must not exist.
TEST_F(MdbImportTest, ACrashOfTheReaderIsCannotOpenAndNoCrashOfTheProgram) {
    vlm::test::TempFolder marks;
    g_crashMarker = marks.file("crash-report");
    struct sigaction reporter {}, saved[2]{};
    reporter.sa_handler = markCrash;
    sigemptyset(&reporter.sa_mask);
    const int crashSignals[2] = {SIGSEGV, SIGABRT};
    for (int i = 0; i < 2; ++i) ::sigaction(crashSignals[i], &reporter, &saved[i]);
    // The unary plus turns each captureless lambda into a plain function pointer, so both have one
    // type in the list.
    for (const auto crash : {+[] { ::raise(SIGSEGV); }, +[] { std::abort(); }}) {
        setMdbChildHook(crash);
        BookListTable table;
        EXPECT_EQ(ReadMdbBookList(books + "three_books.mdb", table, [](const std::string& s) { return s; }),
                  BookListOpen::CannotOpen);
        EXPECT_TRUE(table.records.empty());
    }
    // The hook and the old handlers are restored so that later tests read normally and crash
    // normally.
    setMdbChildHook(nullptr);
    for (int i = 0; i < 2; ++i) ::sigaction(crashSignals[i], &saved[i], nullptr);
    EXPECT_FALSE(fs::exists(g_crashMarker)) << "the child ran the program's crash handler";
}

TEST_F(MdbImportTest, TheReaderGivesTheRecordsInIndexOrder) {
    BookListTable table;
    // The third argument converts texts; the identity lambda keeps them as they are.
    ASSERT_EQ(ReadMdbBookList(books + "three_books.mdb", table, [](const std::string& s) { return s; }),
              BookListOpen::Ok);
    EXPECT_EQ(table.fieldNames[0], "ShomareKetab");
    EXPECT_EQ(table.fieldTypes[6], kFieldBoolean);
    EXPECT_EQ(table.fieldTypes[13], kFieldMemo);
    ASSERT_EQ(table.records.size(), 3u);
    // The records come out as 10, 20, 30, the order of the index.
    EXPECT_EQ(table.records[0][0], "10");
    EXPECT_EQ(table.records[1][0], "20");
    EXPECT_EQ(table.records[2][0], "30");
    // Booleans come out as "-1" for true and "0" for false.
    EXPECT_EQ(table.records[0][6], "-1");  // a true Boolean
    EXPECT_EQ(table.records[1][6], "0");
    EXPECT_EQ(table.records[2][13], "\xD9\x85\xD9\x84\xD8\xA7\xD8\xAD\xD8\xB8\xD8\xA9 \xD8\xB7\xD9\x88\xD9\x8A\xD9\x84\xD8\xA9");
}

TEST_F(MdbImportTest, ThreeRecordsWithOneFileMissing) {
    // There are two existing rows, so the new rows are numbered from 3.
    karbar.m_aRows = {Row("1"), Row("2")};
    asker.push(vlm::kOk);   // 905
    asker.push(vlm::kYes);  // 107
    const BookListImportResult result = ImportMdbBookList(karbar, books + "three_books.mdb", hooks);
    // Record 2 names missing.txt, so it is logged and skipped. The other two become rows 3 and 4,
    // and the third record keeps its attachment.
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.failed, 1);
    ASSERT_EQ(karbar.m_aRows.size(), 4u);
    EXPECT_EQ(karbar.m_aRows[2][ShomareKetab], "3");
    EXPECT_EQ(karbar.m_aRows[2][Molaf], "first.txt");
    EXPECT_EQ(karbar.m_aRows[2][NameFile], books + "first.txt");
    // A true Boolean is shown as the UI's "yes" text.
    EXPECT_EQ(karbar.m_aRows[2][Makhtut], share->UiString(vlm::ui_string::kChoiceYes));
    EXPECT_EQ(karbar.m_aRows[3][ShomareKetab], "4");
    EXPECT_EQ(karbar.m_aRows[3][FileMolhaq], "third.zip");
    EXPECT_EQ(karbar.m_aRows[3][MasirFileMolhaq], books + "third.zip");
    EXPECT_EQ(karbar.m_aRows[3][Group], "G2");
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Record 2: the text file " + books + "missing.txt was not found.\r");
    // The first question is the summary with the counts, answered Ok. The second reports records
    // not added, and answering Yes leads to the log being shown.
    ASSERT_EQ(asker.asked().size(), 2u);
    EXPECT_EQ(asker.asked()[0].number, vlm::message::kGivenText);
    EXPECT_EQ(asker.asked()[0].firstText, "2 of 3 records were added. Keep them?");
    EXPECT_EQ(asker.asked()[1].number, vlm::message::kSomeRecordsNotAdded);
    EXPECT_EQ(shownLog, books + "Velmora2Err.txt");
    EXPECT_EQ(groupDialogs, 0);
    // Progress is the whole-number percentage of the records done.
    EXPECT_EQ(statuses, (std::vector<std::string>{" Book 1 of 3 33%", " Book 2 of 3 66%", " Book 3 of 3 100%", ""}));
}

// The summary's Cancel takes back the rows this import added but keeps row 1 from before it. The
// No to the second question means no log is shown.
TEST_F(MdbImportTest, CancelOnTheSummaryRemovesOnlyThisImportsRows) {
    karbar.m_aRows = {Row("1")};
    asker.push(vlm::kCancel);  // 905
    asker.push(vlm::kNo);      // 107
    const BookListImportResult result = ImportMdbBookList(karbar, books + "three_books.mdb", hooks);
    EXPECT_EQ(result.added, 0);
    ASSERT_EQ(karbar.m_aRows.size(), 1u);
    EXPECT_EQ(karbar.m_aRows[0][ShomareKetab], "1");
    EXPECT_TRUE(shownLog.empty());
}

// The database's groups 53 and 57 are above the 50 known ones. They are appended as 51 and 52 in
// that order after one group dialog and named "Unknown category N" in the language at index 2.
TEST_F(MdbImportTest, UnknownGroupsLanguagesAndNulls) {
    asker.push(vlm::kOk);
    asker.push(vlm::kNo);
    const BookListImportResult result = ImportMdbBookList(karbar, books + "odd_values.mdb", hooks);
    EXPECT_EQ(groupDialogs, 1);
    ASSERT_EQ(karbar.m_saGroupNames[2].size(), 52u);
    EXPECT_EQ(karbar.m_saGroupNames[2][50], "Unknown category 53");
    EXPECT_EQ(karbar.m_saGroupNames[2][51], "Unknown category 57");
    EXPECT_EQ(karbar.m_saGroupNames[0][50], UnknownGroupName(0, 53));
    EXPECT_EQ(result.added, 3);
    ASSERT_EQ(karbar.m_aRows.size(), 3u);
    EXPECT_EQ(karbar.m_aRows[0][GroupNo], "52");
    EXPECT_EQ(karbar.m_aRows[1][GroupNo], "51");
    EXPECT_EQ(karbar.m_aRows[1][Group], "Unknown category 53");
    // Language number 9 is past the four text languages and NULL has no value; both fall back to
    // 0, the first language.
    EXPECT_EQ(karbar.m_aRows[1][ZabanNo], "0");   // 9 with four languages
    EXPECT_EQ(karbar.m_aRows[2][ZabanNo], "0");   // NULL in an Integer column
    EXPECT_EQ(karbar.m_aRows[2][Zaban], "Arabic");
    EXPECT_EQ(karbar.m_aRows[0][ZabanNo], "1");
    // Group number 0 is refused and named.
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Record 4: the group number 0 belongs to no group.\r");

    // A second import of the run adds no group names again; its rows point
    // at the groups the first one added.
    asker.push(vlm::kNo);
    // Only one answer is queued here. The run's last two messages are 106 and then 107.
    const BookListImportResult second = ImportMdbBookList(karbar, books + "odd_values.mdb", hooks);
    EXPECT_EQ(second.added, 0);
    // The names added by the first run are found again, so the lists stay at 52 and the dialog
    // count stays at 1.
    EXPECT_EQ(karbar.m_saGroupNames[2].size(), 52u);
    EXPECT_EQ(groupDialogs, 1);
    EXPECT_EQ(asker.askedNumbers().back(), 107);
    EXPECT_EQ(asker.askedNumbers()[asker.askedNumbers().size() - 2], 106);
    EXPECT_EQ(LogLines().size(), 4u);
}

TEST_F(MdbImportTest, DatabasesThatCannotBeImported) {
    // 5000 bytes of 'x' have a file name ending in .mdb but are not a database.
    vlm::test::writeFile(books + "not_a_database.mdb", std::string(5000, 'x'));
    struct Case {
        const char* file;
        std::vector<int> messages;
    } cases[] = {
        {"no_index.mdb", {99}},
        {"no_table.mdb", {98}},
        {"empty.mdb", {}},
        {"not_a_database.mdb", {16}},
        {"damaged.mdb", {16}},  // libmdb itself crashes on it
    };
    // Each case records only the messages it caused and checks them against the expected numbers.
    // An empty database shows no message at all. The damaged one is reported as 16, the same as a
    // non-database, even though the reader crashes on it.
    for (const Case& c : cases) {
        const std::size_t before = asker.asked().size();
        const BookListImportResult result = ImportMdbBookList(karbar, books + c.file, hooks);
        EXPECT_EQ(result.added + result.failed, 0) << c.file;
        std::vector<int> shown;
        for (std::size_t i = before; i < asker.asked().size(); ++i) shown.push_back(asker.asked()[i].number);
        EXPECT_EQ(shown, c.messages) << c.file;
        // None of the cases adds rows or group names, so the state checked after each case is
        // still the starting state.
        EXPECT_TRUE(karbar.m_aRows.empty());
        EXPECT_EQ(karbar.m_saGroupNames[2].size(), 50u);
    }
}

}  // namespace
