// The replace road (My Library, Add Books, an existing collection chosen
// from a folder to replace the installed one) with a search result and a
// backup of it: the start that installs the chosen collection renumbers both
// for the library and the chosen collection's books, so the start says
// nothing, the results window shows the library's hits where they were, a
// hit opens at its word, and the backup restores and shows the same. A
// chosen collection of the installed one's size, and a larger one.
#include "app/core/command_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/backup_dialog.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d2.h"
#include "import/ui/personal_library_commands.h"
#include "program/backup_wiring.h"
#include "reader/core/view_styles.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/search_through_the_dialog.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tools/builder/code_page.h"
#include "tools/builder/library_builder.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;
using vlm::test::WiredProgram;

std::string cp1256(const std::string& utf8) { return *vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8); }

struct DesktopReset {
    ~DesktopReset() {
        vlm::import::setPersonalLibraryDesktop({});
        vlm::program::setBackupDialogHook(nullptr);
    }
};

// Each book the results window lists, with its hit rows as shown: main
// position, position in the part, page, statement.
using ShownHits = std::map<int, std::vector<std::vector<std::string>>>;

ShownHits HitsShown(CSrchWin& w) {
    std::vector<int> books;
    for (int r = 0; r < w.BookList()->GetItemCount(); ++r) books.push_back(std::stoi(w.BookList()->GetItemText(r, 3)));
    ShownHits shown;
    for (const int book : books) {
        w.SelectBook(book);
        auto& rows = shown[book];
        for (int r = 0; r < w.HitList()->GetItemCount(); ++r)
            rows.push_back({w.HitList()->GetItemText(r, 0), w.HitList()->GetItemText(r, 1), w.HitList()->GetItemText(r, 2),
                            w.HitList()->GetItemText(r, 3)});
    }
    return shown;
}

ShownHits LibraryPart(const ShownHits& shown, int libraryBooks) {
    ShownHits library;
    for (const auto& [book, rows] : shown)
        if (book <= libraryBooks) library[book] = rows;
    return library;
}

// The sample's installed collection of two books, copied to a folder of the user's.
std::string CopyOfTheInstalledCollection(WiredProgram& p) {
    const std::string chosen = p.folder.file("chosen");
    fs::copy(fs::path(p.app().AddFilePath(vlm::entry::kSignatureTable)).parent_path(), chosen);
    return chosen;
}

// A collection of five books for the same library: the sample's two and
// three more, as the library builder writes a personal collection.
std::string FiveBookCollection(WiredProgram& p) {
    vlm::builder::BuildOptions options;
    options.resourcesDir = vlm::test::resourcesFolder();
    options.ini.language = "arabic";
    auto corpus = std::make_shared<vlm::builder::BookCorpus>(vlm::builder::libraryCorpus(options));
    const std::vector<vlm::builder::CorpusBook> sample = corpus->personal;
    for (int more = 0; more < 3; ++more) {
        vlm::builder::CorpusBook book = sample[static_cast<std::size_t>(more) % sample.size()];
        book.fields[0] = std::to_string(corpus->personal.size() + 1);
        book.fields[1] += cp1256(" " + std::to_string(more + 2));
        corpus->personal.push_back(std::move(book));
    }
    options.corpus = corpus;
    const std::string built = p.folder.file("built");
    vlm::builder::buildLibrary(built, options);
    const std::string chosen = p.folder.file("chosen");
    fs::copy(built + "/personal", chosen);
    return chosen;
}

