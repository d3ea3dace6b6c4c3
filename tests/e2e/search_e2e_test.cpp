// A search through the program as main() wires it: the Search menu item opens
// the dialog, an Arabic phrase typed on the program's keyboard is searched
// over the whole sample library, the progress window comes and goes, and the
// result reaches the frame; a close asked for during a search ends the
// program once the worker is done.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/backup_index.h"
#include "app/core/data_file_entries.h"
#include "frame/core/bar_settings_file.h"
#include "search/core/result_backup.h"
#include "controls/ui/gui_asker.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/mess.h"
#include "controls/ui/prog.h"
#include "search/core/search_range.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_dialog.h"
#include "search/ui/search_worker.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/wait_for.h"

#include "controls/ui/new_edit.h"
#include "search/ui/search_session.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace vlm::command;

namespace {

using vlm::test::waitFor;
using vlm::test::WiredProgram;

// The whole library as the search range, as the Range sheet builds it.
void searchWholeLibrary(WiredProgram& p) {
    std::vector<std::uint64_t> ends;
    for (const auto& rec : p.app().g_aAllBookInf) ends.push_back(rec.running);
    vlm::search::SearchRangeState range = p.frame()->m_searchRange;
    range.m_aSearchRange.clear();
    for (std::uint32_t u = 1; u <= ends.size(); ++u) {
        const auto t = vlm::search::wholeUnit(u, ends);
        range.m_aSearchRange.push_back({t.unit, t.first, t.last});
    }
    p.frame()->SetSearchRangeState(range);
}

QAction* menuAction(QMenuBar* bar, std::uint32_t command) {
    std::function<QAction*(QMenu*)> find = [&](QMenu* menu) -> QAction* {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                if (QAction* found = find(a->menu())) return found;
            } else if (a->data().toUInt() == command) {
                return a;
            }
        }
        return nullptr;
    };
    for (QAction* group : bar->actions())
        if (group->menu())
            if (QAction* found = find(group->menu())) return found;
    return nullptr;
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    int shown = 0, hidden = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shown;
        if (e->type() == QEvent::Hide) ++hidden;
        return false;
    }
};

TEST(SearchE2e, AnArabicPhraseTypedInTheDialogIsSearchedOverTheLibrary) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CMainFrame* frame = p.frame();
    ASSERT_TRUE(frame->search()->Dialog() && frame->search()->Progress());
    searchWholeLibrary(p);
    p.app().m_settings.saveSearchesAutomatically = 1;
    std::vector<int> results;
    frame->m_onSearchResult = [&](int rebuild) {
        results.push_back(rebuild);
        return true;
    };
    ShowCounter progress;
    frame->search()->Progress()->installEventFilter(&progress);

    QAction* search = menuAction(frame->menuBar(), kSearch);
    ASSERT_TRUE(search) << "the Search menu has the item";
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        CSearch* dialog = frame->search()->Dialog();
        dialogShown = dialog->isVisible();
        // "bism allah" on the Arabic keyboard: F S L, blank, H G G I.
        p.app().TypingLanguage = vlm::kLangArabic;
        CNewEdit* edit = dialog->edit();
        edit->setFocus();
        for (const auto key : {Qt::Key_F, Qt::Key_S, Qt::Key_L, Qt::Key_Space, Qt::Key_H, Qt::Key_G, Qt::Key_G, Qt::Key_I})
            QTest::keyClick(edit, key);
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog->control(CSearch::IdSearch)), Qt::LeftButton);
    });
    search->trigger();
    EXPECT_TRUE(dialogShown);
    ASSERT_TRUE(waitFor([&] { return !results.empty(); })) << "the result is posted";
    EXPECT_EQ(results, (std::vector<int>{0}));
    EXPECT_GE(progress.shown, 1) << "the progress window appeared";
    EXPECT_FALSE(frame->search()->Progress()->isVisible()) << "and closed";
    EXPECT_EQ(frame->m_nSearchState.load(), CMainFrame::kSearchIdle);

    const auto list = vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->texts.size(), 1u);
    EXPECT_EQ(p.app().CodeToUnicode(list->texts[0]), QString::fromUtf16(u"\u0628\u0633\u0645 \u0627\u0644\u0644\u0647 "));
    EXPECT_GT(list->records[0].hits, 0u) << "the phrase is in the sample books";
    EXPECT_GE(vlm::test::readFile(p.userFile(96)).size(), 21u);
    EXPECT_TRUE(p.asker.askedNumbers().empty());

    // The automatic result backup, made on the GUI thread after the search.
    vlm::BackupIndex backups;
    ASSERT_EQ(vlm::ParseBackupIndex(vlm::test::readFile(p.userFile(111)), p.app().m_strMergeVersion, backups),
              vlm::BackupIndexRead::Read);
    ASSERT_EQ(backups.entries.size(), 1u);
    EXPECT_EQ(p.app().CodeToUnicode(backups.entries[0].label).left(8), QString::fromUtf8("البحث : "));
    EXPECT_EQ(vlm::test::readFile(backups.entries[0].path),
              vlm::search::resultArchiveBytes(vlm::test::readFile(p.userFile(96)), vlm::test::readFile(p.userFile(97)),
                                              vlm::test::readFile(p.userFile(95))));
}

