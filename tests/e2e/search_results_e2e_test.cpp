// The search-results window in the wired program: a word of the sample Quran
// searched by the engine, the result shown, a hit opened with its mark, Space
// walking the hits into the next book; the result commands Backup, Delete
// Result and export; a damaged result.
#include "app/core/path_in_text.h"
#include "app/core/command_numbers.h"
#include "platform/le_bytes.h"
#include "app/core/message_numbers.h"
#include "app/core/library_data_stamp.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/printing_list_dialogs.h"
#include "controls/ui/sel_edit.h"
#include "platform/checked_format.h"
#include "reader/core/view_styles.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/core/library_search.h"
#include "search/core/result_backup.h"
#include "search/core/statement_list_file.h"
#include "search/ui/splitter_bar.h"
#include "search/ui/srch_win.h"
#include "search/ui/sr_to_txt.h"
#include "notes/core/range_text.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tools/builder/code_page.h"
#include "search/ui/search_session.h"
#include "controls/ui/backup_dialog.h"
#include "program/backup_wiring.h"
#include "search/core/result_backup_series.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QKeyEvent>
#include <QSpinBox>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

using namespace vlm::command;

using vlm::test::screenshotFolder;

namespace {

using vlm::test::WiredProgram;
using vlm::test::readFile;
using vlm::test::writeFile;
using vlm::appendU32;

std::string cp1256(const std::string& utf8) { return *vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8); }

// The engine's run over the whole library, as the search worker makes it.
void searchLibrary(const std::string& folder, const std::vector<std::string>& statements) {
    vlm::search::LibrarySearch library;
    std::string error;
    ASSERT_TRUE(library.Open(folder, error)) << error;
    writeFile(library.files().statements + ".tmp", vlm::search::statementListBytes(statements));
    vlm::search::LibrarySearchOptions options;
    options.words = {true, true};
    options.archiveLimitMB = 0;
    library.Prepare(library.WholeLibrary(), options);
    ASSERT_EQ(library.Run().end, vlm::search::SearchRunOutcome::End::Completed);
}

// A hand-made result: the records over units with their positions, and the statements.
void writeResult(WiredProgram& p, const std::vector<vlm::search::SearchHitRec>& records,
                 const std::vector<std::uint32_t>& positions, const std::vector<std::string>& statements) {
    vlm::search::SearchResultHeader header;
    for (const auto& r : records) header.hits += r.hits;
    header.elapsedSeconds = 1.5f;
    writeFile(p.userFile(96), vlm::search::resultHeaderBytes(header) + vlm::search::hitRecordBytes(records));
    std::string bytes;
    for (const auto v : positions) appendU32(bytes, v);
    writeFile(p.userFile(97), bytes);
    writeFile(p.userFile(95), vlm::search::statementListBytes(statements));
}

std::vector<int> listedBooks(CSrchWin& w) {
    std::vector<int> books;
    for (int r = 0; r < w.BookList()->GetItemCount(); ++r) books.push_back(std::stoi(w.BookList()->GetItemText(r, 3)));
    return books;
}

CStudy* viewOfCurrentHit(WiredProgram& p) {
    CSplitfrm* f = p.frame()->ActiveBookFrame();
    return f ? f->View(p.frame()->search()->Results()->m_nCurPart) : nullptr;
}

TEST(SearchResultsEndToEnd, AQuranWordIsListedOpenedMarkedAndWalkedWithSpace) {
    for (const char* language : {"english", "arabic"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        searchLibrary(p.folder.path(), {cp1256("الرحمن")});
        ASSERT_TRUE(p.frame()->LoadSearchResult(0)) << language;
        CSrchWin& w = *p.frame()->search()->Results();
        EXPECT_TRUE(w.isVisible());
        // The surahs with hits, in book order, with their titles.
        const std::vector<int> books = listedBooks(w);
        ASSERT_GE(books.size(), 2u) << language;
        EXPECT_TRUE(std::is_sorted(books.begin(), books.end()));
        EXPECT_FALSE(w.BookList()->GetItemText(0, 2).empty());
        EXPECT_EQ(w.m_nSelBook, static_cast<std::uint32_t>(books[0]));
        ASSERT_GT(w.HitList()->GetItemCount(), 0);
        EXPECT_FALSE(w.HitList()->GetItemText(0, 2).empty()) << "a page label";

        // Enter on the hit list is Study: the hit opens with its mark.
        w.activateWindow();
        w.HitList()->setFocus();
        QTest::keyClick(w.HitList(), Qt::Key_Return);
        QApplication::processEvents();
        CSplitfrm* window = p.frame()->ActiveBookFrame();
        ASSERT_TRUE(window) << language;
        EXPECT_EQ(window->m_nBook, books[0]);
        EXPECT_FALSE(w.isVisible()) << "Study hides the window";
        CStudy* view = viewOfCurrentHit(p);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->m_nCaretPos, static_cast<int>(w.m_nCurPartPos));
        EXPECT_EQ(view->StyleAt(static_cast<int>(w.m_nCurPartPos)), vlm::reader::hitStyleOf(w.m_nCurPart)) << language;

        // Space walks this book's hits, then the next book's first hit opens.
        QApplication::setActiveWindow(p.frame());
        const int rows = w.HitList()->GetItemCount();
        for (int i = 0; i <= rows && p.frame()->ActiveBookFrame()->m_nBook == books[0]; ++i) {
            QTest::keyClick(p.frame()->ActiveBookFrame()->MainView(), Qt::Key_Space);
            QApplication::processEvents();
        }
        ASSERT_EQ(p.frame()->ActiveBookFrame()->m_nBook, books[1]) << language;
        EXPECT_EQ(w.HitList()->Rows().FirstSelected(), 0);
        CStudy* next = viewOfCurrentHit(p);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->StyleAt(static_cast<int>(w.m_nCurPartPos)), vlm::reader::hitStyleOf(w.m_nCurPart)) << language;

        // The results window beside the marked book window, for a person to look at.
        p.frame()->OnCommand(kShowSearchResults);
        QApplication::processEvents();
        const QImage results = w.grab().toImage();
        const QImage frame = p.frame()->grab().toImage();
        QImage shot(results.width() + frame.width(), std::max(results.height(), frame.height()), QImage::Format_RGB32);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawImage(0, 0, results);
        painter.drawImage(results.width(), 0, frame);
        painter.end();
        EXPECT_TRUE(shot.save(screenshotFolder() + QStringLiteral("/search_results_%1.png").arg(language)));
    }
}