// My Library > Add Books, Yes to message 93, "an existing collection" in
// replace mode, the chosen folder's key file, Finish.
void ReplaceTheCollection(WiredProgram& p, const std::string& chosen) {
    vlm::import::PersonalLibraryDesktop desktop;
    desktop.chooseKeyFile = [chosen] { return std::optional<std::string>(chosen + "/add_F1000"); };
    desktop.startProgram = [](const std::string&, const std::vector<std::string>&) {
        ADD_FAILURE() << "the replace road starts no maker";
        return false;
    };
    bool finished = false;
    desktop.pageShown = [&](vlm::import::WizardPage page, QDialog& dialog) {
        if (page == vlm::import::WizardPage::Mode) {
            auto& mode = dynamic_cast<CKarbarD1&>(dialog);
            mode.OnReplaceCollection();
            mode.OnAddCollection();
            mode.OnBnClickedNext();
        } else if (page == vlm::import::WizardPage::Collection) {
            auto& collection = dynamic_cast<CKarbarD2&>(dialog);
            collection.OnSelectCollection();
            QApplication::processEvents();
            finished = collection.button(CKarbarD2::IdFinish)->isEnabled();
            collection.OnBnClickedFinish();
        }
        if (dialog.isVisible()) {
            ADD_FAILURE() << "page " << static_cast<int>(page) << " stayed open";
            dialog.done(QDialog::Rejected);
        }
    };
    vlm::import::setPersonalLibraryDesktop(desktop);
    p.asker.push(vlm::kYes);  // message 93: a collection is installed, go on
    p.frame()->OnCommand(vlm::command::kAddBook);
    EXPECT_TRUE(finished) << "the collection page took the chosen collection";
    ASSERT_TRUE(p.program->RestartRequested());
}

// The result backup dialog restoring its first row.
void RestoreFirstRow(vlm::controls::CBackupDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.backupList()->Rows().SelectOnly(0);
        dialog.backupList()->Rows().SetFocus(0);
        dialog.OnRestore();
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
}

std::vector<int> AskedSince(const WiredProgram& p, std::size_t before) {
    const auto asked = p.asker.askedNumbers();
    return {asked.begin() + static_cast<std::ptrdiff_t>(std::min(before, asked.size())), asked.end()};
}

// A hit of a library book's commentary or footnotes (their units are the
// ones the new book count moves), opened with Enter: the view of its part
// shows the word at the caret, marked.
void OpenAFootnoteOrCommentaryHit(WiredProgram& p, const ShownHits& library, const std::u16string& word) {
    CSrchWin& w = *p.frame()->search()->Results();
    const std::string footnotes = p.app().UiString(vlm::ui_string::kFootnotesSuffix);
    const std::string commentary = p.app().UiString(vlm::ui_string::kCommentarySuffix);
    const auto endsWith = [](const std::string& s, const std::string& end) {
        return !end.empty() && s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    for (const auto& [book, rows] : library)
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!endsWith(rows[r][2], footnotes) && !endsWith(rows[r][2], commentary)) continue;
            p.frame()->OnCommand(vlm::command::kShowSearchResults);
            QApplication::processEvents();
            w.SelectBook(book);
            w.HitList()->Rows().SelectOnly(static_cast<int>(r));
            w.HitList()->Rows().SetFocus(static_cast<int>(r));
            w.activateWindow();
            w.HitList()->setFocus();
            QTest::keyClick(w.HitList(), Qt::Key_Return);
            QApplication::processEvents();
            CSplitfrm* window = p.frame()->ActiveBookFrame();
            ASSERT_TRUE(window) << "book " << book;
            EXPECT_EQ(window->m_nBook, book);
            ASSERT_NE(w.m_nCurPart, 0) << "a commentary or footnote hit";
            CStudy* view = window->View(w.m_nCurPart);
            ASSERT_TRUE(view);
            const int at = static_cast<int>(w.m_nCurPartPos);
            EXPECT_EQ(view->m_nCaretPos, at);
            EXPECT_EQ(std::to_string(at), rows[r][1]);
            const std::u16string shown{view->TextAt(at), view->TextAt(at + 1)};
            EXPECT_EQ(shown, word) << "book " << book << " part " << int(w.m_nCurPart) << " at " << at;
            EXPECT_EQ(view->StyleAt(at), vlm::reader::hitStyleOf(w.m_nCurPart));
            return;
        }
    ADD_FAILURE() << "no library hit in a commentary or footnotes";
}

