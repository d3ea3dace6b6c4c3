// A user folder carried into another library: its search range and last
// search result were made from the first library's data. The other library
// starts with one message naming them, shows no hits of the first library
// against its own books, searches the whole of itself, and after its own
// search and a restart shows its own result without a word. So too for a
// folder an older build wrote (no stamps: read by what it names), and for a
// result backup carried in and restored.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/user_file_services.h"
#include "controls/ui/backup_dialog.h"
#include "program/backup_wiring.h"
#include "search/core/result_backup_series.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_session.h"
#include "controls/ui/custom_static.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/search_through_the_dialog.h"
#include "tests/e2e/wired_program.h"
#include "tools/builder/book_source.h"
#include "tools/builder/library_builder.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace vlm::test {
namespace {

namespace fs = std::filesystem;

constexpr int kSyntheticBooks = 30;
constexpr std::size_t kBookBytes = 20000;
constexpr int kSearchRange = 92, kResults = 96, kResultBackupIndex = 111;
// The results window's labels: books with hits, total hits, seconds, hits in
// the selected book, and the selected hit's statement counts.
constexpr int kTotalHitsLabel = 1857;
constexpr int kCountLabels[] = {1858, kTotalHitsLabel, 1888, 1863, 1859, 1887, 1891};

// One run of the program over a library folder, as main() wires it.
struct LibraryRun {
    LibraryRun(const std::string& folder, ScriptedAsker& asker) {
        vlm::program::ProgramOptions options;
        options.folder = folder;
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame()) {
            ADD_FAILURE() << startFailureReport(folder, asker);
            return;
        }
        frame()->show();
        QApplication::processEvents();
    }
    ~LibraryRun() {
        if (!program) return;
        if (CMainFrame* f = program->frame()) f->close();
        program->End();
    }
    CMainFrame* frame() const { return program ? program->frame() : nullptr; }
    CSrchWin& results() const { return *frame()->search()->Results(); }
    std::string userFile(int entry) const { return program->app().FilePath(entry); }
    std::unique_ptr<vlm::program::Program> program;
};

struct Searched {
    std::string rangeText;  // what the search dialog says of the range
    std::uint32_t hits = 0;  // the statement's hits in the statement list
    std::vector<int> books;  // the books the results window lists
};

std::vector<int> listedBooks(CSrchWin& w) {
    std::vector<int> books;
    for (int r = 0; r < w.BookList()->GetItemCount(); ++r) books.push_back(std::stoi(w.BookList()->GetItemText(r, 3)));
    return books;
}

// The word searched through the Search command over the range the library
// holds, and its result loaded into the results window as after any search.
Searched search(LibraryRun& run, const std::string& word) {
    Searched out;
    CMainFrame* frame = run.frame();
    const vlm::test::DialogSearch done =
        vlm::test::searchThroughTheDialog(*frame, word, [frame](int rebuild) { return frame->LoadSearchResult(rebuild); });
    EXPECT_TRUE(done.posted) << "the result is posted";
    out.rangeText = done.rangeText;
    if (const auto list = vlm::search::parseStatementList(readFile(run.userFile(95))); list && !list->records.empty())
        out.hits = list->records[0].hits;
    out.books = listedBooks(run.results());
    return out;
}

