// The removal of the personal collection's references: what stays, what
// goes, a second run, a run cut short at every step, a disk that refuses
// writes, and files of another version or damaged.
#include "app/core/removal_journal_path.h"
#include "frame/core/collection_removal.h"
#include "frame/core/removal_files.h"
#include "frame/core/removal_journal.h"
#include "app/core/backup_index.h"
#include "app/core/safe_write.h"
#include "app/core/settings_file.h"
#include "search/core/result_cleaning.h"
#include "search/core/result_files.h"
#include "search/core/statement_list_file.h"
#include "tests/frame/earlier_removal_journal.h"
#include "tests/frame/removal_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace vlm::frame;
using vlm::test::readFile;
using vlm::test::writeFile;

// A settings file whose saved book windows show books (1-based) with active
// the active one, followed by layout records.
std::string settingsWithWindows(const std::vector<std::int32_t>& books, std::int32_t active) {
    vlm::SettingsValues values;
    values.g_nMaxOpenBooks = 10;
    for (const std::int32_t book : books) {
        WindowRecord window;
        window.book = book;
        window.firstPos = 100 + book;
        values.g_pSavedWindows.push_back(window);
    }
    values.g_nActiveBook = active;
    return vlm::serialiseSettings(values) + "layout records";
}

struct Reports {
    std::vector<std::string> otherVersion, damaged, notCleaned;
};

class CollectionRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = folder_.path();
        data_ = root_ + "/data/";
        fs::create_directories(data_);
        places_.path = [this](int entry) { return data_ + "F" + std::to_string(entry); };
        places_.subjectFolder = root_ + "/subjects/";
        places_.commentFolder = root_ + "/comments/";
        places_.resultFolder = root_ + "/results/";
        places_.rangeFolder = root_ + "/ranges/";
        places_.cacheFolder = root_ + "/words/";
    }
    void TearDown() override { setWriteFailHook(nullptr); }

    // The fixture's files afresh, with settings that save three book windows.
    void writeFixtureWithWindows() {
        fs::remove_all(root_);
        fs::create_directories(data_);
        vlm::test::writeRemovalFixture(places_, root_);
        writeFile(places_.path(kSettings), settingsWithWindows({3, 11, 12}, 11));
    }

    RemovalSetup setup() const {
        RemovalSetup s;
        s.path = places_.path;
        s.subjectFolder = places_.subjectFolder;
        s.commentFolder = places_.commentFolder;
        s.resultFolder = places_.resultFolder;
        s.rangeFolder = places_.rangeFolder;
        s.cacheFolder = places_.cacheFolder;
        s.journalPath = data_ + "journal";
        s.mergeVersion = places_.mergeVersion;
        s.libraryBooks = places_.libraryBooks;
        s.resultBooks = resultBooks_;
        s.newBooks = places_.libraryBooks;
        s.archiveWordWidth = places_.wordWidth;
        if (bookPlaces_) s.bookPlaces = [this] { return bookPlaces_; };
        s.giveUpInstallation = giveUpInstallation_;
        return s;
    }

    bool run(Reports* reports = nullptr) {
        RemovalServices services;
        // The plain replacement the application does under its write-state bytes.
        services.replaceEntries = [this](const std::vector<std::pair<int, std::string>>& temps) {
            for (const auto& [entry, temp] : temps) {
                if (!renameOver(temp, places_.path(entry))) return false;
                vlm::rewriteStep("removal file renamed");
            }
            return true;
        };
        services.otherVersion = [reports](const std::string& p) {
            if (reports) reports->otherVersion.push_back(p);
        };
        services.damaged = [reports](const vlm::DamagedFile& d) {
            if (reports) reports->damaged.push_back(d.file);
        };
        services.notCleaned = [reports](const std::string& p) {
            if (reports) reports->notCleaned.push_back(p);
        };
        services.goOnWithDamagedJournal = goOnWithDamagedJournal_;
        const bool finished = RemoveCollectionReferences(setup(), services, &report_);
        // The caller clears the purge byte, then drops the finished journal
        // (after an add road, once the installation is done).
        if (finished && !keepFinishedJournal_) vlm::RemoveRemovalJournal(data_ + "journal");
        return finished;
    }

    vlm::test::TempFolder folder_;
    std::string root_, data_;
    vlm::test::RemovalPlaces places_;
    // The count the result files were made with: the collection's books are
    // gone once a removal finished.
    std::uint32_t resultBooks_ = 12;
    // After an add road: the places of the collection's books in the new one.
    std::optional<std::vector<int>> bookPlaces_;
    bool keepFinishedJournal_ = false;
    // The user's answer to a damaged journal; unset: it waits.
    std::function<bool(const std::string&, const std::string&)> goOnWithDamagedJournal_;
    // Set for Remove Personal Collection while an installation waits.
    std::function<void()> giveUpInstallation_;
    RemovalReport report_;
};

TEST_F(CollectionRemoval, LeavesOnlyLibraryReferencesAndASecondRunChangesNothing) {
    const auto outside = vlm::test::writeRemovalFixture(places_, root_);
    Reports reports;
    ASSERT_TRUE(run(&reports));
    EXPECT_TRUE(reports.otherVersion.empty());
    EXPECT_TRUE(reports.damaged.empty());
    EXPECT_TRUE(reports.notCleaned.empty());
    vlm::test::expectOnlyLibraryReferences(places_, outside);

    const auto once = vlm::test::snapshot(root_);
    resultBooks_ = places_.libraryBooks;
    ASSERT_TRUE(run());
    EXPECT_EQ(vlm::test::differingFiles(vlm::test::snapshot(root_), once), std::vector<std::string>{}) << "every cleaned file is left byte for byte";
}

