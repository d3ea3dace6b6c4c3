// The search worker over a small library written here: a whole run, a stop
// and a close asked for in the middle, an empty list; the worker's calls to
// the application (messages, write-state bytes, backups) run on the GUI
// thread, and nothing it does makes Qt warn about threads.
#include "platform/le_bytes.h"
#include "controls/ui/prog.h"
#include "search/core/library_search.h"
#include "search/core/result_files.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_worker.h"
#include "tests/app/library_fixture.h"
#include "tests/controls/kit_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <filesystem>
#include <mutex>

namespace vlm::test {
namespace {

using builder::BookCorpus;
using builder::CorpusBook;

// Builds a book whose only part is its main text, on one page that starts at offset 0; field 1
// holds the title and fields 3, 5 and 6 are set to "0".
CorpusBook book(const std::string& title, const std::string& main) {
    CorpusBook b;
    b.fields[1] = title;
    b.fields[3] = "0";
    b.fields[5] = "0";
    b.fields[6] = "0";
    b.parts[builder::kMainText] = main;
    b.pages = {{"1", 0}};
    return b;
}

// Counts the tests rely on: "ab" occurs 2 + 1 + 2 = 5 times in 3 books, "cd" 1 + 2 = 3 times in 2
// books, and "ab cd" once in "One" and once in "Two", so 2 hits in 2 books.
BookCorpus corpus() {
    BookCorpus c;
    c.library = {book("One", "ab cd ab ef"), book("Two", "cd ab cd gh")};
    c.personal = {book("Mine", "ab ab ef")};
    return c;
}

// Warnings Qt prints about objects used from the wrong thread (a widget
// touched off the GUI thread, a timer started there).
std::mutex g_warningsMutex;
// Filled by recordWarning, which may run on the worker's thread, so every push is made under
// g_warningsMutex; SetUp clears it and TearDown expects it to be empty.
std::vector<std::string> g_warnings;
// Debug and info messages are ignored. Other messages are kept if they are raised off the GUI
// thread, and on the GUI thread only if their text mentions "thread".
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    // Warnings from the worker's thread, or about threads from anywhere.
    const bool offGui = QThread::currentThread() != QCoreApplication::instance()->thread();
    if (!offGui && !text.contains(QLatin1String("thread"), Qt::CaseInsensitive)) return;
    std::lock_guard lock(g_warningsMutex);
    g_warnings.push_back(text.toStdString());
}

// The kit and the built library are made once in SetUpTestSuite and shared by every test, so each
// run overwrites the files of the one before. Each test gets a fresh owner widget, progress
// window, worker and recorders.
class SearchWorkerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kit = new KitLibrary("english");
        lib = new LibraryFolder;
    }
    static void TearDownTestSuite() {
        delete lib;
        delete kit;
    }
    void SetUp() override {
        g_warnings.clear();
        // The handler is installed before the worker is built, so warnings raised while it is
        // constructed are caught too; TearDown restores the previous handler.
        previousHandler = qInstallMessageHandler(recordWarning);
        owner = std::make_unique<QWidget>();
        // The progress window is given the same search-state flag that the worker's library words
        // hold, so a stop or close set on that flag reaches both.
        prog = new CProg(owner.get(), &lib->library.words.m_nSearchState);
        worker = std::make_unique<search::CSearchWorker>(lib->library.words, prog);
        // The state is recorded at the moment of the signal, so the close test can check that the
        // worker was already idle before it asked the frame to close.
        QObject::connect(worker.get(), &search::CSearchWorker::closeRequested, [this] {
            events.push_back("close");
            stateAtClose = lib->library.words.m_nSearchState.load();
        });
        QObject::connect(worker.get(), &search::CSearchWorker::searchEnded, [this] {
            events.push_back("result");
        });
    }
    void TearDown() override {
        // The worker is destroyed before the owner widget, which is the parent of the progress
        // window the worker was handed.
        worker.reset();
        owner.reset();
        qInstallMessageHandler(previousHandler);
        // The streamed front() is evaluated only when the expectation fails, that is, only when
        // the list is not empty.
        EXPECT_TRUE(g_warnings.empty()) << g_warnings.front();
    }

    // Members are built in declaration order: c before built, which takes &c, and built before
    // library, which opens built's folder. A failed Open throws, so the whole suite fails in
    // SetUpTestSuite.
    struct LibraryFolder {
        BookCorpus c = corpus();
        LoadedLibrary built{&c};
        search::LibrarySearch library;
        LibraryFolder() {
            std::string error;
            if (!library.Open(built.folder.path(), error)) throw std::runtime_error(error);
            search::LibrarySearchOptions options;
            options.archiveLimitMB = 0;
            library.Prepare(library.WholeLibrary(), options);
        }
    };

    // The setup the frame would give; onStatement(n) runs as statement n (1-based) starts.
    search::SearchWorkerSetup setup(std::function<void(int)> onStatement = {}) {
        // Each callback ANDs allOnGui with a thread check, so a single call made off the GUI
        // thread leaves it false for the rest of the test.
        search::SearchWorkerSetup s;
        s.statements = lib->library.setup;
        s.files = lib->library.files();
        const auto onGui = [] { return QThread::currentThread() == QCoreApplication::instance()->thread(); };
        s.setWriteStates = [this, onGui](const std::vector<int>& entries, bool writing) {
            allOnGui = allOnGui && onGui();
            for (int entry : entries) writeStates.push_back((writing ? "+" : "-") + std::to_string(entry));
        };
        s.showMessage = [this, onGui](int message) {
            allOnGui = allOnGui && onGui();
            messages.push_back(message);
        };
        s.backupResult = [this, onGui] {
            allOnGui = allOnGui && onGui();
            ++backups;
        };
        // A lambda that is not mutable cannot change a captured int, but it can change the int a
        // captured shared_ptr points to. The count also stays shared when the std::function is
        // copied.
        auto statement = std::make_shared<int>(0);
        s.uiString = [statement, onStatement](int n) {
            // UI string 140 starts the status line of each statement.
            if (n == 140 && onStatement) onStatement(++*statement);
            return std::string("s") + std::to_string(n);
        };
        return s;
    }

    // Writes the list to the ".tmp" file the worker reads, then pumps the event loop in 10 ms
    // slices until an event starting with "result" appears or 20 s pass. Pumping is needed because
    // the worker's signals and calls are handled on this thread. On a timeout the asserts that
    // follow fail.
    void run(const std::vector<std::string>& statements, std::function<void(int)> onStatement = {}) {
        writeFile(lib->library.files().statements + ".tmp", search::statementListBytes(statements));
        ASSERT_TRUE(worker->Start(setup(std::move(onStatement))));
        QElapsedTimer timer;
        timer.start();
        while (std::find_if(events.begin(), events.end(), [](auto& e) { return e.rfind("result", 0) == 0; }) ==
                   events.end() &&
               timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(worker->Running());
        ASSERT_EQ(lib->library.words.m_nSearchState.load(), search::kSearchIdle);
    }

    // Entry 95 is the statement list with its counts; entry 96 is the result file, whose header
    // total is read at byte 8.
    std::string entry(int n) { return readFile(lib->library.tables.FilePath(n)); }
    std::vector<search::StatementRec> counts() { return search::parseStatementList(entry(95))->records; }

    static inline KitLibrary* kit = nullptr;
    static inline LibraryFolder* lib = nullptr;
    QtMessageHandler previousHandler = nullptr;
    std::unique_ptr<QWidget> owner;
    CProg* prog = nullptr;
    std::unique_ptr<search::CSearchWorker> worker;
    std::vector<std::string> events, writeStates;
    std::vector<int> messages;
    int backups = 0;
    bool allOnGui = true;
    // 99 is a value the search state is not expected to take, so a close that never came does not
    // compare equal to kSearchIdle.
    std::uint32_t stateAtClose = 99;
};