// Book 1 has hits in its main text; book 3 in its main text and footnotes.
struct SmallResult {
    explicit SmallResult(WiredProgram& p) {
        const int n = p.app().g_nAllBooks;
        writeResult(p,
                    {{1, 2, 0, 1, 0}, {3, 1, 0, 1, 8}, {static_cast<std::uint32_t>(3 + n), 1, 0, 1, 12}},
                    {5, 40, 12, 0}, {"a<b"});
    }
};

TEST(SearchResultsEndToEnd, NextHitOnTheLastRowOpensTheNextBookAndTheLastBookBeeps) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    ASSERT_EQ(listedBooks(w), (std::vector<int>{1, 3}));
    int beeps = 0;
    w.m_beep = [&] { ++beeps; };
    // The rows of book 1 by main position, with its page.
    ASSERT_EQ(w.HitList()->GetItemCount(), 2);
    EXPECT_EQ(w.HitList()->GetItemText(0, 0), "5");
    EXPECT_EQ(w.HitList()->GetItemText(1, 0), "40");
    w.OnOK();
    QApplication::setActiveWindow(p.frame());
    ASSERT_TRUE(p.frame()->OnCommand(kNextHit));  // to the second hit of book 1
    EXPECT_EQ(w.m_nCurPartPos, 40u);
    ASSERT_TRUE(p.frame()->OnCommand(kNextHit));  // past the last row: book 3's first hit
    EXPECT_EQ(p.frame()->ActiveBookFrame()->m_nBook, 3);
    EXPECT_EQ(w.m_nCurPartPos, 12u);
    ASSERT_TRUE(p.frame()->OnCommand(kNextHit));  // its footnote hit
    EXPECT_EQ(w.m_nCurPart, 2);
    EXPECT_EQ(beeps, 0);
    ASSERT_TRUE(p.frame()->OnCommand(kNextHit));  // the last hit of the last book
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(p.frame()->ActiveBookFrame()->m_nBook, 3);
    // Shift+Space from book 3's first hit goes back to book 1's last hit.
    ASSERT_TRUE(p.frame()->OnCommand(kPreviousHit));
    ASSERT_TRUE(p.frame()->OnCommand(kPreviousHit));
    EXPECT_EQ(p.frame()->ActiveBookFrame()->m_nBook, 1);
    EXPECT_EQ(w.m_nCurPartPos, 40u);
}

TEST(SearchResultsEndToEnd, BackupOnAFreshSystemWritesTheIndexAndTheArchive) {
    WiredProgram p("english", {6});
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    const std::string index = p.userFile(111);
    ASSERT_FALSE(QFile::exists(QString::fromStdString(index)));
    const std::string r96 = readFile(p.userFile(96)), r97 = readFile(p.userFile(97)), r95 = readFile(p.userFile(95));

    // A cancelled first backup leaves an index of the size its reader accepts.
    w.m_askLabel = [](const std::string&) { return std::optional<std::string>(); };
    w.OnBackup();
    EXPECT_EQ(readFile(index).size(), vlm::kBackupIndexMinimum);

    w.m_askLabel = [](const std::string&) { return std::optional<std::string>("first"); };
    w.OnBackup();
    vlm::BackupIndex read;
    ASSERT_EQ(vlm::ParseBackupIndex(readFile(index), p.app().m_strMergeVersion, read),
              vlm::BackupIndexRead::Read);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].label, "first");
    EXPECT_EQ(readFile(index).size(), 1028u + 4 + 5 + 4 + read.entries[0].path.size());
    const std::string archive = readFile(read.entries[0].path);
    EXPECT_EQ(archive.size(), 12 + r96.size() + r97.size() + r95.size());
    EXPECT_EQ(archive, vlm::search::resultArchiveBytes(r96, r97, r95)) << "96, 97, 95 in that order";
    EXPECT_TRUE(vlm::search::resultArchivesExist(p.app().m_folders.lastsrch));

    // The same label again, answered Yes: two entries with that label.
    w.OnBackup();
    ASSERT_EQ(vlm::ParseBackupIndex(readFile(index), p.app().m_strMergeVersion, read),
              vlm::BackupIndexRead::Read);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[1].label, "first");
    EXPECT_NE(read.entries[0].path, read.entries[1].path);
}