// The library was copied or moved after its backups were made: every index
// still names the old folders. The archives are the ones of those names in
// the series' folders; and each file the removal rewrites keeps the mode the
// user gave it (not the owner-only mode of a new temporary file).
TEST_F(CollectionRemoval, AMovedLibraryIsCleanedByArchiveNameAndRewrittenFilesKeepTheirModes) {
    const auto outside = vlm::test::writeRemovalFixture(places_, root_);
    for (int entry : {kSubjectBackups, kCommentBackups, kResultBackups, kRangeBackups}) {
        vlm::BackupIndex index;
        const std::string bytes = readFile(places_.path(entry));
        ASSERT_EQ(vlm::ParseBackupIndex(bytes, bytes.substr(0, 8), index), vlm::BackupIndexRead::Read) << entry;
        for (auto& e : index.entries)
            if (e.path.find("precious") == std::string::npos)
                e.path = "/the/old/library/user/" + fs::path(e.path).filename().string();
        writeFile(places_.path(entry), vlm::BackupIndexBytes(index));
    }
    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    for (const auto& item : fs::recursive_directory_iterator(root_))
        if (item.is_regular_file()) fs::permissions(item.path(), shared);
    Reports reports;
    ASSERT_TRUE(run(&reports));
    EXPECT_TRUE(reports.damaged.empty()) << reports.damaged.front();
    vlm::test::expectOnlyLibraryReferences(places_, outside);
    for (const std::string& file :
         {places_.path(kSubjectTree), places_.path(kComments), places_.path(kFavorites), places_.path(kResults),
          places_.path(kHitPositions), places_.path(kCommentBackups), places_.subjectFolder + "SUB1.ARS",
          places_.commentFolder + "CMN1.ARS", places_.resultFolder + "SRC1.ARS"})
        EXPECT_EQ(fs::status(file).permissions(), shared) << file;
}

TEST_F(CollectionRemoval, FilesWithLibraryBooksAloneKeepTheirBytes) {
    const std::string nodes = vlm::WriteTreeNodes({{"", 1, 1, "Subject"}, vlm::test::cardNode(3, "card")},
                                                            vlm::kTreeKeyLength);
    const std::string comments = vlm::notes::serializeCommentFile({{2, 1, 3, 4, "comment"}}, "20120404");
    const std::string favorites = vlm::notes::serializeFavoritesFile({{10, 1, "last library book"}});
    writeFile(places_.path(kSubjectTree), nodes);
    writeFile(places_.path(kComments), comments);
    writeFile(places_.path(kFavorites), favorites);
    ASSERT_TRUE(run());
    EXPECT_EQ(readFile(places_.path(kSubjectTree)), nodes);
    EXPECT_EQ(readFile(places_.path(kComments)), comments);
    EXPECT_EQ(readFile(places_.path(kFavorites)), favorites);
}

// A card of a personal book goes with the nodes under it, in the subject
// file and in its archives alike: the kept tree's levels stay whole.
TEST_F(CollectionRemoval, APersonalCardGoesWithTheNodesUnderIt) {
    const int personal = static_cast<int>(places_.libraryBooks) + 1;
    _Memhold personalCard = vlm::test::cardNode(personal, "personal card");
    _Memhold under = vlm::test::cardNode(3, "note under it");
    under.level = 3;
    _Memhold deeper = vlm::test::cardNode(2, "deeper still");
    deeper.level = 4;
    const std::string nodes = vlm::WriteTreeNodes({{"", 1, 1, "Subject"}, personalCard, under, deeper,
                                                   vlm::test::cardNode(2, "library card")},
                                                  vlm::kTreeKeyLength);
    writeFile(places_.path(kSubjectTree), nodes);
    fs::create_directories(places_.subjectFolder);
    const std::string sub = places_.subjectFolder + "SUB1.ARS";
    writeFile(sub, vlm::notes::SubjectBackupArchiveBytes(nodes, {}));
    writeFile(places_.path(kSubjectBackups),
              vlm::BackupIndexBytes({places_.mergeVersion.substr(0, 8), "1", {{"subjects", sub}}}));
    ASSERT_TRUE(run());

    std::string archivedTree, state;
    ASSERT_TRUE(vlm::notes::ParseSubjectBackupArchive(readFile(sub), archivedTree, state));
    for (const std::string& tree : {readFile(places_.path(kSubjectTree)), archivedTree}) {
        std::vector<_Memhold> kept;
        ASSERT_EQ(vlm::ReadTreeNodes(tree, vlm::kTreeKeyLength, kept, "tree"), std::nullopt);
        std::string why;
        EXPECT_TRUE(vlm::TreeNodesConsistent(kept, &why)) << why;
        std::vector<std::string> texts;
        for (const auto& n : kept) texts.push_back(n.text);
        EXPECT_EQ(texts, (std::vector<std::string>{"Subject", "library card"}));
    }
}

