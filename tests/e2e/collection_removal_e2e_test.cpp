// A removal of the personal collection that was cut short is run again by
// the next start: the program started on a status file whose purge byte is
// set cleans the user's files of the collection's books, deletes the
// collection's own files, clears the byte and ends; the start after it runs
// as usual, without the collection.
#include "app/core/ccrc.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/safe_write.h"
#include "frame/core/removal_files.h"
#include "import/core/install_request.h"
#include "notes/core/note_files.h"
#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "platform/ini_file.h"
#include "platform/message_icons.h"
#include "platform/system_message.h"
#include "program/program.h"
#include "search/core/library_header_values.h"
#include "search/core/library_search.h"
#include "search/core/result_files.h"
#include "search/core/statement_list_file.h"
#include "tests/e2e/wired_program.h"
#include "tests/frame/removal_fixture.h"
#include "tests/support/test_library.h"
#include "tools/builder/library_builder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Library {
    vlm::test::TempFolder folder;
    Ccrc tables;
    vlm::test::RemovalPlaces places;
    vlm::test::Outsiders outside;

    // The sample library, with user files that name its personal books and
    // a status file that asks for the removal.
    Library() {
        vlm::test::buildTestLibrary(folder.path(), "english");
        EXPECT_TRUE(tables.GetFilenames(folder.file("Velmora2.ini")));
        tables.GetAddedFilenames();
        vlm::search::LibrarySearch library;
        std::string error;
        EXPECT_TRUE(library.Open(folder.path(), error)) << error;
        EXPECT_TRUE(library.hasPersonal);
        vlm::builder::BuildOptions options;
        const vlm::builder::BookCorpus corpus = vlm::builder::libraryCorpus(options);
        places.path = [this](int entry) { return tables.FilePath(entry); };
        places.subjectFolder = tables.m_folders.lastsubj;
        places.commentFolder = tables.m_folders.lastcomm;
        places.resultFolder = tables.m_folders.lastsrch;
        places.rangeFolder = tables.m_folders.lastsrchr;
        places.cacheFolder = tables.m_folders.lastsrchw;
        places.mergeVersion = tables.m_strMergeVersion;
        places.libraryBooks = static_cast<std::uint32_t>(corpus.library.size());
        places.allBooks = places.libraryBooks + static_cast<std::uint32_t>(corpus.personal.size());
        places.wordWidth = vlm::search::libraryHeaderValues(library.data).wordWidth;
        // The fixture's library records lie in books 2, 3 and 4.
        EXPECT_GE(places.libraryBooks, 4u);
        outside = vlm::test::writeRemovalFixture(places, folder.path());
        vlm::test::writeFile(status(), std::string("\x01\x00", 2));
    }
    std::string status() const { return tables.FilePath(vlm::entry::kStatus); }

    // A start that runs the removal and ends.
    void startOnce() {
        vlm::ScriptedAsker asker;
        vlm::program::ProgramOptions run;
        run.folder = folder.path();
        run.asker = &asker;
        auto program = vlm::program::BuildProgram(run);
        ASSERT_TRUE(program);
        EXPECT_FALSE(program->Start()) << "the start ends after the removal";
        EXPECT_EQ(program->frame(), nullptr);
        program->End();
        EXPECT_TRUE(asker.asked().empty()) << "asked message " << asker.asked().front().number;
    }
};