// The commonest word of a generated book: it has hits in many books of the
// synthetic library.
std::string commonSyntheticWord() {
    std::istringstream words(vlm::builder::SyntheticBooks(kSyntheticBooks, kBookBytes).book(0).parts[0]);
    std::map<std::string, int> counts;
    for (std::string w; words >> w;) ++counts[w];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

TEST(OtherLibraryDataE2e, AUserFolderFromAnotherLibraryStartsWithOneMessageAndSearchesTheWholeLibrary) {
    TempFolder root;
    const std::string a = root.file("a"), b = root.file("b");
    buildTestLibrary(a, "english");
    vlm::builder::BuildOptions options;
    options.resourcesDir = resourcesFolder();
    options.syntheticBooks = kSyntheticBooks;
    options.syntheticBytesPerBook = kBookBytes;
    vlm::builder::buildLibrary(b, options);
    const std::string word = commonSyntheticWord();

    // Library B's own search, with its own folder.
    Searched own;
    {
        ScriptedAsker asker;
        LibraryRun run(b, asker);
        ASSERT_TRUE(run.frame());
        own = search(run, word);
    }
    ASSERT_GT(own.hits, 0u);
    ASSERT_GT(own.books.size(), 1u);

    // A search in library A leaves A's range and result in A's user folder.
    {
        ScriptedAsker asker;
        LibraryRun run(a, asker);
        ASSERT_TRUE(run.frame());
        const Searched inA = search(run, "the");
        ASSERT_GT(inA.hits, 0u) << "A's result has hits to carry";
        ASSERT_NE(inA.rangeText, own.rangeText) << "A's range is not B's";
    }
    const std::string resultOfA = readFile(a + "/user/F5012");

    // The reader carries A's user folder into library B.
    fs::remove_all(b + "/user");
    fs::copy(a + "/user", b + "/user", fs::copy_options::recursive);
    {
        ScriptedAsker asker;
        LibraryRun run(b, asker);
        ASSERT_TRUE(run.frame());
        const std::vector<AskRequest> asked = asker.asked();
        ASSERT_EQ(asked.size(), 1u) << "one message at the start, not one per hit";
        EXPECT_EQ(asked[0].number, vlm::message::kUserFilesOfOtherData);
        EXPECT_NE(asked[0].shownName.find(run.userFile(kSearchRange)), std::string::npos) << asked[0].shownName;
        EXPECT_NE(asked[0].shownName.find(run.userFile(kResults)), std::string::npos) << asked[0].shownName;
        EXPECT_EQ(run.results().BookList()->GetItemCount(), 0) << "A's hits are not shown against B's books";
        EXPECT_EQ(readFile(run.userFile(kResults)), resultOfA) << "A's result stays in its files";

        const Searched again = search(run, word);
        EXPECT_EQ(again.rangeText, own.rangeText) << "the whole of B is the range";
        EXPECT_EQ(again.hits, own.hits);
        EXPECT_EQ(again.books, own.books) << "B's own result is shown";
        EXPECT_EQ(asker.asked().size(), 1u);
    }
    {
        SCOPED_TRACE("after a restart");
        ScriptedAsker asker;
        LibraryRun run(b, asker);
        ASSERT_TRUE(run.frame());
        EXPECT_TRUE(asker.asked().empty()) << "B's own range and result fit B";
        EXPECT_EQ(listedBooks(run.results()), own.books);
        const Searched third = search(run, word);
        EXPECT_EQ(third.rangeText, own.rangeText);
        EXPECT_EQ(third.hits, own.hits);
    }
}

// The two libraries of the tests below: A, the small sample, and B, larger
// (more books than A has units' room for its hits and ranges).
struct TwoLibraries {
    TwoLibraries() {
        buildTestLibrary(a, "english");
        vlm::builder::BuildOptions options;
        options.resourcesDir = resourcesFolder();
        options.syntheticBooks = kSyntheticBooks;
        options.syntheticBytesPerBook = kBookBytes;
        vlm::builder::buildLibrary(b, options);
    }
    TempFolder root;
    const std::string a = root.file("a"), b = root.file("b");
};

void removeStamps(const std::string& folder) {
    std::vector<fs::path> stamps;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".stamp") stamps.push_back(entry.path());
    for (const auto& stamp : stamps) fs::remove(stamp);
}

TEST(OtherLibraryDataE2e, AUserFolderAnOlderBuildWroteInAnotherLibraryIsReadByWhatItNames) {
    TwoLibraries libraries;
    const std::string& a = libraries.a;
    const std::string& b = libraries.b;
    Searched ownOfA;
    {
        ScriptedAsker asker;
        LibraryRun run(a, asker);
        ASSERT_TRUE(run.frame());
        ownOfA = search(run, "the");
    }
    ASSERT_GT(ownOfA.hits, 0u);
    {
        ScriptedAsker asker;
        LibraryRun run(b, asker);
        ASSERT_TRUE(run.frame());
        ASSERT_GT(search(run, commonSyntheticWord()).hits, 0u) << "B's result has hits to carry";
    }
    const std::string resultOfB = readFile(b + "/user/F5012");

    // B's user folder as a build before the stamps left it, carried into A.
    fs::remove_all(a + "/user");
    fs::copy(b + "/user", a + "/user", fs::copy_options::recursive);
    removeStamps(a + "/user");
    {
        ScriptedAsker asker;
        LibraryRun run(a, asker);
        ASSERT_TRUE(run.frame());
        const std::vector<AskRequest> asked = asker.asked();
        ASSERT_EQ(asked.size(), 1u) << "one message at the start, not one per hit or interval";
        EXPECT_EQ(asked[0].number, vlm::message::kUserFilesOfOtherData);
        EXPECT_NE(asked[0].shownName.find(run.userFile(kSearchRange)), std::string::npos) << asked[0].shownName;
        EXPECT_NE(asked[0].shownName.find(run.userFile(kResults)), std::string::npos) << asked[0].shownName;
        EXPECT_EQ(run.results().BookList()->GetItemCount(), 0) << "B's hits are not shown against A's books";
        EXPECT_EQ(readFile(run.userFile(kResults)), resultOfB) << "B's result stays in its files";

        const Searched again = search(run, "the");
        EXPECT_EQ(again.rangeText, ownOfA.rangeText) << "the whole of A is the range";
        EXPECT_EQ(again.hits, ownOfA.hits);
        EXPECT_EQ(again.books, ownOfA.books);
        EXPECT_EQ(asker.asked().size(), 1u);
    }
    {
        SCOPED_TRACE("after a restart");
        ScriptedAsker asker;
        LibraryRun run(a, asker);
        ASSERT_TRUE(run.frame());
        EXPECT_TRUE(asker.asked().empty()) << "the close kept A's stamp beside what fits A";
        EXPECT_EQ(listedBooks(run.results()), ownOfA.books);
    }
}