// After an add road that took out the collection's first book (11) and kept
// its second (12, now 11): the cards, comments and favourites of the kept
// book follow it in the live files and in their backups, those of the book
// that went are removed and counted, the library's stay, and the settings
// keep their options and reopen the kept book's window at its new number.
// The removal is finished before the installation follows it; run again (a
// start cut short in the installation) it changes nothing.
TEST_F(CollectionRemoval, AfterAnAddRoadTheKeptBooksKeepTheirNotesAtTheirNewNumbers) {
    bookPlaces_ = std::vector<int>{-1, 0};
    keepFinishedJournal_ = true;
    const std::string stamp = places_.mergeVersion.substr(0, 8);
    const std::string nodes = vlm::WriteTreeNodes({{"", 1, 1, "Subject"}, vlm::test::cardNode(3, "library card"),
                                                   vlm::test::cardNode(11, "gone card"), vlm::test::cardNode(12, "kept card")},
                                                  vlm::kTreeKeyLength);
    const std::string state = vlm::WriteTreeState({3, {3}, {0}});
    writeFile(places_.path(kSubjectTree), nodes);
    writeFile(places_.path(kSubjectState), state);
    const std::vector<vlm::notes::Comment> comments = {
        {2, 0, 0, 10, "library comment"}, {11, 0, 0, 20, "gone comment"}, {12, 1, 7, 30, "kept comment"}};
    writeFile(places_.path(kComments), vlm::notes::serializeCommentFile(comments, stamp));
    writeFile(places_.path(kFavorites),
              vlm::notes::serializeFavoritesFile({{4, 50, "library"}, {11, 60, "gone"}, {12, 70, "kept"}}));
    writeFile(places_.path(kSettings), settingsWithWindows({3, 11, 12}, 12));
    for (const std::string& f : {places_.subjectFolder, places_.commentFolder}) fs::create_directories(f);
    const std::string sub = places_.subjectFolder + "SUB1.ARS", cmn = places_.commentFolder + "CMN1.ARS",
                      gone = places_.commentFolder + "CMN2.ARS";
    writeFile(sub, vlm::notes::SubjectBackupArchiveBytes(nodes, state));
    writeFile(places_.path(kSubjectBackups), vlm::BackupIndexBytes({stamp, "1", {{"subjects", sub}}}));
    writeFile(cmn, vlm::notes::serializeCommentFile(comments, stamp));
    writeFile(gone, vlm::notes::serializeCommentFile({comments[1]}, stamp));
    writeFile(places_.path(kCommentBackups), vlm::BackupIndexBytes({stamp, "2", {{"all", cmn}, {"gone", gone}}}));

    Reports reports;
    ASSERT_TRUE(run(&reports));
    EXPECT_TRUE(reports.damaged.empty() && reports.notCleaned.empty() && reports.otherVersion.empty());
    EXPECT_TRUE(report_.keptBooks);
    EXPECT_EQ(report_.dropped, 3u) << "one card, one comment and one favourite of the book that went";

    const auto cards = [](const std::string& tree) {
        std::vector<_Memhold> kept;
        EXPECT_EQ(vlm::ReadTreeNodes(tree, vlm::kTreeKeyLength, kept, "tree"), std::nullopt);
        std::vector<std::pair<int, std::string>> out;
        for (const auto& n : kept) {
            const auto key = vlm::notes::parseCardKey(n.key);
            out.emplace_back(key ? key->book : 0, n.text);
        }
        return out;
    };
    const std::vector<std::pair<int, std::string>> keptCards = {{0, "Subject"}, {3, "library card"}, {11, "kept card"}};
    EXPECT_EQ(cards(readFile(places_.path(kSubjectTree))), keptCards);
    std::string archivedTree, archivedState;
    ASSERT_TRUE(vlm::notes::ParseSubjectBackupArchive(readFile(sub), archivedTree, archivedState));
    EXPECT_EQ(cards(archivedTree), keptCards);
    vlm::TreeState kept;
    ASSERT_EQ(vlm::ReadTreeState(readFile(places_.path(kSubjectState)), kept, "state"), std::nullopt)
        << "the tree's state stays with it";
    EXPECT_EQ(kept.focusedRow, 0) << "no saved row reaches past the three nodes left";
    EXPECT_EQ(kept.expandedRows, std::vector<std::int32_t>{0});

    const auto commentBooks = [](const std::string& bytes) {
        std::vector<std::pair<std::uint32_t, std::string>> out;
        for (const auto& c : vlm::notes::parseCommentFile(bytes).value_or(std::vector<vlm::notes::Comment>{}))
            out.emplace_back(c.book, c.text);
        return out;
    };
    const std::vector<std::pair<std::uint32_t, std::string>> keptComments = {{2, "library comment"}, {11, "kept comment"}};
    EXPECT_EQ(commentBooks(readFile(places_.path(kComments))), keptComments);
    EXPECT_EQ(vlm::notes::parseCommentFile(readFile(places_.path(kComments)))->at(1),
              (vlm::notes::Comment{11, 1, 7, 30, "kept comment"})) << "only the book changes";
    EXPECT_EQ(commentBooks(readFile(cmn)), keptComments);
    EXPECT_FALSE(fs::exists(gone)) << "a backup of the gone book's comments alone goes";
    const auto favorites = vlm::notes::parseFavoritesFile(readFile(places_.path(kFavorites)));
    ASSERT_TRUE(favorites);
    EXPECT_EQ(*favorites, (std::vector<vlm::notes::Favorite>{{4, 50, "library"}, {11, 70, "kept"}}));

    const std::string settings = readFile(places_.path(kSettings));
    vlm::SettingsValues values;
    const vlm::SettingsReadResult read = vlm::parseSettings(settings, values);
    ASSERT_EQ(read.state, vlm::SettingsParse::Complete);
    EXPECT_EQ(values.g_nMaxOpenBooks, 10) << "the options stay";
    std::vector<std::int32_t> windows, firstPositions;
    for (const WindowRecord& w : values.g_pSavedWindows) {
        windows.push_back(w.book);
        firstPositions.push_back(w.firstPos);
    }
    EXPECT_EQ(windows, (std::vector<std::int32_t>{3, 11}));
    EXPECT_EQ(firstPositions, (std::vector<std::int32_t>{103, 112})) << "the kept window keeps its place in the book";
    EXPECT_EQ(values.g_nActiveBook, 11);
    EXPECT_EQ(settings.substr(read.end), "layout records");

    // Run again, as the start after one cut short in the installation runs it.
    const auto once = vlm::test::snapshot(root_);
    report_ = {};
    ASSERT_TRUE(run());
    EXPECT_EQ(vlm::test::differingFiles(vlm::test::snapshot(root_), once), std::vector<std::string>{});
    EXPECT_TRUE(report_.keptBooks);
    EXPECT_EQ(report_.dropped, 3u) << "the count comes from the finished removal";
}