TEST(SearchE2e, ClosingDuringASearchEndsTheProgramAfterTheWorker) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame* frame = p.frame();
    searchWholeLibrary(p);
    // Enough statements to keep the worker busy while the window is closed.
    std::vector<std::string> words;
    // Letters only: a digit glued to a word is a word of its own, which the
    // default options drop.
    for (int i = 0; i < 3000; ++i) {
        std::string w = "w";
        for (int n = i; n > 0 || w.size() == 1; n /= 26) w += static_cast<char>('a' + n % 26);
        words.push_back(w);
    }
    QTimer::singleShot(0, [&] {
        CSearch* dialog = frame->search()->Dialog();
        dialog->OnClearList();
        for (const auto& w : words) dialog->AddStatement(w, 1);
        dialog->OnSearch();
    });
    frame->OnCommand(kSearch);
    ASSERT_TRUE(waitFor([&] { return frame->m_nSearchState.load() == CMainFrame::kSearchRunning; }, 10000));
    frame->close();
    EXPECT_TRUE(frame->isVisible()) << "the frame waits for the worker";
    EXPECT_EQ(frame->m_nSearchState.load(), CMainFrame::kSearchClose);
    ASSERT_TRUE(waitFor([&] { return !frame->isVisible(); }));
    EXPECT_EQ(frame->m_nSearchState.load(), CMainFrame::kSearchIdle);
    const auto list = vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)));
    ASSERT_TRUE(list) << "entry 95 is whole";
    ASSERT_EQ(list->texts.size(), words.size());
    EXPECT_LT(list->records.back().hits + list->records.back().books, 1u) << "the last statement did not run";
    EXPECT_TRUE(vlm::test::readFile(p.userFile(96)).empty());
    EXPECT_TRUE(p.asker.askedNumbers().empty()) << "a close during a search asks nothing";
}

// On the Farsi interface "که" typed on the program's Farsi keyboard (its kaf
// key types the Arabic kaf) finds the hits that the pasted word, with the
// Farsi keheh the books hold, finds.
TEST(SearchE2e, AFarsiWordTypedOnTheProgramsKeyboardFindsWhatThePastedOneFinds) {
    WiredProgram p("farsi");
    ASSERT_TRUE(p.started());
    CMainFrame* frame = p.frame();
    searchWholeLibrary(p);
    std::vector<int> results;
    frame->m_onSearchResult = [&](int rebuild) {
        results.push_back(rebuild);
        return true;
    };
    std::string typed, pasted;
    QTimer::singleShot(0, [&] {
        CSearch* dialog = frame->search()->Dialog();
        dialog->OnClearList();
        p.app().TypingLanguage = vlm::kLangFarsi;
        CNewEdit* edit = dialog->edit();
        edit->setFocus();
        // The kaf key (';' on the Latin keyboard) and heh ('i').
        QTest::keyClick(edit, Qt::Key_Semicolon);
        QTest::keyClick(edit, Qt::Key_I);
        edit->GetText(typed);
        edit->SetWideText(QString());
        QGuiApplication::clipboard()->setText(QString::fromUtf8("\u06A9\u0647"));
        edit->paste();
        edit->GetText(pasted);
        dialog->AddStatement(typed, 1);
        dialog->AddStatement(pasted, 1);
        dialog->OnSearch();
    });
    frame->OnCommand(kSearch);
    ASSERT_TRUE(waitFor([&] { return !results.empty(); })) << "the result is posted";
    EXPECT_EQ(typed, "\xDF\xE5") << "the keyboard types kaf and heh";
    EXPECT_EQ(pasted, "\x98\xE5") << "the pasted word keeps its keheh";
    const auto list = vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->records.size(), 2u);
    EXPECT_GT(list->records[0].hits, 0u);
    EXPECT_EQ(list->records[0].hits, list->records[1].hits);
    EXPECT_EQ(list->records[0].books, list->records[1].books);
}

