// A user folder carried into another library: its search range and last
// search result were made from the first library's data. The other library
// starts with one message naming them, shows no hits of the first library
// against its own books, searches the whole of itself, and after its own
// search and a restart shows its own result without a word.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/wired_program.h"
#include "tools/builder/book_source.h"
#include "tools/builder/library_builder.h"

#include <QElapsedTimer>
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
constexpr int kSearchRange = 92, kResults = 96;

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
    bool posted = false;
    frame->m_onSearchResult = [&](int rebuild) {
        posted = true;
        return frame->LoadSearchResult(rebuild);
    };
    QTimer::singleShot(0, [&] {
        CSearch* dialog = frame->search()->Dialog();
        out.rangeText = dialog->m_strRange;
        dialog->OnClearList();
        dialog->AddStatement(word, 1);
        dialog->OnSearch();
    });
    frame->OnCommand(vlm::command::kSearch);
    QElapsedTimer timer;
    timer.start();
    while (!posted && timer.elapsed() < 60000) QTest::qWait(5);
    EXPECT_TRUE(posted) << "the result is posted";
    frame->m_onSearchResult = {};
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

}  // namespace
}  // namespace vlm::test