// The label of a result backup holds 20 characters: the input takes no
// more, the text offered fits whole and tells two backups of one day apart,
// and the label kept is the text shown.
TEST(SearchResultsEndToEnd, TheBackupLabelIsLimitedWhereItIsTyped) {
    WiredProgram p("english", {6});
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    w.m_askLabel = nullptr;
    std::vector<std::string> offered;
    const auto backupAsOffered = [&] {
        vlm::test::whenModal<CAddToTre>([&](CAddToTre& dialog) {
            offered.push_back(p.app().UnicodeToCode(dialog.m_pInput->wideText()));
            dialog.accept();
        });
        w.OnBackup();
    };
    backupAsOffered();
    QTest::qWait(1100);
    backupAsOffered();
    // What the user types past 20 characters is refused as it is typed.
    vlm::test::whenModal<CAddToTre>([&](CAddToTre& dialog) {
        QTest::keyClicks(dialog.m_pInput, QString(25, 'a'));
        offered.push_back(p.app().UnicodeToCode(dialog.m_pInput->wideText()));
        dialog.accept();
    });
    w.OnBackup();

    ASSERT_EQ(offered.size(), 3u);
    for (const std::string& text : offered) EXPECT_LE(text.size(), 20u) << text;
    EXPECT_NE(offered[0], offered[1]) << "two default labels of one day differ";
    EXPECT_EQ(offered[2].size(), 20u) << "25 keys typed, 20 characters taken";
    vlm::BackupIndex read;
    ASSERT_EQ(vlm::ParseBackupIndex(readFile(p.userFile(111)), p.app().m_strMergeVersion, read),
              vlm::BackupIndexRead::Read);
    ASSERT_EQ(read.entries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.entries[i].label, offered[i]) << "the label kept is the text shown";
}

TEST(SearchResultsEndToEnd, DeleteResultEmptiesTheFilesAndTheMarksButKeepsTheSwitch) {
    WiredProgram p("english", {6});
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    w.OnOK();
    CStudy* view = p.frame()->ActiveBookFrame()->MainView();
    ASSERT_EQ(view->StyleAt(5), vlm::reader::hitStyleOf(0));
    w.OnDeleteResult();
    EXPECT_EQ(p.asker.askedNumbers().back(), 29);
    for (const int entry : {95, 96, 97}) EXPECT_EQ(readFile(p.userFile(entry)).size(), 0u) << entry;
    EXPECT_EQ(view->StyleAt(5), 0) << "the mark went with the result";
    EXPECT_EQ(p.app().m_settings.showSearchHits, 1);
    EXPECT_FALSE(p.app().g_bSearchResultLoaded);
    EXPECT_EQ(w.BookList()->GetItemCount(), 0);
    EXPECT_FALSE(p.frame()->CommandEnabled(kShowSearchResults));
    EXPECT_FALSE(w.isVisible());
}

// A result with hits in the personal collection's books, started while the
// collection's folder is away (moved, unmounted): the result is kept and the
// user is told why it is not shown; once the folder is back, so are its hits.
TEST(SearchResultsEndToEnd, AResultWaitsForAMissingCollectionFolder) {
    namespace fs = std::filesystem;
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.app().CollectionPresent);
    const int allBooks = p.app().g_nAllBooks;
    const std::uint32_t lastBookMainText = static_cast<std::uint32_t>(3 * allBooks - 2);
    writeResult(p, {{1, 1, 0, 1, 0}, {lastBookMainText, 1, 0, 1, 4}}, {5, 6}, {"word"});
    // Loaded at a start with the collection: its header's book count is written back.
    ASSERT_TRUE(p.Restart());
    const std::vector<int> shown = listedBooks(*p.frame()->search()->Results());
    ASSERT_EQ(shown.size(), 2u);
    const std::string kept = readFile(p.userFile(96));
    const std::string personal = p.folder.file("personal"), away = p.folder.file("personal-away");

    fs::rename(personal, away);
    ASSERT_TRUE(p.Restart());
    EXPECT_FALSE(p.app().CollectionPresent);
    EXPECT_EQ(readFile(p.userFile(96)), kept) << "the result is not emptied";
    const auto asked = p.asker.askedNumbers();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), vlm::message::kSearchResultDamaged), 0);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), vlm::message::kCollectionMissingResultKept), 1);
    EXPECT_EQ(p.frame()->search()->Results()->BookList()->GetItemCount(), 0);
    EXPECT_FALSE(p.frame()->LoadSearchResult(1));
    EXPECT_EQ(readFile(p.userFile(96)), kept) << "nor at a later load";

    // The start made an empty collection folder; the real one comes back.
    fs::remove_all(personal);
    fs::rename(away, personal);
    ASSERT_TRUE(p.Restart());
    EXPECT_TRUE(p.app().CollectionPresent);
    EXPECT_EQ(readFile(p.userFile(96)), kept);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    EXPECT_EQ(listedBooks(*p.frame()->search()->Results()), shown);
}

// What the backup dialog's hook does once it shows: row 0 chosen, then the
// action (restore or delete), the dialog closed if it is still open.
void (*g_backupAction)(vlm::controls::CBackupDialog&) = nullptr;
void actOnFirstBackup(vlm::controls::CBackupDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.backupList()->Rows().SelectOnly(0);
        dialog.backupList()->Rows().SetFocus(0);
        if (g_backupAction) g_backupAction(dialog);
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
}