// Cut short at any step, the removal of a collection and the renumbering of
// an add road that swaps the collection's two books end as if they ran
// through: nothing is renumbered twice (which would swap the books back).
TEST_F(CollectionRemoval, ARunCutShortAtAnyStepFinishesAtTheNextRun) {
    for (const bool addRoad : {false, true}) {
        SCOPED_TRACE(addRoad ? "add road" : "removal");
        if (addRoad) bookPlaces_ = std::vector<int>{1, 0};
        const auto writeFiles = [&] {
            vlm::test::writeRemovalFixture(places_, root_);
            if (addRoad) writeFile(places_.path(kSettings), settingsWithWindows({3, 11, 12}, 11));
        };
        // The uninterrupted removal of the same files.
        fs::remove_all(root_);
        fs::create_directories(data_);
        writeFiles();
        ASSERT_TRUE(run());
        const auto expected = vlm::test::snapshot(root_);
        if (addRoad) {
            const auto comments = vlm::notes::parseCommentFile(expected.at(places_.path(kComments)));
            ASSERT_TRUE(comments && comments->size() == 2);
            EXPECT_EQ((*comments)[1].book, 12u) << "the comment followed its book";
        }
        static int stopAt = 0, steps = 0;
        for (int n = 1;; ++n) {
            fs::remove_all(root_);
            fs::create_directories(data_);
            writeFiles();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                stopAt = n;
                steps = 0;
                vlm::setRewriteStepHook([](const char*) {
                    if (++steps == stopAt) ::_exit(0);
                });
                run();
                ::_exit(3);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << "step " << n;
            const bool ranThrough = WEXITSTATUS(status) == 3;
            if (!ranThrough) {
                ASSERT_TRUE(fs::exists(data_ + "journal")) << "a removal cut short at step " << n << " leaves its journal";
                ASSERT_TRUE(run()) << "step " << n;
            }
            EXPECT_EQ(vlm::test::differingFiles(vlm::test::snapshot(root_), expected), std::vector<std::string>{}) << "cut short at step " << n;
            if (ranThrough) break;
            ASSERT_LT(n, 200);
        }
    }
}