// The result backup dialog (Alt+F7) restoring its first row.
void restoreFirstRow(vlm::controls::CBackupDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.backupList()->Rows().SelectOnly(0);
        dialog.backupList()->Rows().SetFocus(0);
        dialog.OnRestore();
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
}

TEST(OtherLibraryDataE2e, AResultBackupFromAnotherLibraryIsRestoredButNotShown) {
    TwoLibraries libraries;
    const std::string& a = libraries.a;
    const std::string& b = libraries.b;
    // B's result and a backup of it, with the index and archive paths.
    std::string indexOfB, archiveFolderOfB;
    {
        ScriptedAsker asker;
        LibraryRun run(b, asker);
        ASSERT_TRUE(run.frame());
        ASSERT_GT(search(run, commonSyntheticWord()).hits, 0u);
        ASSERT_EQ(vlm::search::AutoResultBackup(run.program->app().FileServices()), vlm::BackupMade::Made);
        indexOfB = run.userFile(kResultBackupIndex);
        archiveFolderOfB = run.program->app().m_folders.lastsrch;
    }
    const std::string resultOfB = readFile(b + "/user/F5012");
    const fs::path indexName = fs::relative(indexOfB, b), archiveFolder = fs::relative(archiveFolderOfB, b);

    // A's own search, and its folder as the cases start from.
    Searched ownOfA;
    {
        ScriptedAsker asker;
        LibraryRun run(a, asker);
        ASSERT_TRUE(run.frame());
        ownOfA = search(run, "the");
        ASSERT_EQ(vlm::search::AutoResultBackup(run.program->app().FileServices()), vlm::BackupMade::Made);
    }
    ASSERT_GT(ownOfA.hits, 0u);
    const std::string snapshot = libraries.root.file("user-of-a");
    fs::copy(a + "/user", snapshot, fs::copy_options::recursive);

    const struct {
        const char* name;
        bool carried;     // B's backup brought into A's folder
        bool withStamps;  // as this build makes backups; else as an older build did
    } cases[] = {
        {"a backup of B", true, true},
        {"a backup of B an older build made", true, false},
        {"A's own backup", false, true},
    };
    vlm::program::setBackupDialogHook(restoreFirstRow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(a + "/user");
        fs::copy(snapshot, a + "/user", fs::copy_options::recursive);
        if (c.carried) {
            fs::remove_all(a / archiveFolder);
            fs::copy(b / archiveFolder, a / archiveFolder, fs::copy_options::recursive);
            fs::copy_file(b / indexName, a / indexName, fs::copy_options::overwrite_existing);
        }
        if (!c.withStamps) removeStamps((a / archiveFolder).string());
        ScriptedAsker asker({vlm::kYes});
        LibraryRun run(a, asker);
        ASSERT_TRUE(run.frame());
        ASSERT_EQ(listedBooks(run.results()), ownOfA.books) << "A's own result at the start";
        // The results window stays open over the restore, with A's counts shown.
        run.frame()->OnCommand(vlm::command::kShowSearchResults);
        ASSERT_TRUE(run.results().isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !run.results().Label(kTotalHitsLabel)->caption().empty(); }, 5000));
        run.frame()->OnCommand(vlm::command::kResultBackups);
        const std::vector<AskRequest> asked = asker.asked();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].number, vlm::message::kResultReplacedByBackup);
        if (!c.carried) {
            EXPECT_EQ(asked.size(), 1u) << "A's own backup comes back without a word";
            EXPECT_EQ(listedBooks(run.results()), ownOfA.books);
            continue;
        }
        ASSERT_EQ(asked.size(), 2u) << "one message, not one per hit";
        EXPECT_EQ(asked[1].number, vlm::message::kUserFilesOfOtherData);
        EXPECT_EQ(asked[1].shownName, run.userFile(kResults));
        EXPECT_EQ(run.results().BookList()->GetItemCount(), 0) << "B's hits are not shown against A's books";
        for (const int label : kCountLabels)
            EXPECT_TRUE(QTest::qWaitFor([&] { return run.results().Label(label)->caption().empty(); }, 5000))
                << "the count of A's result that went stays in label " << label << ": "
                << run.results().Label(label)->caption();
        EXPECT_EQ(readFile(run.userFile(kResults)), resultOfB) << "restored, it waits in its files";

        const Searched again = search(run, "the");
        EXPECT_EQ(again.rangeText, ownOfA.rangeText);
        EXPECT_EQ(again.hits, ownOfA.hits);
        EXPECT_EQ(again.books, ownOfA.books) << "A's own search replaces it";
        EXPECT_EQ(asker.asked().size(), 2u);
    }
    vlm::program::setBackupDialogHook(nullptr);
}

}  // namespace
}  // namespace vlm::test