TEST_F(SearchWorkerTest, ThreeStatementsCompleteAndPostTheResult) {
    run({"ab", "cd", "ab cd"});
    EXPECT_EQ(events, (std::vector<std::string>{"result"}));
    EXPECT_EQ(worker->LastOutcome().end, search::SearchRunOutcome::End::Completed);
    const auto c = counts();
    ASSERT_EQ(c.size(), 3u);
    // "ab" 5 hits in 3 books, "cd" 3 in 2, "ab cd" 2 in 2.
    EXPECT_EQ((std::vector<std::uint32_t>{c[0].hits, c[1].hits, c[2].hits}), (std::vector<std::uint32_t>{5, 3, 2}));
    EXPECT_EQ((std::vector<std::uint32_t>{c[0].books, c[1].books, c[2].books}), (std::vector<std::uint32_t>{3, 2, 2}));
    const std::string results = entry(96);
    ASSERT_GE(results.size(), 16u);
    // 5 + 3 + 2 = 10 hits in all.
    EXPECT_EQ(vlm::LeReader(results, 8).u32(), c[0].hits + c[1].hits + c[2].hits) << "the header total is their sum";
    // Entries 95, 96 and 97 are marked as being written before the run and cleared afterwards, in
    // the same order.
    EXPECT_EQ(writeStates, (std::vector<std::string>{"+95", "+96", "+97", "-95", "-96", "-97"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(backups, 1);
    EXPECT_TRUE(allOnGui) << "messages, write-state bytes and backups run on the GUI thread";
    // One more pass of the event loop runs whatever was still queued when searchEnded arrived,
    // before visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(prog->isVisible()) << "the progress window closes at the end";
}

TEST_F(SearchWorkerTest, StopInTheSecondStatementKeepsTheFirstCounted) {
    search::SearchStateFlag& state = lib->library.words.m_nSearchState;
    // onStatement runs as the second statement's status line begins, so the flag changes exactly
    // as if Stop were pressed at that point.
    run({"ab", "cd", "ef"}, [&](int n) {
        if (n == 2) state = search::kSearchStop;  // the Stop button
    });
    EXPECT_EQ(worker->LastOutcome().end, search::SearchRunOutcome::End::Stopped);
    const auto c = counts();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].hits, 5u);
    EXPECT_EQ(c[1].hits, 0u);
    EXPECT_EQ(c[2].hits, 0u);
    EXPECT_TRUE(entry(96).empty());
    EXPECT_TRUE(entry(97).empty());
    EXPECT_EQ(messages, (std::vector<int>{10}));
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"result"})) << "a stopped run still posts its (empty) result";
    EXPECT_TRUE(allOnGui);
}