// A journal damaged after a run of an add road was cut short (emptied, cut
// in half, a byte changed, its check line gone, grown to 4 GiB) no longer
// says which files the run renumbered. Left for later, the run touches
// nothing, so no note is moved onto another book. Gone on with, its copy
// tells: the removal ends as if never cut short. Without the copy, or with
// the copy damaged alike, the removal ends so only where a check line left
// whole still vouches for the lines (the damage took the other one); where
// nothing does, it waits as if left for later, touching nothing.
TEST_F(CollectionRemoval, ADamagedJournalWaitsOrGoesOnWithWhatItStillVouchesFor) {
    bookPlaces_ = std::vector<int>{1, 0};
    writeFixtureWithWindows();
    ASSERT_TRUE(run());
    const auto expected = vlm::test::snapshot(root_);
    const std::string journal = data_ + "journal", copy = vlm::RemovalJournalCopyPath(journal);
    // How the files end once the user goes on, when the copy does not tell
    // (Unsure: it depends on the line the damage hit).
    enum class Ends { AsIfNeverCut, Waits, Unsure };
    struct Damage {
        const char* name;
        std::function<void(const std::string& path, const std::string& whole)> apply;
        Ends withoutCopy;
    };
    const std::vector<Damage> damages = {
        {"emptied", [](const std::string& path, const std::string&) { writeFile(path, ""); }, Ends::Waits},
        {"cut in half",
         [](const std::string& path, const std::string& whole) { writeFile(path, whole.substr(0, whole.size() / 2)); },
         Ends::Waits},
        {"a byte changed",
         [](const std::string& path, const std::string& whole) {
             std::string changed = whole;
             changed[changed.size() / 2] ^= 0x01;
             writeFile(path, changed);
         },
         Ends::Unsure},
        {"without its check line",
         [](const std::string& path, const std::string& whole) {
             const std::string lines = whole.substr(0, whole.size() - 1);
             writeFile(path, lines.substr(0, lines.rfind('\n') + 1));
         },
         Ends::AsIfNeverCut},
        {"4 GiB", [](const std::string& path, const std::string&) { fs::resize_file(path, 4ull << 30); }, Ends::Waits},
    };
    enum class Copy { Kept, Gone, DamagedAlike };
    // The files, the journal and its copy left out (unread: one may be of 4 GiB).
    const auto filesBesideTheJournal = [&] {
        fs::remove(journal);
        fs::remove(copy);
        return vlm::test::snapshot(root_);
    };
    const auto withoutJournal = [&](std::map<std::string, std::string> files) {
        files.erase(journal);
        files.erase(copy);
        return files;
    };
    static int stopAt = 0, steps = 0;
    int damagedRuns = 0;
    for (int n = 1;; ++n) {
        writeFixtureWithWindows();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            stopAt = n;
            steps = 0;
            vlm::setRewriteStepHook([](const char*) {
                if (++steps == stopAt) ::_exit(0);
            });
            run();
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "step " << n;
        if (WEXITSTATUS(status) == 3) break;
        ASSERT_LT(n, 200);
        if (!fs::exists(journal) || !fs::exists(copy)) continue;
        // A kill between the journal's write and its copy's leaves the copy
        // one write behind, before the file that write noted was replaced.
        const std::string whole = readFile(journal), copyWhole = readFile(copy);
        const auto afterKill = vlm::test::snapshot(root_);
        const auto putBack = [&] {
            fs::remove_all(root_);
            for (const std::string& f : {data_, places_.subjectFolder, places_.commentFolder, places_.resultFolder,
                                         places_.rangeFolder, places_.cacheFolder})
                fs::create_directories(f);
            for (const auto& [path, bytes] : afterKill) {
                fs::create_directories(fs::path(path).parent_path());
                writeFile(path, bytes);
            }
        };
        for (const Damage& d : damages) {
            for (const Copy c : {Copy::Kept, Copy::Gone, Copy::DamagedAlike}) {
                SCOPED_TRACE("cut short at step " + std::to_string(n) + ", the journal " + d.name +
                             (c == Copy::Kept ? "" : c == Copy::Gone ? ", its copy gone" : ", its copy alike"));
                const auto damage = [&] {
                    putBack();
                    d.apply(journal, whole);
                    if (c == Copy::Gone) fs::remove(copy);
                    if (c == Copy::DamagedAlike) d.apply(copy, copyWhole);
                };
                // Left for later: nothing is touched, nothing is named as damaged.
                damage();
                Reports reports;
                report_ = {};
                std::vector<std::string> asked;
                goOnWithDamagedJournal_ = [&asked](const std::string& path, const std::string&) {
                    asked.push_back(path);
                    return false;
                };
                EXPECT_FALSE(run(&reports));
                EXPECT_EQ(asked, std::vector<std::string>{journal}) << "asked once";
                EXPECT_TRUE(reports.damaged.empty());
                EXPECT_TRUE(reports.notCleaned.empty());
                EXPECT_TRUE(report_.waitsForJournal);
                EXPECT_TRUE(report_.keptBooks) << "the settings stay for the run that follows";
                EXPECT_EQ(vlm::test::differingFiles(filesBesideTheJournal(), withoutJournal(afterKill)),
                          std::vector<std::string>{});

                // Gone on with.
                damage();
                report_ = {};
                goOnWithDamagedJournal_ = [](const std::string&, const std::string&) { return true; };
                const bool finished = run(&reports);
                goOnWithDamagedJournal_ = nullptr;
                const Ends ends = c == Copy::Kept ? Ends::AsIfNeverCut : d.withoutCopy;
                if (ends != Ends::Unsure) EXPECT_EQ(finished, ends == Ends::AsIfNeverCut);
                if (finished) {
                    EXPECT_EQ(vlm::test::differingFiles(vlm::test::snapshot(root_), expected), std::vector<std::string>{});
                    EXPECT_FALSE(fs::exists(journal));
                    EXPECT_FALSE(fs::exists(copy));
                } else {
                    EXPECT_TRUE(report_.waitsForJournal);
                    EXPECT_TRUE(reports.notCleaned.empty());
                    EXPECT_EQ(vlm::test::differingFiles(filesBesideTheJournal(), withoutJournal(afterKill)),
                              std::vector<std::string>{})
                        << "no file is renumbered while it is unknown which are done";
                }
                ++damagedRuns;
            }
        }
    }
    EXPECT_GT(damagedRuns, 0);
}