// A result made over the personal collection, backed up, then restored
// (Alt+F7) in a run whose collection folder is away: it waits for the
// collection as the original did, not named damaged, and shows once the
// folder is back. Deleting the backup takes what lies beside its archive
// with it.
TEST(SearchResultsEndToEnd, ARestoredResultWaitsForAMissingCollectionFolder) {
    namespace fs = std::filesystem;
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.app().CollectionPresent);
    const std::uint32_t lastBookMainText = static_cast<std::uint32_t>(3 * p.app().g_nAllBooks - 2);
    writeResult(p, {{1, 1, 0, 1, 0}, {lastBookMainText, 1, 0, 1, 4}}, {5, 6}, {"word"});
    ASSERT_TRUE(p.Restart());
    const std::vector<int> shown = listedBooks(*p.frame()->search()->Results());
    ASSERT_EQ(shown.size(), 2u);
    // The close keeps beside the shown result the data it fits and the
    // collection it was made over, as a search does.
    ASSERT_TRUE(p.Restart());
    ASSERT_TRUE(fs::exists(p.userFile(96) + ".collection"));
    ASSERT_EQ(vlm::search::AutoResultBackup(p.app().FileServices()), vlm::BackupMade::Made);
    vlm::BackupIndex listed;
    ASSERT_EQ(vlm::readBackupList(p.app().FileServices(), vlm::backupSeries(p.app(), vlm::BackupKind::Results), listed),
              vlm::BackupListRead::Listed);
    ASSERT_EQ(listed.entries.size(), 1u);
    const std::string archive = listed.entries[0].path;
    EXPECT_TRUE(fs::exists(archive + ".collection")) << "the archive keeps the mark beside it";
    std::map<int, std::string> backedUp;
    for (const int entry : {95, 96, 97}) backedUp[entry] = readFile(p.userFile(entry));
    const std::string personal = p.folder.file("personal"), away = p.folder.file("personal-away");

    fs::rename(personal, away);
    ASSERT_TRUE(p.Restart());
    ASSERT_FALSE(p.app().CollectionPresent);
    // Another result meanwhile, then the backup put back.
    writeResult(p, {{1, 1, 0, 1, 0}}, {5}, {"other"});
    const std::size_t before = p.asker.asked().size();
    p.asker.push(6);  // replace the result with the backup
    g_backupAction = [](vlm::controls::CBackupDialog& dialog) { dialog.OnRestore(); };
    vlm::program::setBackupDialogHook(actOnFirstBackup);
    QTest::keySequence(p.frame(), QKeySequence("Alt+F7"));
    vlm::program::setBackupDialogHook(nullptr);
    for (const auto& [entry, bytes] : backedUp) EXPECT_EQ(readFile(p.userFile(entry)), bytes) << "restored: " << entry;
    std::vector<int> asked = p.asker.askedNumbers();
    asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], vlm::message::kResultReplacedByBackup);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), vlm::message::kSearchResultDamagedKept), 0) << "not damaged";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), vlm::message::kUserFilesOfOtherData), 0);
    EXPECT_LE(std::count(asked.begin(), asked.end(), vlm::message::kCollectionMissingResultKept), 1);
    EXPECT_EQ(p.frame()->search()->Results()->BookList()->GetItemCount(), 0) << "it waits";
    ASSERT_TRUE(p.Restart());
    asked = p.asker.askedNumbers();
    EXPECT_EQ(std::count(asked.begin() + static_cast<std::ptrdiff_t>(before), asked.end(),
                         vlm::message::kSearchResultDamagedKept),
              0)
        << "nor at the next start";

    fs::remove_all(personal);
    fs::rename(away, personal);
    ASSERT_TRUE(p.Restart());
    ASSERT_TRUE(p.app().CollectionPresent);
    EXPECT_EQ(listedBooks(*p.frame()->search()->Results()), shown) << "shown once the folder is back";

    ASSERT_TRUE(fs::exists(archive));
    p.asker.push(6);  // delete the chosen backup
    g_backupAction = [](vlm::controls::CBackupDialog& dialog) { dialog.OnDeleteChosen(); };
    vlm::program::setBackupDialogHook(actOnFirstBackup);
    EXPECT_TRUE(p.frame()->OnCommand(kResultBackups));
    vlm::program::setBackupDialogHook(nullptr);
    g_backupAction = nullptr;
    for (const std::string& file : {archive, archive + ".stamp", archive + ".collection"})
        EXPECT_FALSE(fs::exists(file)) << file;
}