TEST(ReplaceRoadE2e, TheResultAndItsBackupKeepTheLibrarysHitsAtTheirPlaces) {
    const struct {
        const char* name;
        std::string (*make)(WiredProgram&);
        int books;
    } cases[] = {
        {"a copy of the installed collection", CopyOfTheInstalledCollection, 2},
        {"a collection of five books", FiveBookCollection, 5},
    };
    const std::string word = cp1256("في");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiredProgram p("arabic");
        ASSERT_TRUE(p.started());
        DesktopReset reset;
        const int L = p.app().g_nLibraryBooks;
        ASSERT_GT(p.app().g_nAllBooks, L) << "the sample collection is installed";

        ASSERT_TRUE(vlm::test::searchAndShow(*p.frame(), word)) << "the result is posted";
        CSrchWin* w = p.frame()->search()->Results();
        const ShownHits before = HitsShown(*w);
        const ShownHits library = LibraryPart(before, L);
        ASSERT_FALSE(library.empty());
        ASSERT_GT(before.size(), library.size()) << "the result has hits in a personal book";
        OpenAFootnoteOrCommentaryHit(p, library, u"\u0641\u064A");
        w->m_askLabel = [](const std::string&) { return std::optional<std::string>("before the road"); };
        w->OnBackup();

        ReplaceTheCollection(p, c.make(p));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());

        std::size_t asked = p.asker.askedNumbers().size();
        ASSERT_TRUE(p.Restart());
        EXPECT_EQ(AskedSince(p, asked), std::vector<int>{}) << "the start says nothing";
        EXPECT_EQ(p.app().g_nAllBooks - p.app().g_nLibraryBooks, c.books) << "the chosen collection is installed";
        w = p.frame()->search()->Results();
        EXPECT_EQ(HitsShown(*w), library) << "the library's hits, at their places";
        OpenAFootnoteOrCommentaryHit(p, library, u"\u0641\u064A");
        p.frame()->OnCommand(vlm::command::kShowSearchResults);
        QApplication::processEvents();
        EXPECT_TRUE(vlm::test::saveScreenshot(w, QStringLiteral("replace_road_results_%1_books.png").arg(c.books)));

        // The backup made before the road, restored.
        vlm::program::setBackupDialogHook(RestoreFirstRow);
        asked = p.asker.askedNumbers().size();
        p.asker.push(vlm::kYes);  // the shown result is replaced
        p.frame()->OnCommand(vlm::command::kResultBackups);
        EXPECT_EQ(AskedSince(p, asked), std::vector<int>{40}) << "nothing but the question before the restore";
        EXPECT_EQ(HitsShown(*w), library) << "the restored backup";

        // And again at the next start.
        asked = p.asker.askedNumbers().size();
        ASSERT_TRUE(p.Restart());
        EXPECT_EQ(AskedSince(p, asked), std::vector<int>{});
        EXPECT_EQ(HitsShown(*p.frame()->search()->Results()), library);
    }
}

}  // namespace

namespace {

// The start that installs the chosen collection reads the settings again
// after the removal of the old collection's references, or after that
// removal waits for its damaged journal: a damaged settings file is named
// once all the same.
TEST(ReplaceRoadE2e, ADamagedSettingsFileIsNamedOnceAtTheStartThatInstalls) {
    const struct {
        const char* name;
        bool damagedJournal;
        std::vector<int> asked;
    } cases[] = {
        // The road puts the options back to their first values.
        {"the installation goes on", false, {vlm::message::kUserFileDamagedKept}},
        // No to the journal's question: nothing is touched.
        {"the removal waits for its journal",
         true,
         {vlm::message::kUserFileDamagedKept, vlm::message::kRemovalJournalDamaged}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiredProgram p("arabic");
        ASSERT_TRUE(p.started());
        DesktopReset reset;
        ReplaceTheCollection(p, CopyOfTheInstalledCollection(p));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::string settings = p.userFile(vlm::entry::kSettings);
        const std::string journal = p.app().RemovalJournalPath();
        p.frame()->close();
        p.program->End();
        p.program.reset();
        const std::string cut("\x01\x00\x00", 3);  // cut inside its fields
        vlm::test::writeFile(settings, cut);
        if (c.damagedJournal) vlm::test::writeFile(journal, {});

        const std::size_t asked = p.asker.askedNumbers().size();
        if (c.damagedJournal) p.asker.push(vlm::kNo);
        ASSERT_TRUE(p.Restart());
        EXPECT_EQ(AskedSince(p, asked), c.asked);
        EXPECT_EQ(p.app().g_nAllBooks - p.app().g_nLibraryBooks, 2) << "a collection of two books either way";
        if (c.damagedJournal) EXPECT_EQ(vlm::test::readFile(settings), cut) << "kept as it is";
    }
}

}  // namespace