TEST(CollectionRemovalEndToEnd, TheStartRunsAnInterruptedRemovalAgain) {
    Library lib;
    const Ccrc& tables = lib.tables;
    const std::string status = lib.status();
    // The user's files carry the modes the user gave them.
    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::group_write | fs::perms::others_read;
    for (int entry : {90, 93, 94, 96, 97}) fs::permissions(tables.FilePath(entry), shared);
    // The statements of the result: the fixture's 15 hits, in a library book
    // and a personal one, are all the second's.
    std::string list = vlm::search::statementListBytes({"other", "word"});
    list.replace(vlm::search::statementCountsOffset(1), 8, vlm::search::statementCountsBytes(15, 2));
    vlm::test::writeFile(tables.FilePath(vlm::entry::kStatementList), list);
    // A write of the journal killed before its rename, in the run cut short.
    const std::string tornJournal = status + ".removal.aB3dE9.tmp";
    vlm::test::writeFile(tornJournal, "books 1");
    lib.startOnce();
    vlm::test::expectOnlyLibraryReferences(lib.places, lib.outside);
    EXPECT_FALSE(fs::exists(tornJournal));
    // What the results window shows: the result's totals and the statement's counts agree.
    const auto statements = vlm::search::parseStatementList(vlm::test::readFile(tables.FilePath(vlm::entry::kStatementList)));
    const auto result = vlm::search::parseResultFile(vlm::test::readFile(tables.FilePath(vlm::entry::kResults)),
                                                     fs::file_size(tables.FilePath(vlm::entry::kHitPositions)));
    ASSERT_TRUE(statements && result && statements->records.size() == 2);
    EXPECT_EQ(statements->records[1].hits, result->header.hits);
    EXPECT_EQ(statements->records[1].books, result->header.books);
    EXPECT_EQ(statements->records[0].hits, 0u);
    for (int entry : {90, 93, 94, 96, 97})
        EXPECT_EQ(fs::status(tables.FilePath(entry)).permissions(), shared) << "the rewritten file " << entry << " keeps its mode";
    EXPECT_EQ(vlm::test::readFile(status), std::string(2, '\0')) << "the purge byte is cleared";
    EXPECT_FALSE(fs::exists(status + ".removal")) << "the finished removal leaves no journal";
    // The removal the user chose is finished whole: the collection's own files go too.
    for (const std::string& p : tables.AddFileTable) EXPECT_FALSE(fs::exists(p)) << p;
    ASSERT_FALSE(tables.AddFileTable.empty());

    // The next start comes up as usual, on the cleaned files.
    const auto cleaned = vlm::test::snapshot(tables.m_folders.lastcomm);
    vlm::ScriptedAsker asker;
    vlm::program::ProgramOptions run;
    run.folder = lib.folder.path();
    run.asker = &asker;
    auto program = vlm::program::BuildProgram(run);
    ASSERT_TRUE(program && program->Start());
    ASSERT_NE(program->frame(), nullptr);
    program->frame()->show();
    QApplication::processEvents();
    EXPECT_EQ(program->app().m_status.purgeFlag, 0);
    EXPECT_EQ(program->app().CollectionPresent, 0);
    program->frame()->close();
    program->End();
    EXPECT_EQ(vlm::test::differingFiles(vlm::test::snapshot(tables.m_folders.lastcomm), cleaned), std::vector<std::string>{});
}

TEST(CollectionRemovalEndToEnd, AStartKilledInTheMiddleOfTheRemovalIsFinishedByTheNext) {
    Library lib;
    // Killed after the live search result was renumbered for the library
    // alone: the next start must not renumber it again.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vlm::setRewriteStepHook([](const char* step) {
            if (std::string(step) == "removal step 6") ::_exit(0);
        });
        lib.startOnce();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the removal ran through instead of being killed";
    EXPECT_EQ(vlm::test::readFile(lib.status())[0], '\x01') << "the purge byte stays set";
    EXPECT_TRUE(fs::exists(lib.status() + ".removal"));

    lib.startOnce();
    vlm::test::expectOnlyLibraryReferences(lib.places, lib.outside);
    for (const std::string& p : lib.tables.AddFileTable) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_EQ(vlm::test::readFile(lib.status()), std::string(2, '\0'));
    EXPECT_FALSE(fs::exists(lib.status() + ".removal"));
}

// A removal that cannot finish while a collection waits to be installed:
// the installation waits for it, so its next run never takes the comments
// made on the newly installed books.
TEST(CollectionRemovalEndToEnd, AnInstallationWaitsForTheRemovalAndTheNewBooksKeepTheirComments) {
    Library lib;
    Ccrc& tables = lib.tables;
    // The replace road's request: the collection copied from a stored folder.
    const std::string stored = lib.folder.path() + "/stored collection/";
    fs::create_directories(stored);
    for (const std::string& f : tables.AddFileTable)
        if (fs::exists(f)) fs::copy_file(f, stored + fs::path(f).filename().string());
    vlm::test::writeFile(lib.status(), std::string(1, '\0') + vlm::import::InstallRequestBytes(stored));
    const std::uint32_t newBook = lib.places.libraryBooks + 1;

    // The disk refuses the first cleaned file of the first start's removal.
    int writes = 0;
    vlm::frame::setWriteFailHook([&writes](const std::string&) { return writes++ == 0; });
    struct HookReset {
        ~HookReset() { vlm::frame::setWriteFailHook(nullptr); }
    } reset;
    const auto startUntilShown = [&lib](const std::function<void(vlm::program::Program&)>& work) {
        for (int start = 0; start < 3; ++start) {
            vlm::ScriptedAsker asker;
            vlm::program::ProgramOptions run;
            run.folder = lib.folder.path();
            run.asker = &asker;
            auto program = vlm::program::BuildProgram(run);
            if (!program) break;
            const bool shown = program->Start() && program->frame();
            if (shown) {
                program->frame()->show();
                QApplication::processEvents();
                work(*program);
                program->frame()->close();
            }
            program->End();
            if (shown) return start;
        }
        return -1;
    };
    const int firstShown = startUntilShown([&](vlm::program::Program& program) {
        Cvlm1App& app = program.app();
        EXPECT_EQ(app.m_status.purgeFlag, 0) << "the collection was installed over an unfinished removal";
        EXPECT_TRUE(app.CollectionPresent);
        std::vector<vlm::notes::Comment> comments;
        ASSERT_TRUE(vlm::notes::loadComments(app.FileServices(), comments));
        for (const vlm::notes::Comment& c : comments) EXPECT_LE(c.book, lib.places.libraryBooks) << c.text;
        comments.push_back({newBook, 0, 0, 5, "on a new book"});
        ASSERT_TRUE(vlm::notes::saveComments(app.FileServices(), comments));
    });
    ASSERT_GE(firstShown, 0) << "the program never came up";
    EXPECT_GE(firstShown, 1) << "the first start installed while its removal was unfinished";

    ASSERT_GE(startUntilShown([&](vlm::program::Program& program) {
                  std::vector<vlm::notes::Comment> comments;
                  ASSERT_TRUE(vlm::notes::loadComments(program.app().FileServices(), comments));
                  bool kept = false;
                  for (const vlm::notes::Comment& c : comments) kept = kept || c.text == "on a new book";
                  EXPECT_TRUE(kept) << "the comment on the new book was stripped";
              }),
              0);
    EXPECT_EQ(vlm::test::readFile(lib.status()).substr(0, 2), std::string(2, '\0'));
}