// A result whose files were damaged outside the program (cut, emptied, a
// record overwritten): the start refuses it whole, before any row, with one
// message naming the file, and leaves all three files as they are until a
// search replaces them.
TEST(SearchResultsEndToEnd, ADamagedResultIsNamedOnceAtTheStartAndKept) {
    const struct {
        const char* name;
        int entry;
        void (*damage)(std::string& bytes);
    } cases[] = {
        // The count stays, the records are gone.
        {"statement list cut", 95, [](std::string& bytes) { bytes.resize(4); }},
        {"statement list emptied", 95, [](std::string& bytes) { bytes.clear(); }},
        {"first result record overwritten", 96, [](std::string& bytes) {
             std::fill_n(bytes.begin() + vlm::search::kResultHeaderSize, vlm::search::kSearchHitRecSize, '\xff');
         }},
        {"hit positions cut to half", 97, [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        {"hit positions emptied", 97, [](std::string& bytes) { bytes.clear(); }},
        {"hit positions flipped", 97, [](std::string& bytes) {
             for (char& c : bytes) c = static_cast<char>(~c);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiredProgram p("english");
        ASSERT_TRUE(p.started());
        searchLibrary(p.folder.path(), {cp1256("الرحمن")});
        // Written from this data, as a search in the program keeps it.
        ASSERT_TRUE(vlm::recordDataStamp(p.userFile(96), vlm::libraryDataStamp(p.app())));
        ASSERT_TRUE(p.frame()->LoadSearchResult(0));
        std::string bytes = readFile(p.userFile(c.entry));
        ASSERT_GE(bytes.size(), c.entry == 96 ? vlm::search::kResultHeaderSize + vlm::search::kSearchHitRecSize : 8u);
        c.damage(bytes);
        writeFile(p.userFile(c.entry), bytes);
        std::map<int, std::string> files;
        for (const int entry : {95, 96, 97}) files[entry] = readFile(p.userFile(entry));
        const std::size_t askedBefore = p.asker.asked().size();

        ASSERT_TRUE(p.Restart());
        const std::vector<vlm::AskRequest> asked = p.asker.asked();
        ASSERT_EQ(asked.size(), askedBefore + 1) << "one message, not one per hit";
        EXPECT_EQ(asked.back().number, vlm::message::kSearchResultDamagedKept);
        EXPECT_EQ(asked.back().shownName, p.userFile(c.entry));
        {
            CSrchWin& w = *p.frame()->search()->Results();
            EXPECT_EQ(w.BookList()->GetItemCount(), 0);
            EXPECT_EQ(w.HitList()->GetItemCount(), 0);
        }
        EXPECT_FALSE(p.frame()->LoadSearchResult(1));
        EXPECT_EQ(p.asker.asked().size(), askedBefore + 1) << "told once a run";
        ASSERT_TRUE(p.Restart());
        for (const auto& [entry, kept] : files) EXPECT_EQ(readFile(p.userFile(entry)), kept) << "kept as it was: " << entry;
        EXPECT_EQ(p.asker.asked().back().number, vlm::message::kSearchResultDamagedKept) << "and named again at the next start";

        // A search replaces them.
        searchLibrary(p.folder.path(), {cp1256("الرحمن")});
        ASSERT_TRUE(vlm::recordDataStamp(p.userFile(96), vlm::libraryDataStamp(p.app())));
        EXPECT_TRUE(p.frame()->LoadSearchResult(0));
        EXPECT_GT(p.frame()->search()->Results()->BookList()->GetItemCount(), 0);
    }
}

// What a file holds as far as a test can compare it: its size and its
// first megabyte (the whole of any result but a sparse giant).
std::pair<std::uintmax_t, std::string> fileFingerprint(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(ec ? 0 : size, 1u << 20)), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return {ec ? 0 : size, head};
}

// The result file damaged on disk, in a library without a personal
// collection (so a unit past the library's names no collection's book
// either): the start names it once as a damaged result, shows nothing of it,
// and the program's end leaves it and its backup copy in the last-exit
// folder as they were. The empty files of a stopped search are no damage and
// stay silent, with or without the counts of the statements that completed
// before the stop.
TEST(SearchResultsEndToEnd, ADamagedResultFileIsNamedOnceAndKeptWithItsBackupCopy) {
    namespace fs = std::filesystem;
    using vlm::search::kResultHeaderSize;
    using vlm::search::kSearchHitRecSize;
    struct Files {
        std::string statements, results, positions;
        std::uint32_t libraryUnits = 0;
    };
    const struct {
        const char* name;
        void (*damage)(Files& files);
        std::uint64_t sparseSize;  // the result file grown on disk to this size; 0: not
        bool damaged;
    } cases[] = {
        {"cut inside its header", [](Files& f) { f.results.resize(10); }, 0, true},
        {"cut inside its records, after its first book",
         [](Files& f) { f.results.resize(kResultHeaderSize + kSearchHitRecSize + 9); }, 0, true},
        {"emptied while the statement list counts hits",
         [](Files& f) { f.results.clear(); }, 0, true},
        {"grown by a record of zero bytes",
         [](Files& f) { f.results += std::string(kSearchHitRecSize, '\0'); }, 0, true},
        {"grown to 4 GiB", [](Files&) {}, 4ull << 30, true},
        {"a record naming the first unit past the library's",
         [](Files& f) {
             std::string unit;
             appendU32(unit, f.libraryUnits + 1);
             f.results.replace(kResultHeaderSize, unit.size(), unit);
         },
         0, true},
        {"emptied by a search stopped in its first statement",
         [](Files& f) {
             f.statements = vlm::search::statementListBytes({cp1256("الرحمن")});
             f.results.clear();
             f.positions.clear();
         },
         0, false},
        {"emptied by a search stopped after a statement completed",
         [](Files& f) {
             f.results.clear();
             f.positions.clear();
         },
         0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiredProgram p("english");
        ASSERT_TRUE(p.started());
        fs::remove_all(p.folder.file("personal"));
        ASSERT_TRUE(p.Restart());
        ASSERT_FALSE(p.app().CollectionPresent);
        searchLibrary(p.folder.path(), {cp1256("الرحمن")});
        ASSERT_TRUE(vlm::recordDataStamp(p.userFile(96), vlm::libraryDataStamp(p.app())));
        ASSERT_TRUE(p.frame()->LoadSearchResult(0));
        ASSERT_GE(p.frame()->search()->Results()->BookList()->GetItemCount(), 2) << "hits in more than one book";
        // A whole copy in the last-exit folder, as a rewrite of the result leaves one.
        const std::string backupCopy = p.app().m_folders.lastexit + "F5012.bak";
        writeFile(backupCopy, readFile(p.userFile(96)));

        Files files{readFile(p.userFile(95)), readFile(p.userFile(96)), readFile(p.userFile(97)),
                    static_cast<std::uint32_t>(3 * p.app().g_nAllBooks)};
        c.damage(files);
        writeFile(p.userFile(95), files.statements);
        writeFile(p.userFile(96), files.results);
        writeFile(p.userFile(97), files.positions);
        // Sparse: the size is there, the disk space is not used.
        if (c.sparseSize) fs::resize_file(p.userFile(96), c.sparseSize);
        const auto results = fileFingerprint(p.userFile(96));
        const auto backup = fileFingerprint(backupCopy);
        const std::size_t askedBefore = p.asker.asked().size();

        ASSERT_TRUE(p.Restart());
        std::vector<vlm::AskRequest> asked = p.asker.asked();
        asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(askedBefore));
        if (c.damaged) {
            ASSERT_EQ(asked.size(), 1u) << "one message: " << (asked.empty() ? 0 : asked.back().number);
            EXPECT_EQ(asked[0].number, vlm::message::kSearchResultDamagedKept);
            EXPECT_EQ(asked[0].shownName, p.userFile(96));
        } else {
            EXPECT_TRUE(asked.empty()) << asked.front().number;
        }
        CSrchWin& w = *p.frame()->search()->Results();
        EXPECT_EQ(w.BookList()->GetItemCount(), 0);
        EXPECT_EQ(w.HitList()->GetItemCount(), 0);

        // File -> Exit.
        p.frame()->close();
        p.program->End();
        p.program.reset();
        EXPECT_EQ(fileFingerprint(p.folder.file("user/F5012")), results) << "the result file as it was";
        EXPECT_EQ(fileFingerprint(backupCopy), backup) << "its whole backup copy as it was";
    }
}

class SaveTo : public vlm::controls::ListDialogs {
public:
    explicit SaveTo(std::string path) : m_path(std::move(path)) {}
    std::optional<std::string> ChooseSaveFile(QWidget*, bool& html) override {
        html = QString::fromStdString(m_path).endsWith(".htm", Qt::CaseInsensitive);
        return m_path;
    }
    bool ChooseExportFormat(QWidget*) override { return true; }
    bool CheckFreeSpace(const std::string&) override { return true; }
    void PrintTextFile(const std::string& path) override { printed = path; }
    std::string printed;

private:
    std::string m_path;
};

TEST(SearchResultsEndToEnd, ExportsEscapeHtmlAndPrintPrintsThePrintFile) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    // The export dialog opens with the stored choices; OK writes.
    int dialogs = 0;
    w.m_runExport = [&](CSrToTxt& dialog) {
        ++dialogs;
        dialog.ensureInitialised();
        EXPECT_TRUE(dialog.m_choices.addressOnly) << "address only by default";
        EXPECT_FALSE(dialog.m_pBefore->isEnabled()) << "no context lengths for addresses";
        dialog.accept();
        return dialog.result();
    };
    const struct {
        const char* name;
        bool html;
    } cases[] = {{"hits.HTM", true}, {"hits.html", false}, {"hits.txt", false}};
    for (const auto& c : cases) {
        SaveTo dialogs(p.folder.file(c.name));
        auto* const previousDialogs = &vlm::controls::listDialogs();
        vlm::controls::setListDialogs(&dialogs);
        w.OnFile();
        vlm::controls::setListDialogs(previousDialogs);
        EXPECT_EQ(w.m_nExportResult, 1) << c.name;
        const std::string text = readFile(p.folder.file(c.name));
        EXPECT_EQ(text.find("a<b") == std::string::npos, c.html) << c.name;
        EXPECT_EQ(text.find("a&lt;b") != std::string::npos, c.html) << c.name;
        EXPECT_EQ(text.find("<HTML>") != std::string::npos, c.html) << c.name;
        EXPECT_NE(text.find(p.app().UiString(vlm::ui_string::kBookIdentification)), std::string::npos)
            << "the list of the books used";
    }
    EXPECT_EQ(dialogs, 3);
    SaveTo print(p.folder.file("unused"));
    auto* const previousDialogs = &vlm::controls::listDialogs();
    vlm::controls::setListDialogs(&print);
    w.OnPrint();
    vlm::controls::setListDialogs(previousDialogs);
    EXPECT_NE(readFile(p.userFile(104)).find("a"), std::string::npos);
    EXPECT_EQ(print.printed, p.userFile(104)) << "the print file goes to the printer";
    EXPECT_FALSE(vlm::controls::printExport());
}

// File with the program's own Save As dialog: the HTML filter picked and
// "res" typed write HTML to res.htm, and the next export starts with HTML.
TEST(SearchResultsEndToEnd, AnExportNamedWithoutExtensionTakesTheChosenFiltersFormat) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    w.m_runExport = [](CSrToTxt& dialog) {
        dialog.ensureInitialised();
        dialog.accept();
        return dialog.result();
    };
    class RoomEverywhere : public vlm::controls::ListDialogs {
    public:
        bool CheckFreeSpace(const std::string&) override { return true; }
    } dialogs;
    auto* const previousDialogs = &vlm::controls::listDialogs();
    vlm::controls::setListDialogs(&dialogs);
    const QString folder = QDir::currentPath();
    // The dialog starts in the current folder.
    QDir::setCurrent(QString::fromStdString(p.folder.path()));
    p.app().m_settings.g_nExportType = 0;
    vlm::test::whenModal<QFileDialog>([](QFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        QTest::keyClick(types, Qt::Key_Down);  // from the text files to the HTML files
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("res"));
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog.isVisible()) dialog.reject();
    });
    w.OnFile();
    QDir::setCurrent(folder);
    vlm::controls::setListDialogs(previousDialogs);
    EXPECT_EQ(w.m_nExportResult, 1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(p.folder.file("res")))) << "no file without extension";
    const std::string text = readFile(p.folder.file("res.htm"));
    EXPECT_NE(text.find("<HTML>"), std::string::npos) << "HTML, as the filter said";
    EXPECT_NE(text.find("a&lt;b"), std::string::npos);
    EXPECT_EQ(p.app().m_settings.g_nExportType, 1) << "the next export starts with HTML";
}