TEST_F(SearchWorkerTest, CloseAskedForClosesAfterTheWorkerWithFilesWhole) {
    search::SearchStateFlag& state = lib->library.words.m_nSearchState;
    // The close is asked for at the same point as the stop, but the worker stays silent: "close"
    // is posted before "result", and no message is shown.
    run({"ab", "cd", "ef"}, [&](int n) {
        if (n == 2) state = search::kSearchClose;  // the frame's close while running
    });
    EXPECT_EQ(events, (std::vector<std::string>{"close", "result"}));
    EXPECT_EQ(stateAtClose, search::kSearchIdle) << "the frame then closes normally";
    EXPECT_TRUE(messages.empty()) << "no modal message holds the close";
    ASSERT_TRUE(search::parseStatementList(entry(95))) << "entry 95 is whole";
    EXPECT_TRUE(entry(96).empty());
    EXPECT_EQ(writeStates.back(), "-97") << "every write-state byte is cleared again";
}

TEST_F(SearchWorkerTest, AnEmptyListEndsWithMessage9) {
    run({});
    EXPECT_EQ(worker->LastOutcome().end, search::SearchRunOutcome::End::Completed);
    EXPECT_EQ(messages, (std::vector<int>{9}));
    EXPECT_EQ(backups, 0) << "a result without hits is not copied to the backup folder";
    // Four bytes is the bare statement count of 0; no table and no texts follow.
    EXPECT_EQ(entry(95).size(), 4u);
    EXPECT_TRUE(allOnGui);
}

}  // namespace
}  // namespace vlm::test