// A start that is to install a collection whose folder is gone (the add
// road's library moved before its installing start, the ini naming the
// coding folder by its whole path as the wizard writes it; the replace
// road's chosen folder deleted before the restart), or whose folder lost
// the collection's book table, removes and renumbers nothing. It names the
// folder once; the library opens with the collection it had and every user
// file as it was; the request is dropped, so the next start is a plain one.
TEST(CollectionRemovalEndToEnd, AnInstallationWhoseFolderIsGoneChangesNoUserFile) {
    // A start on the library at folder, its frame shown and closed; the questions it asked.
    const auto startOn = [](const std::string& folder, const std::function<void(const Cvlm1App&)>& shown) {
        vlm::ScriptedAsker asker;
        vlm::program::ProgramOptions run;
        run.folder = folder;
        run.asker = &asker;
        auto program = vlm::program::BuildProgram(run);
        EXPECT_TRUE(program && program->Start() && program->frame()) << vlm::test::startFailureReport(folder, asker);
        if (program && program->frame()) {
            program->frame()->show();
            QApplication::processEvents();
            shown(program->app());
            program->frame()->close();
        }
        if (program) program->End();
        return asker.asked();
    };
    enum class Lost { TheFolder, TheBookTable };
    const struct {
        const char* name;
        bool addRoad;
        Lost lost;
    } cases[] = {
        {"the add road, the library moved", true, Lost::TheFolder},
        {"the replace road, the chosen folder deleted", false, Lost::TheFolder},
        {"the add road, the prepared book table deleted", true, Lost::TheBookTable},
        {"the replace road, the chosen folder's book table deleted", false, Lost::TheBookTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool addRoad = c.addRoad, moved = addRoad && c.lost == Lost::TheFolder;
        Library lib;
        const std::string folder = lib.folder.path();
        const Ccrc& tables = lib.tables;
        // A plain start first: what every start does to the user's files is done.
        vlm::test::writeFile(lib.status(), std::string(2, '\0'));
        startOn(folder, [](const Cvlm1App&) {});
        // What the road prepared: a copy of the installed collection.
        const std::string prepared =
            addRoad ? tables.m_folders.pathcoding + "data/" : folder + "/chosen collection/";
        fs::create_directories(prepared);
        for (const std::string& f : tables.AddFileTable)
            if (fs::exists(f)) fs::copy_file(f, prepared + fs::path(f).filename().string());
        if (addRoad) {
            ASSERT_TRUE(vlm::IniFile::writeValue(folder + "/Velmora2.ini", "paths", "pathcoding", tables.m_folders.pathcoding));
            vlm::test::writeFile(lib.status(), std::string("\x00\x01", 2));
        } else {
            vlm::test::writeFile(lib.status(), std::string(1, '\0') + vlm::import::InstallRequestBytes(prepared));
        }
        if (c.lost == Lost::TheBookTable) ASSERT_TRUE(fs::remove(prepared + "add_F1012"));
        else if (!addRoad) fs::remove_all(prepared);
        const std::string at = moved ? folder + "-moved" : folder;
        if (moved) fs::rename(folder, at);
        // The user's notes, results and ranges with their backups, and the
        // collection, where the library now is (not the index of the
        // word-result cache, which a plain start rewrites too; its archives are).
        const auto inAt = [&](const std::string& path) { return at + path.substr(folder.size()); };
        const auto userFiles = [&] {
            std::map<std::string, std::string> files;
            for (const std::string& f : {tables.m_folders.lastsubj, tables.m_folders.lastcomm, tables.m_folders.lastsrch,
                                         tables.m_folders.lastsrchr, tables.m_folders.lastsrchw, tables.m_folders.pathattach})
                files.merge(vlm::test::snapshot(inAt(f)));
            for (const int entry : {vlm::entry::kSubjectTree, vlm::entry::kComments, vlm::entry::kFavorites,
                                    vlm::entry::kResults, vlm::entry::kHitPositions, vlm::entry::kSearchRange,
                                    vlm::entry::kSettings, vlm::entry::kResultBackupIndex,
                                    vlm::entry::kCommentBackupIndex, vlm::entry::kSubjectBackupIndex,
                                    vlm::entry::kRangeBackupIndex})
                if (fs::exists(inAt(tables.FilePath(entry))))
                    files[inAt(tables.FilePath(entry))] = vlm::test::readFile(inAt(tables.FilePath(entry)));
            if (fs::exists(inAt(prepared))) files.merge(vlm::test::snapshot(inAt(prepared)));
            return files;
        };
        const auto before = userFiles();

        for (const int start : {1, 2}) {
            SCOPED_TRACE("start " + std::to_string(start));
            const auto asked = startOn(at, [&](const Cvlm1App& app) {
                EXPECT_EQ(app.CollectionPresent, 1);
                EXPECT_EQ(static_cast<std::uint32_t>(app.g_nAllBooks), lib.places.allBooks) << "the collection it had";
            });
            std::vector<std::string> named;
            for (const vlm::AskRequest& r : asked) {
                if (r.number == vlm::message::kInstallSourceMissing) {
                    named.push_back(r.shownName);
                    EXPECT_EQ(r.iconId, vlm::message_icon::kWarning) << "a warning: nothing was lost";
                }
                EXPECT_NE(r.number, vlm::message::kReferencesOfGoneBooksRemoved);
                EXPECT_NE(r.number, vlm::message::kRemovalJournalDamaged);
            }
            EXPECT_EQ(named, start == 1 ? std::vector<std::string>{prepared} : std::vector<std::string>{});
            // The plain start after it takes away prepared files that are
            // copies of the installed ones (these are): none is the user's.
            const bool preparedLeftAlone = start == 1 || !addRoad || moved;
            auto now = userFiles(), was = before;
            if (!preparedLeftAlone)
                for (auto* files : {&now, &was}) std::erase_if(*files, [&](const auto& f) { return f.first.rfind(prepared, 0) == 0; });
            EXPECT_EQ(vlm::test::differingFiles(now, was), std::vector<std::string>{});
            EXPECT_EQ(vlm::test::readFile(at + "/user/F5022").substr(0, 2), std::string(2, '\0')) << "the request is dropped";
        }
        if (moved) fs::rename(at, folder);
    }
}

// A damaged result or subject tree that the removal meets is kept as it is
// and named once: by its own reader when the program reads it, not by the
// removal as well.
TEST(CollectionRemovalEndToEnd, ADamagedFileTheRemovalKeepsIsNamedOnce) {
    struct Case {
        const char* name;
        int entry;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"hit positions cut", vlm::entry::kHitPositions,
         [](const std::string& path) {
             const std::string bytes = vlm::test::readFile(path);
             vlm::test::writeFile(path, bytes.substr(0, bytes.size() / 2));
         }},
        {"subject tree of 4 GiB", vlm::entry::kSubjectTree,
         [](const std::string& path) { fs::resize_file(path, 4ull << 30); }},
    };
    std::vector<std::string> boxes;
    vlm::setSystemMessageHook([&](const std::string&, const std::string& text) { boxes.push_back(text); });
    struct HookReset {
        ~HookReset() { vlm::setSystemMessageHook({}); }
    } hookReset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library lib;
        const std::string path = lib.tables.FilePath(c.entry);
        c.damage(path);
        const std::uintmax_t size = fs::file_size(path);
        boxes.clear();
        lib.startOnce();
        EXPECT_EQ(boxes, std::vector<std::string>{}) << "the removal named it";
        EXPECT_EQ(fs::file_size(path), size) << "kept as it is";

        boxes.clear();
        vlm::ScriptedAsker asker;
        vlm::program::ProgramOptions run;
        run.folder = lib.folder.path();
        run.asker = &asker;
        auto program = vlm::program::BuildProgram(run);
        ASSERT_TRUE(program && program->Start() && program->frame());
        program->frame()->show();
        QApplication::processEvents();
        program->frame()->close();
        program->End();
        int named = 0;
        for (const std::string& b : boxes) named += b.find(path) != std::string::npos ? 1 : 0;
        for (const vlm::AskRequest& r : asker.asked())
            named += r.shownName == path || r.firstText.find(path) != std::string::npos ? 1 : 0;
        EXPECT_EQ(named, 1) << "the file is named once";
    }
}

}  // namespace