// The after-export window copies the file to the name typed into it; a file
// of that name is replaced only after the user's Yes.
TEST(SearchResultsEndToEnd, TheAfterExportRenameAsksBeforeReplacingAFile) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    w.m_runExport = [](CSrToTxt& dialog) {
        dialog.ensureInitialised();
        dialog.accept();
        return dialog.result();
    };
    class ExportTo : public vlm::controls::PrintingListDialogs {
    public:
        explicit ExportTo(std::string path) : m_path(std::move(path)) {}
        std::optional<std::string> ChooseSaveFile(QWidget*, bool& html) override {
            html = false;
            return m_path;
        }
        bool CheckFreeSpace(const std::string&) override { return true; }

    private:
        std::string m_path;
    } dialogs(p.folder.file("hits.txt"));
    auto* const previousDialogs = &vlm::controls::listDialogs();
    vlm::controls::setListDialogs(&dialogs);
    const std::string mine = p.folder.file("mine.txt");
    writeFile(mine, "the user's own file");
    bool shown = false;
    std::string exported;
    vlm::test::whenModal<CSelEdit>([&](CSelEdit& after) {
        shown = true;
        exported = readFile(p.folder.file("hits.txt"));
        after.m_pPath->SetWideText(QString::fromStdString(mine));
        const std::size_t asked = p.asker.asked().size();
        p.asker.push(7);  // No
        EXPECT_EQ(after.RenamedPath(), p.folder.file("hits.txt"));
        EXPECT_EQ(p.asker.asked().size(), asked + 1);
        if (p.asker.asked().size() == asked + 1)
            EXPECT_EQ(p.asker.asked().back().firstText,
                      vlm::formatChecked(p.app().UiString(vlm::ui_string::kExistsReplace),
                                         {vlm::FramedPath(p.app().UnicodeToCode(QString::fromStdString(mine)))}));
        EXPECT_EQ(readFile(mine), "the user's own file") << "No keeps the file";

        p.asker.push(6);  // Yes
        EXPECT_EQ(after.RenamedPath(), mine);
        after.reject();
    });
    w.OnFile();
    vlm::controls::setListDialogs(previousDialogs);
    ASSERT_TRUE(shown) << "the after-export dialog shows";
    EXPECT_EQ(readFile(mine), exported);
    EXPECT_EQ(readFile(p.folder.file("hits.txt")), exported) << "the exported file stays";
}