// A search that finds nothing tells so in the program's own message box. Its
// box "don't show this message again" opens clear; ticked and confirmed, the
// message no longer comes, and its show byte is 0 in the file the Exit writes.
TEST(SearchE2e, TheNoHitMessageOpensWithItsBoxClearAndTickingItSwitchesItOff) {
    WiredProgram p("farsi");
    ASSERT_TRUE(p.started());
    CMainFrame* frame = p.frame();
    searchWholeLibrary(p);
    const std::size_t noHit = vlm::message::kNoHitFound - 1;
    ASSERT_LT(noHit, p.app().MessageShowFlags.size());
    ASSERT_EQ(p.app().MessageShowFlags[noHit], 1);

    struct Seen {
        int boxes = 0;
        bool offered = false, ticked = true;
    } seen;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<CMess*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++seen.boxes;
        auto* check = qobject_cast<QAbstractButton*>(box->control(CMess::IdCheck));
        seen.offered = check->isVisibleTo(box);
        seen.ticked = check->isChecked();
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() / 2, check->height() / 2));
        QTest::mouseClick(static_cast<QAbstractButton*>(box->control(CMess::IdOk)), Qt::LeftButton);
    });
    answer.start();
    const auto searchForAbsentWord = [&] {
        QTimer::singleShot(0, [&] {
            CSearch* dialog = frame->search()->Dialog();
            dialog->OnClearList();
            dialog->AddStatement("qqzzxq", 1);
            dialog->OnSearch();
        });
        frame->OnCommand(kSearch);
        ASSERT_TRUE(waitFor([&] { return frame->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
        QTest::qWait(50);
    };
    {
        vlm::controls::GuiAsker messageBoxes;
        vlm::ScopedAsker shown(messageBoxes);
        searchForAbsentWord();
        waitFor([&] { return seen.boxes > 0; });
        EXPECT_EQ(seen.boxes, 1) << "the message came";
        EXPECT_TRUE(seen.offered) << "with its box";
        EXPECT_FALSE(seen.ticked) << "a message that is shown opens with its box clear";
        EXPECT_EQ(p.app().MessageShowFlags[noHit], 0) << "ticking the box switched it off";
        searchForAbsentWord();
        EXPECT_EQ(seen.boxes, 1) << "a message switched off does not come again";
    }
    answer.stop();

    ASSERT_TRUE(p.Restart());
    vlm::frame::BarSettings stored;
    stored.MessageShowFlags.assign(p.app().MessageShowFlags.size(), 9);
    ASSERT_EQ(vlm::frame::parseBarSettings(vlm::test::readFile(p.userFile(vlm::entry::kBarSettings)), stored),
              vlm::frame::BarSettingsParse::Read);
    EXPECT_EQ(stored.MessageShowFlags[noHit], 0) << "the Exit kept the message switched off";
    EXPECT_EQ(std::count(stored.MessageShowFlags.begin(), stored.MessageShowFlags.end(), 1),
              static_cast<std::ptrdiff_t>(stored.MessageShowFlags.size()) - 1)
        << "every other message is still shown";
    EXPECT_EQ(p.app().MessageShowFlags[noHit], 0) << "and the next start reads it so";
}

// Esc while a long list is prepared: the program's dialog stays open with
// its list, nothing is written and no search starts.
TEST(SearchE2e, EscDuringThePreparationOfALongListKeepsTheDialogOpen) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CMainFrame* frame = p.frame();
    searchWholeLibrary(p);
    p.app().ConfirmStop = 0;
    std::vector<std::string> words;
    for (int i = 0; i < 25'000; ++i) words.push_back("w" + std::to_string(i) + "x");
    bool open = false, written = true;
    int rows = 0;
    QTimer::singleShot(0, [&] {
        CSearch* dialog = frame->search()->Dialog();
        dialog->OnClearList();
        dialog->AddStatements(words);
        QCoreApplication::postEvent(dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        dialog->OnSearch();
        open = dialog->isVisible();
        written = std::filesystem::exists(p.userFile(95) + ".tmp");
        rows = dialog->list()->GetItemCount();
        dialog->OnCancel();
    });
    frame->OnCommand(kSearch);
    EXPECT_TRUE(open) << "the dialog stays after Esc";
    EXPECT_FALSE(written) << "no statement list for the worker";
    EXPECT_EQ(rows, 25'000);
    EXPECT_FALSE(frame->search()->Worker()->Running());
    EXPECT_EQ(frame->m_nSearchState.load(), CMainFrame::kSearchIdle);
    EXPECT_TRUE(p.asker.askedNumbers().empty());
}

// The program's window destroyed while its search still runs (the test's
// teardown, or a window torn down by an error): the search ends before the
// progress window and the frame it reports to are gone.
TEST(SearchE2e, AFrameDestroyedDuringItsSearchEndsTheSearchFirst) {
    auto p = std::make_unique<WiredProgram>("english");
    ASSERT_TRUE(p->started());
    CMainFrame* frame = p->frame();
    searchWholeLibrary(*p);
    p->app().ConfirmStop = 0;
    QTimer::singleShot(0, [&] {
        CSearch* dialog = frame->search()->Dialog();
        dialog->OnClearList();
        for (const char* word : {"\xC7\xE1\xE1\xE5", "\xE3\xE4", "\xDD\xED"}) dialog->AddStatement(word, 1);
        dialog->OnSearch();
    });
    frame->OnCommand(kSearch);
    ASSERT_TRUE(frame->search()->Worker()->Running()) << "the search was started";
    p.reset();  // under the address sanitizer a worker outliving its progress window fails here
    SUCCEED();
}

}  // namespace