// An add road's removal cut short after the first file it renumbered, then
// its journal and the journal's copy emptied alike, or written as the build
// before wrote them (one check line at the end, files named by their paths).
// Neither tells which files are done. Yes to the journal's question: the
// removal, which renumbers, waits and says why, every file as the cut left
// it, none renumbered twice. A removal that renumbers nothing (a collection
// chosen to replace this one) goes on without knowing: every reference to a
// personal book goes, and the results keep the library's main-text hits,
// which read alike under the counts before and after the run cut short.
// Remove Personal Collection, giving the installation up, does the same
// without asking. A pair whose first check line was changed in place still
// tells: the removal ends as if never cut short.
TEST_F(CollectionRemoval, AJournalThatTellsNothingWaitsUnlessTheRemovalRenumbersNothing) {
    const std::vector<int> swapped{1, 0};
    bookPlaces_ = swapped;
    writeFixtureWithWindows();
    ASSERT_TRUE(run());
    const auto expected = vlm::test::snapshot(root_);
    const std::string journal = data_ + "journal", copy = vlm::RemovalJournalCopyPath(journal);

    fs::remove_all(root_);
    fs::create_directories(data_);
    const auto outside = vlm::test::writeRemovalFixture(places_, root_);
    writeFile(places_.path(kSettings), settingsWithWindows({3, 11, 12}, 11));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vlm::setRewriteStepHook([](const char* step) {
            if (std::string_view(step) == "removal file renamed") ::_exit(0);
        });
        run();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "cut short after the first renumbered file";
    const auto afterCut = vlm::test::snapshot(root_);
    const std::string whole = readFile(journal);
    RemovalJournal cut;
    ASSERT_TRUE(parseJournal(whole, cut));
    ASSERT_FALSE(cut.cleaned.empty());
    std::string firstChanged = whole;
    firstChanged[10] ^= 0x01;
    const auto putBack = [&] {
        fs::remove_all(root_);
        for (const auto& [path, bytes] : afterCut) {
            fs::create_directories(fs::path(path).parent_path());
            writeFile(path, bytes);
        }
    };
    // The files but the journal and its copy.
    const auto besideTheJournal = [&](std::map<std::string, std::string> files) {
        files.erase(journal);
        files.erase(copy);
        return files;
    };

    const struct {
        const char* name;
        std::string bytes;  // of the journal and its copy alike
        bool tells;
    } cases[] = {
        {"emptied", "", false},
        {"in the earlier layout",
         vlm::test::earlierJournalLayout(
             cut, vlm::test::renumberedFileNames(places_.path, places_.subjectFolder, places_.commentFolder), places_.path),
         false},
        {"its first check line changed", firstChanged, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("the journal ") + c.name);
        const auto damage = [&] {
            putBack();
            writeFile(journal, c.bytes);
            writeFile(copy, c.bytes);
        };
        int asked = 0;
        goOnWithDamagedJournal_ = [&asked](const std::string&, const std::string&) { return ++asked > 0; };

        // The add road's removal.
        damage();
        bookPlaces_ = swapped;
        report_ = {};
        Reports reports;
        const bool finished = run(&reports);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(finished, c.tells);
        EXPECT_EQ(report_.journalTellsNothing, !c.tells);
        if (c.tells) {
            EXPECT_EQ(vlm::test::differingFiles(vlm::test::snapshot(root_), expected), std::vector<std::string>{});
            continue;
        }
        EXPECT_TRUE(report_.waitsForJournal);
        EXPECT_TRUE(reports.notCleaned.empty());
        EXPECT_EQ(vlm::test::differingFiles(besideTheJournal(vlm::test::snapshot(root_)), besideTheJournal(afterCut)),
                  std::vector<std::string>{})
            << "no file is renumbered while it is unknown which are done";

        // A removal that renumbers nothing, after Yes; Remove Personal
        // Collection, giving the installation up, without a question.
        for (const bool givesUp : {false, true}) {
            SCOPED_TRACE(givesUp ? "the installation given up" : "a removal that renumbers nothing");
            damage();
            bookPlaces_.reset();
            asked = 0;
            int givenUp = 0;
            if (givesUp)
                giveUpInstallation_ = [&] {
                    RemovalJournal begun;
                    EXPECT_TRUE(parseJournal(readFile(journal), begun)) << "its own journal comes first";
                    EXPECT_EQ(begun.oldBooks, kResultBooksUnknown);
                    ++givenUp;
                };
            report_ = {};
            EXPECT_TRUE(run());
            giveUpInstallation_ = nullptr;
            EXPECT_EQ(asked, givesUp ? 0 : 1);
            EXPECT_EQ(givenUp, givesUp ? 1 : 0);
            EXPECT_FALSE(report_.keptBooks) << "the settings go, as after any removal that renumbers nothing";
            vlm::test::expectOnlyLibraryReferences(places_, outside, vlm::test::KeptHits::MainText);
        }
    }
    goOnWithDamagedJournal_ = nullptr;
}

// A damaged journal gone on with: a salvaged rename onto a file the removal
// does not rename itself is not made; the renames the removal makes itself
// still are. Every file ends as after a whole run.
TEST_F(CollectionRemoval, ASalvagedRenameOntoAFileTheRemovalDoesNotRenameIsDropped) {
    writeFixtureWithWindows();
    ASSERT_TRUE(run());
    const auto expected = vlm::test::snapshot(root_);

    writeFixtureWithWindows();
    const std::string results = places_.path(kResults), comments = places_.path(kComments);
    // Named as the removal names its temporaries.
    const std::string foreign = data_ + "rmAbC123.tmp";
    writeFile(foreign, "not the comments");
    // The results' line says the group's renames had begun (the file holds
    // the bytes it names).
    RemovalJournal salvaged;
    salvaged.oldBooks = resultBooks_;
    salvaged.newBooks = places_.libraryBooks;
    salvaged.cleaned = {std::string(64, 'a')};
    salvaged.pending = {{fingerprint(readFile(results)), "rmZzZ999.tmp", kResults},
                        {fingerprint("not the comments"), "rmAbC123.tmp", kComments}};
    // Its last check line gone: the journal is damaged, its first still checks its lines.
    const std::string bytes = journalBytes(salvaged), lines = bytes.substr(0, bytes.size() - 1);
    const std::string journal = data_ + "journal";
    writeFile(journal, lines.substr(0, lines.rfind('\n') + 1));
    goOnWithDamagedJournal_ = [](const std::string&, const std::string&) { return true; };
    ASSERT_TRUE(run());
    goOnWithDamagedJournal_ = nullptr;
    EXPECT_NE(readFile(comments), "not the comments");
    EXPECT_FALSE(fs::exists(foreign)) << "a stray temporary goes";
    EXPECT_EQ(vlm::test::differingFiles(vlm::test::snapshot(root_), expected), std::vector<std::string>{});
}