// Address and text: each hit's address is followed by the book text around
// it; the dialog is shown for a person to look at.
TEST(SearchResultsEndToEnd, AnExportWithTextHasTheBookTextAroundEachHit) {
    for (const char* language : {"english", "arabic"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        SmallResult result(p);
        ASSERT_TRUE(p.frame()->LoadSearchResult(1));
        CSrchWin& w = *p.frame()->search()->Results();
        w.m_runExport = [&](CSrToTxt& dialog) {
            dialog.show();
            dialog.OnAddressAndText();
            dialog.m_pBefore->setValue(20);
            dialog.m_pAfter->setValue(30);
            QApplication::processEvents();
            dialog.grab().save(screenshotFolder() + QStringLiteral("/result_export_%1.png").arg(language));
            dialog.accept();
            return dialog.result();
        };
        SaveTo dialogs(p.folder.file("hits.txt"));
        auto* const previousDialogs = &vlm::controls::listDialogs();
        vlm::controls::setListDialogs(&dialogs);
        w.OnFile();
        vlm::controls::setListDialogs(previousDialogs);
        ASSERT_EQ(w.m_nExportResult, 1) << language;
        const std::string text = readFile(p.folder.file("hits.txt"));
        // Book 1's first hit at 5: the main text from 0 to at least 35, whole words.
        std::string expected;
        CFishCtrl fish = vlm::notes::rangeTextOf(p.app(), p.app(), p.app().m_settings);
        fish.m_bWholeWord = 1;
        ASSERT_EQ(fish.BuildRangeText(expected, 1, 0, 0, 35, 0, 1, 0, 1), 1);
        EXPECT_NE(text.find(expected), std::string::npos) << language << "\n" << text;
        EXPECT_EQ(p.app().m_settings.resultExportSwitches[4], 0) << "address and text is kept";
        EXPECT_EQ(p.app().m_settings.resultExportSizes, (std::array<std::int32_t, 2>{20, 30}));
    }
}

// Progress is shown a few times a second rather than at every hit, and Esc
// is still heard: a key pressed before OK stops the export at its first
// step, the dialog stays open and the file keeps what was written.
TEST(SearchResultsEndToEnd, EscStopsAnExportAndTheFileKeepsWhatWasWritten) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    w.m_runExport = [&](CSrToTxt& dialog) {
        dialog.show();
        dialog.OnAddressAndText();
        QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        p.asker.push(6);  // Yes, stop
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << "a stopped export leaves the dialog open";
        return dialog.result();
    };
    SaveTo dialogs(p.folder.file("hits.txt"));
    auto* const previousDialogs = &vlm::controls::listDialogs();
    vlm::controls::setListDialogs(&dialogs);
    w.OnFile();
    vlm::controls::setListDialogs(previousDialogs);
    EXPECT_EQ(w.m_nExportResult, 2);
    const std::string text = readFile(p.folder.file("hits.txt"));
    EXPECT_FALSE(text.empty()) << "what was written is kept";
    EXPECT_EQ(text.find(p.app().UiString(vlm::ui_string::kBookIdentification)), std::string::npos)
        << "no list of the books used: the export stopped";
}

}  // namespace

namespace {

QRect geometryOf(CSrchWin& w, int id) { return w.Control(id)->parentWidget() == &w ? w.Control(id)->geometry() : w.Control(id)->parentWidget()->geometry(); }

void dragBar(QWidget* bar, const std::vector<int>& parentYs) {
    const auto send = [bar](QEvent::Type type, int parentY, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF local(bar->width() / 2.0, parentY - bar->geometry().top());
        QMouseEvent event(type, local, bar->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    };
    const int start = bar->geometry().center().y();
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (const int y : parentYs) send(QEvent::MouseMove, y, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, parentYs.back(), Qt::LeftButton, Qt::NoButton);
}

TEST(SearchResultsEndToEnd, TheListsShareAGrowthAndTheBarMovesWithinItsLimits) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    CSrchWin& w = *p.frame()->search()->Results();
    w.resize(924, 588);
    QApplication::processEvents();
    const QRect books = geometryOf(w, 1854), hits = geometryOf(w, 1844), del = w.Control(1836)->geometry();

    w.resize(924 + 100, 588 + 90);
    QApplication::processEvents();
    const int bookShare = 90 * books.height() / (books.height() + hits.height());
    EXPECT_EQ(geometryOf(w, 1854).height(), books.height() + bookShare);
    EXPECT_EQ(geometryOf(w, 1844).height(), hits.height() + 90 - bookShare);
    EXPECT_EQ(geometryOf(w, 1854).width(), books.width() + 100);
    EXPECT_EQ(w.Control(1836)->geometry().topLeft(), del.topLeft() + QPoint(100, 90)) << "Delete Result follows the corner";

    // A drag within the limits moves the boundary; one that ends outside moves nothing.
    QWidget* bar = w.Splitter();
    const QRect before = geometryOf(w, 1854);
    const int barTop = bar->geometry().top();
    dragBar(bar, {barTop + 20, barTop + 40});
    EXPECT_EQ(geometryOf(w, 1854).height(), before.height() + 40);
    const QRect moved = geometryOf(w, 1854);
    dragBar(bar, {bar->geometry().top() - 10, 5});
    EXPECT_EQ(geometryOf(w, 1854), moved);
}

// However far the user narrows or lowers the window, its row of buttons
// stays whole and inside it, Delete Result clear of the others, in either
// reading direction.
TEST(SearchResultsEndToEnd, NarrowingTheWindowKeepsItsButtonsWhole) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        SmallResult result(p);
        ASSERT_TRUE(p.frame()->LoadSearchResult(1));
        CSrchWin& w = *p.frame()->search()->Results();
        w.show();
        for (const QSize asked : {QSize(774, 588), QSize(300, 300)}) {
            SCOPED_TRACE(asked.width());
            w.resize(asked);
            QApplication::processEvents();
            std::vector<QRect> buttons;
            for (const int id : {1, 2, vlm::command::kHelpButton, 1826, 1914, 1993}) buttons.push_back(w.Control(id)->geometry());
            const QRect del = w.Control(1836)->geometry();
            EXPECT_TRUE(w.rect().contains(del)) << "Delete Result in the window";
            for (const QRect& b : buttons) {
                EXPECT_TRUE(w.rect().contains(b)) << "a button in the window";
                EXPECT_FALSE(b.intersects(del)) << "Delete Result covers a button";
            }
        }
        vlm::test::saveScreenshot(&w, QStringLiteral("results_narrowest_%1.png").arg(language));
    }
}

}  // namespace

namespace {

TEST(SearchResultsEndToEnd, OpenBookViewsFollowTheShowHitsSwitchAndANewResult) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    SmallResult result(p);
    ASSERT_TRUE(p.frame()->LoadSearchResult(1));
    p.frame()->search()->Results()->OnOK();
    CStudy* view = p.frame()->ActiveBookFrame()->MainView();
    ASSERT_EQ(view->StyleAt(5), vlm::reader::hitStyleOf(0));

    ASSERT_TRUE(p.frame()->OnCommand(kShowSearchHits));
    EXPECT_EQ(p.app().m_settings.showSearchHits, 0);
    EXPECT_EQ(view->StyleAt(5), 0);
    ASSERT_TRUE(p.frame()->OnCommand(kShowSearchHits));
    EXPECT_EQ(view->StyleAt(5), vlm::reader::hitStyleOf(0));

    // The next search's result replaces the marks of the last one.
    writeResult(p, {{1, 1, 0, 1, 0}}, {60}, {"other"});
    ASSERT_TRUE(p.frame()->LoadSearchResult(0));
    EXPECT_EQ(view->StyleAt(5), 0);
    EXPECT_EQ(view->StyleAt(60), vlm::reader::hitStyleOf(0));
}

}  // namespace