// The statement list beside the search result is counted again for the hits
// that stayed: the results window shows one set of numbers.
TEST_F(CollectionRemoval, TheStatementsThatLostHitsAreCountedAgain) {
    vlm::test::writeRemovalFixture(places_, root_);
    // The fixture's hits are all of the second statement: 15 in book 3 and the first personal book.
    std::string list = vlm::search::statementListBytes({"other ", "word "});
    list.replace(vlm::search::statementCountsOffset(0), 8, vlm::search::statementCountsBytes(4, 3));
    list.replace(vlm::search::statementCountsOffset(1), 8, vlm::search::statementCountsBytes(15, 2));
    writeFile(places_.path(kStatementList), list);
    ASSERT_TRUE(run());
    const auto statements = vlm::search::parseStatementList(readFile(places_.path(kStatementList)));
    ASSERT_TRUE(statements && statements->records.size() == 2);
    const std::string results = readFile(places_.path(kResults));
    const auto kept = vlm::search::parseResultFile(results, readFile(places_.path(kHitPositions)).size());
    ASSERT_TRUE(kept);
    EXPECT_EQ(statements->records[1].hits, kept->header.hits);
    EXPECT_EQ(statements->records[1].books, kept->header.books);
    EXPECT_EQ(statements->records[1].books, 1u) << "book 3 alone";
    EXPECT_EQ(statements->records[0].hits, 4u) << "a statement that lost nothing keeps its counts";
    EXPECT_EQ(statements->records[0].books, 3u);
    EXPECT_EQ(statements->texts, (std::vector<std::string>{"other ", "word "}));
}

TEST_F(CollectionRemoval, AFailingWriteDeletesAndChangesNothing) {
    vlm::test::writeRemovalFixture(places_, root_);
    fs::remove(places_.path(kSearchRange));
    const auto before = vlm::test::snapshot(root_);
    // The journal is the first write: nothing at all is touched.
    setWriteFailHook([](const std::string&) { return true; });
    Reports reports;
    EXPECT_FALSE(run(&reports));
    EXPECT_EQ(vlm::test::differingFiles(vlm::test::snapshot(root_), before), std::vector<std::string>{});
    ASSERT_EQ(reports.notCleaned.size(), 1u);

    // Only the cleaned copies fail: every file stays, the deletions of files
    // that need no cleaning go on, and the removal stays unfinished.
    // Told by the file's name: the folders above it may hold any word.
    setWriteFailHook([](const std::string& path) { return fs::path(path).filename().string().rfind("journal", 0) != 0; });
    reports = {};
    EXPECT_FALSE(run(&reports));
    for (int entry : {kSubjectTree, kComments, kFavorites, kResults, kHitPositions, kSubjectBackups,
                      kCommentBackups, kResultBackups})
        EXPECT_EQ(readFile(places_.path(entry)), before.at(places_.path(entry))) << entry;
    for (const char* archive : {"/subjects/SUB1.ARS", "/comments/CMN1.ARS", "/results/SRC1.ARS"})
        EXPECT_EQ(readFile(root_ + archive), before.at(root_ + archive)) << archive;
    EXPECT_FALSE(reports.notCleaned.empty());
    for (const auto& item : fs::recursive_directory_iterator(root_))
        EXPECT_NE(item.path().extension(), ".tmp") << item.path() << " was left behind";

    // Once the disk takes writes again, the next run finishes as if nothing happened.
    setWriteFailHook(nullptr);
    vlm::test::Outsiders outside{root_ + "/precious range", root_ + "/precious result"};
    ASSERT_TRUE(run());
    vlm::test::expectOnlyLibraryReferences(places_, outside);
}

// The result, its hit positions and its statement list are replaced
// together; the one whose cleaned copy the disk refuses is the one named,
// and all three stay as they were.
TEST_F(CollectionRemoval, TheResultFileTheDiskRefusesIsTheOneNamed) {
    // Each of the three in a folder of its own, so the disk can refuse one.
    const std::map<int, std::string> own = {{kStatementList, root_ + "/statements/"},
                                            {kResults, root_ + "/result/"},
                                            {kHitPositions, root_ + "/positions/"}};
    for (const auto& [entry, folder] : own) fs::create_directories(folder);
    places_.path = [this, own](int entry) {
        const auto it = own.find(entry);
        return (it == own.end() ? data_ : it->second) + "F" + std::to_string(entry);
    };
    vlm::test::writeRemovalFixture(places_, root_);
    // The fixture's hits are all of the second statement, so the list is counted again.
    std::string list = vlm::search::statementListBytes({"other ", "word "});
    list.replace(vlm::search::statementCountsOffset(1), 8, vlm::search::statementCountsBytes(15, 2));
    writeFile(places_.path(kStatementList), list);
    const auto before = vlm::test::snapshot(root_);

    for (const int refused : {kResults, kHitPositions, kStatementList}) {
        SCOPED_TRACE("the disk refuses " + places_.path(refused));
        const std::string folder = own.at(refused);
        setWriteFailHook([folder](const std::string& path) { return path.rfind(folder, 0) == 0; });
        Reports reports;
        EXPECT_FALSE(run(&reports));
        EXPECT_EQ(reports.notCleaned, std::vector<std::string>{places_.path(refused)});
        for (const auto& [entry, unused] : own)
            EXPECT_EQ(readFile(places_.path(entry)), before.at(places_.path(entry))) << entry;
    }
}

TEST_F(CollectionRemoval, FilesOfAnotherVersionOrDamagedAreReportedAndKept) {
    const std::vector<vlm::notes::Comment> personal = {{11, 0, 0, 1, "personal"}};
    struct Case {
        const char* name;
        int entry;
        std::string bytes;
        bool otherVersion;
    };
    const std::vector<Case> cases = {
        {"comment file of another version", kComments, vlm::notes::serializeCommentFile(personal, "20090101"), true},
        {"comment index of another version", kCommentBackups, vlm::BackupIndexBytes({"20090101", "1", {}}), true},
        {"subject file with a count past its end", kSubjectTree, vlm::test::u32le(1000), false},
        {"favourites with a title past the end", kFavorites, vlm::test::u32le(1) + vlm::test::u32le(11) +
                                                                  vlm::test::u32le(0) + vlm::test::u32le(99), false},
        {"result with positions past the hit file", kResults, vlm::test::resultFiles(10, 12).first, false},
        {"short result index", kResultBackups, std::string(100, 'x'), false},
    };
    for (const Case& c : cases) {
        fs::remove_all(data_);
        fs::create_directories(data_);
        writeFile(places_.path(c.entry), c.bytes);
        Reports reports;
        EXPECT_TRUE(run(&reports)) << c.name;
        EXPECT_EQ(readFile(places_.path(c.entry)), c.bytes) << c.name;
        EXPECT_EQ(reports.otherVersion.size(), c.otherVersion ? 1u : 0u) << c.name;
        EXPECT_EQ(reports.damaged.size(), c.otherVersion ? 0u : 1u) << c.name;
    }
}

TEST_F(CollectionRemoval, FoldersWhereFilesAreExpectedAreReportedAndKept) {
    fs::create_directories(places_.path(kSubjectTree));
    const std::string folderInSeries = places_.subjectFolder + "SUB1.ARS";
    fs::create_directories(folderInSeries);
    writeFile(places_.path(kSubjectBackups), vlm::BackupIndexBytes({"20120404", "1", {{"a folder", folderInSeries}}}));
    const std::string folderInCache = places_.cacheFolder + "SRW1.ARS";
    fs::create_directories(folderInCache);
    vlm::test::writeArchiveIndex114(places_, {folderInCache});
    Reports reports;
    EXPECT_TRUE(run(&reports)) << "nothing here can change by waiting";
    EXPECT_EQ(reports.damaged, (std::vector<std::string>{places_.path(kSubjectTree), folderInSeries}));
    EXPECT_TRUE(fs::is_directory(places_.path(kSubjectTree)));
    EXPECT_TRUE(fs::is_directory(folderInSeries));
    EXPECT_TRUE(fs::is_directory(folderInCache));
}

TEST_F(CollectionRemoval, AnArchiveOutsideItsSeriesFolderIsLeftAlone) {
    // A comment archive of personal comments alone would be deleted in its folder.
    const std::string elsewhere = root_ + "/CMN1.ARS";
    const std::string bytes = vlm::notes::serializeCommentFile({{11, 0, 0, 1, "personal"}}, "20120404");
    writeFile(elsewhere, bytes);
    const std::string index = vlm::BackupIndexBytes({"20120404", "1", {{"elsewhere", elsewhere}}});
    writeFile(places_.path(kCommentBackups), index);
    Reports reports;
    EXPECT_TRUE(run(&reports));
    EXPECT_EQ(readFile(elsewhere), bytes);
    EXPECT_EQ(readFile(places_.path(kCommentBackups)), index);
    EXPECT_EQ(reports.damaged, std::vector<std::string>{elsewhere});
}

TEST(ResultCleaning, UnitsAreReadWithTheOldCountAndWrittenWithTheNew) {
    // Library of 10 books, 2 personal ones: N = 12; afterwards the library
    // alone (10) or with a new collection of 5 books (15).
    struct Case {
        std::uint32_t unit, newBooks;
        std::optional<std::uint32_t> kept;
    };
    const std::vector<Case> cases = {
        {1, 10, 1},   {10, 10, 10}, {11, 10, {}}, {12, 10, {}},  // main texts
        {13, 10, 11}, {22, 10, 20}, {23, 10, {}}, {24, 10, {}},  // footnotes
        {25, 10, 21}, {34, 10, 30}, {35, 10, {}}, {36, 10, {}},  // commentaries
        {37, 10, {}}, {0, 10, {}},  {0xffffffff, 10, {}},
        {10, 15, 10}, {13, 15, 16}, {34, 15, 40}, {23, 15, {}},  // a new collection follows
    };
    for (const Case& c : cases) {
        const std::string results = vlm::search::resultHeaderBytes({}) +
                                    vlm::search::hitRecordBytes({{c.unit, 1, 1, 1, 0}});
        vlm::search::CleanedResult out;
        ASSERT_EQ(vlm::search::cleanResultFiles(results, vlm::test::u32le(7), 12, 10, c.newBooks, out),
                  vlm::search::ResultCleaning::Cleaned);
        if (!c.kept) {
            EXPECT_EQ(out.keptRecords, 0u) << c.unit;
            continue;
        }
        const auto parsed = vlm::search::parseResultFile(out.results, out.positions.size());
        ASSERT_TRUE(parsed && parsed->records.size() == 1) << c.unit;
        EXPECT_EQ(parsed->records[0].unit, *c.kept) << c.unit << " for " << c.newBooks;
        EXPECT_EQ(out.positions, vlm::test::u32le(7));
    }
}

}  // namespace
