// The search dialog opened again in one run of the program: each opening
// shows the last statement list, an empty edit that takes the typed keys,
// the range as the Range sheet left it and the text a caller passed (the
// tools page's "send to search");
// a search made while a result is loaded keeps the show-hits switch, so the
// new result is marked; a stop in the similar-words dialog ends both passes.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "reader/core/view_styles.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/core/search_range.h"
#include "search/core/statement_list_file.h"
#include "search/core/result_backup_series.h"
#include "app/core/backup_series.h"
#include "controls/ui/backup_dialog.h"
#include "program/backup_wiring.h"
#include "search/ui/extract.h"
#include "search/ui/search_dialog.h"
#include "search/ui/srch_win.h"
#include "search/ui/search_session.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/wait_for.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace vlm::command;

namespace {

using vlm::test::readFile;
using vlm::test::waitFor;
using vlm::test::WiredProgram;
using vlm::test::writeFile;


// The first books of the library as the search range, as the Range sheet builds it.
void searchBooks(WiredProgram& p, std::uint32_t books) {
    std::vector<std::uint64_t> ends;
    for (const auto& rec : p.app().g_aAllBookInf) ends.push_back(rec.running);
    vlm::search::SearchRangeState range = p.frame()->m_searchRange;
    range.m_aSearchRange.clear();
    range.g_aRangeBooks.clear();
    for (std::uint32_t u = 1; u <= std::min<std::uint32_t>(books, static_cast<std::uint32_t>(ends.size())); ++u) {
        const auto t = vlm::search::wholeUnit(u, ends);
        range.m_aSearchRange.push_back({t.unit, t.first, t.last});
        range.g_aRangeBooks.push_back({u - 1, '0', '0'});
    }
    p.frame()->SetSearchRangeState(range);
}

// What one opening of the dialog showed before act ran.
struct Opening {
    std::vector<std::string> rows;
    std::string edit, count, range;
    bool editHasFocus = false;
};

Opening openDialog(WiredProgram& p, std::uint32_t command, const std::function<void(CSearch&)>& act) {
    Opening seen;
    vlm::test::whenModal<CSearch>([&](CSearch& d) {
        for (int r = 0; r < d.list()->GetItemCount(); ++r) seen.rows.push_back(d.list()->GetItemText(r, 0));
        d.edit()->GetText(seen.edit);
        seen.count = static_cast<CustomStatic*>(d.control(CSearch::IdCount))->caption();
        seen.range = static_cast<CustomStatic*>(d.control(CSearch::IdRangeText))->caption();
        seen.editHasFocus = d.focusWidget() == d.edit();
        act(d);
        if (d.isVisible()) d.OnCancel();
    });
    p.frame()->OnCommand(command);
    return seen;
}

// "bism allah" typed on the Arabic keyboard where the dialog's keys go.
void typeBismAllah(WiredProgram& p, CSearch& d) {
    p.app().TypingLanguage = vlm::kLangArabic;
    QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
    for (const auto key : {Qt::Key_F, Qt::Key_S, Qt::Key_L, Qt::Key_Space, Qt::Key_H, Qt::Key_G, Qt::Key_G, Qt::Key_I})
        QTest::keyClick(target, key);
}

std::string bismAllah(WiredProgram& p) { return p.app().UnicodeToCode(QString::fromUtf16(u"\u0628\u0633\u0645 \u0627\u0644\u0644\u0647")); }

void clickSearch(CSearch& d) { QTest::mouseClick(static_cast<QAbstractButton*>(d.control(CSearch::IdSearch)), Qt::LeftButton); }

}  // namespace

TEST(SearchDialogReopenE2e, EveryOpeningShowsTheLastListAnEmptyEditThatTakesKeysAndTheRange) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    searchBooks(p, 100000);
    std::vector<int> results;
    p.frame()->m_onSearchResult = [&](int rebuild) {
        results.push_back(rebuild);
        return true;
    };

    const Opening first = openDialog(p, kSearch, [&](CSearch& d) {
        typeBismAllah(p, d);
        clickSearch(d);
    });
    EXPECT_TRUE(first.editHasFocus);
    ASSERT_TRUE(waitFor([&] { return !results.empty(); })) << "the first search ran";
    ASSERT_EQ(vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)))->texts.size(), 1u);

    // The Range sheet chose two books meanwhile.
    searchBooks(p, 2);
    std::string typed;
    bool stillOpenAfterReturn = false;
    int rowsAfterReturn = 0;
    const Opening second = openDialog(p, kSearch, [&](CSearch& d) {
        typeBismAllah(p, d);
        d.edit()->GetText(typed);
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Return);
        stillOpenAfterReturn = d.isVisible();
        rowsAfterReturn = d.list()->GetItemCount();
    });
    EXPECT_EQ(second.rows, std::vector<std::string>{bismAllah(p)}) << "the last statement list is shown";
    EXPECT_EQ(second.count.substr(second.count.rfind(' ')), " 1") << "the count of the list shown";
    EXPECT_EQ(second.edit, "") << "the edit starts empty";
    EXPECT_TRUE(second.editHasFocus) << "typed keys go to the edit";
    EXPECT_EQ(typed, bismAllah(p));
    EXPECT_TRUE(stillOpenAfterReturn) << "Return transfers the statement, it does not search";
    EXPECT_EQ(rowsAfterReturn, 2);
    EXPECT_EQ(results.size(), 1u) << "no second search";
    EXPECT_NE(second.range, first.range);
    EXPECT_NE(second.range.find(" 2 "), std::string::npos) << second.range;

    // A third opening is as right as the second.
    const Opening third = openDialog(p, kSearch, [](CSearch&) {});
    EXPECT_EQ(third.rows, std::vector<std::string>{bismAllah(p)});
    EXPECT_EQ(third.edit, "");
    EXPECT_TRUE(third.editHasFocus);
}

// The search folds what is typed (teh marbuta as heh, the keheh as kaf); the
// dialog opened again lists the statements as the user typed them, and the
// range text names one book in the singular.
TEST(SearchDialogReopenE2e, TheNextOpeningListsTheStatementsAsTyped) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    searchBooks(p, 1);
    int loaded = 0;
    p.frame()->m_onSearchResult = [&](int rebuild) {
        ++loaded;
        return p.frame()->LoadSearchResult(rebuild);
    };
    const std::vector<std::string> typed{p.app().UnicodeToCode(QString::fromUtf8("النية")),
                                         p.app().UnicodeToCode(QString::fromUtf8("کوچک"))};
    const Opening first = openDialog(p, kSearch, [&](CSearch& d) {
        for (const std::string& s : typed) d.AddStatement(s, 1);
        clickSearch(d);
    });
    ASSERT_TRUE(waitFor([&] { return loaded == 1 && p.frame()->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
    const auto written = vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)));
    ASSERT_TRUE(written);
    ASSERT_EQ(written->texts.size(), 2u);
    EXPECT_NE(written->texts[0], typed[0] + " ") << "the search wrote the folded form";
    EXPECT_NE(first.range.find(" 1 " + p.app().UnicodeToCode(QString::fromUtf8("كتاب،"))), std::string::npos) << first.range;

    const Opening second = openDialog(p, kSearch, [](CSearch&) {});
    EXPECT_EQ(second.rows, typed) << "listed as typed";
    // What the next search writes is what the first one wrote.
    openDialog(p, kSearch, [&](CSearch& d) { clickSearch(d); });
    ASSERT_TRUE(waitFor([&] { return loaded == 2 && p.frame()->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
    EXPECT_EQ(vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)))->texts, written->texts);
    EXPECT_EQ(openDialog(p, kSearch, [](CSearch&) {}).rows, typed);
}

// A phrase copied from a book with its comma glued to the last word finds
// the book, with the digits-and-signs switch on and off, as the same phrase
// with the comma apart does; the results window lists each hit under the
// statement as it was typed, not in the folded spelling that was searched.
TEST(SearchDialogReopenE2e, AStatementWithAGluedSignFindsItsBookAndIsListedAsTyped) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    searchBooks(p, 100000);
    int loaded = 0;
    p.frame()->m_onSearchResult = [&](int rebuild) {
        ++loaded;
        return p.frame()->LoadSearchResult(rebuild);
    };
    const auto code = [&](const char* utf8) { return p.app().UnicodeToCode(QString::fromUtf8(utf8)); };
    const std::string glued = code("طالب العلم،"), apart = code("طالب العلم ،"), folded = code("النية");
    for (const std::uint32_t ignoreSigns : {1u, 0u}) {
        SCOPED_TRACE(ignoreSigns ? "signs ignored" : "signs searched");
        p.frame()->m_barSettings.SearchOptionIgnoreDigits = ignoreSigns;
        openDialog(p, kSearch, [&](CSearch& d) {
            d.OnClearList();
            for (const std::string& s : {glued, apart, folded}) d.AddStatement(s, 1);
            clickSearch(d);
        });
        ASSERT_TRUE(waitFor([&] { return loaded > 0 && p.frame()->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
        loaded = 0;
        const auto list = vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->texts.size(), 2u) << "the glued phrase is the phrase apart: written once";
        EXPECT_GT(list->records[0].hits, 0u) << "the phrase copied from the book finds it";
        EXPECT_GT(list->records[1].hits, 0u);
        EXPECT_NE(list->texts[1], folded + " ") << "the search wrote the folded form";

        // What each hit row of the results window says was searched.
        CSrchWin& results = *p.frame()->search()->Results();
        std::set<std::string> listed;
        for (int row = 0; row < results.BookList()->GetItemCount(); ++row) {
            ASSERT_EQ(results.SelectBook(std::stoi(results.BookList()->GetItemText(row, 3))), 1);
            for (int hit = 0; hit < results.HitList()->GetItemCount(); ++hit)
                listed.insert(results.HitList()->GetItemText(hit, 3));
        }
        EXPECT_EQ(listed, (std::set<std::string>{glued + " ", folded + " "}));
    }
}

// What the results window lists under each hit of every book.
std::set<std::string> listedStatements(WiredProgram& p) {
    CSrchWin& results = *p.frame()->search()->Results();
    std::set<std::string> listed;
    for (int row = 0; row < results.BookList()->GetItemCount(); ++row) {
        EXPECT_EQ(results.SelectBook(std::stoi(results.BookList()->GetItemText(row, 3))), 1);
        for (int hit = 0; hit < results.HitList()->GetItemCount(); ++hit) listed.insert(results.HitList()->GetItemText(hit, 3));
    }
    return listed;
}

// The saved-results dialog: its preview rows, then the first backup restored.
std::vector<std::string> g_previewTexts;
void previewAndRestore(vlm::controls::CBackupDialog& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::qWait(50);
        g_previewTexts.clear();
        for (int r = 0; r < dialog.previewList()->GetItemCount(); ++r) g_previewTexts.push_back(dialog.previewList()->GetItemText(r, 0));
        dialog.backupList()->Rows().SelectOnly(0);
        dialog.backupList()->Rows().SetFocus(0);
        dialog.OnRestore();
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
}

// The statements come back as they were typed, not folded as searched, after
// a restart and after a saved result is restored: in the search dialog, the
// results window and the saved-results list.
TEST(SearchDialogReopenE2e, TheStatementsStayAsTypedOverARestartAndARestoredBackup) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    searchBooks(p, 100000);
    const auto code = [&](const char* utf8) { return p.app().UnicodeToCode(QString::fromUtf8(utf8)); };
    const std::vector<std::string> typed{code("النية"), code("طالب العلم،")};
    const auto search = [&](const std::vector<std::string>& statements) {
        int loaded = 0;
        p.frame()->m_onSearchResult = [&](int rebuild) {
            ++loaded;
            return p.frame()->LoadSearchResult(rebuild);
        };
        openDialog(p, kSearch, [&](CSearch& d) {
            d.OnClearList();
            for (const std::string& s : statements) d.AddStatement(s, 1);
            clickSearch(d);
        });
        EXPECT_TRUE(waitFor([&] { return loaded > 0 && p.frame()->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
        p.frame()->m_onSearchResult = nullptr;
    };
    search(typed);
    const auto written = vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)));
    ASSERT_TRUE(written);
    ASSERT_EQ(written->texts.size(), 2u);
    EXPECT_NE(written->texts[0], typed[0] + " ") << "the search wrote the folded form";
    const std::set<std::string> asTyped{typed[0] + " ", typed[1] + " "};
    ASSERT_EQ(listedStatements(p), asTyped) << "within the run";
    ASSERT_EQ(vlm::search::AutoResultBackup(p.app().FileServices()), vlm::BackupMade::Made);

    ASSERT_TRUE(p.Restart());
    EXPECT_EQ(openDialog(p, kSearch, [](CSearch&) {}).rows, typed) << "the dialog after a restart";
    EXPECT_EQ(listedStatements(p), asTyped) << "the results window after a restart";

    // Another search, then the saved one restored through the dialog.
    search({code("الله")});
    vlm::program::setBackupDialogHook(previewAndRestore);
    p.asker.push(6);
    p.frame()->OnCommand(kResultBackups);
    vlm::program::setBackupDialogHook(nullptr);
    EXPECT_EQ(g_previewTexts, typed) << "the saved-results list";
    EXPECT_EQ(listedStatements(p), asTyped) << "the results window after the restore";
    EXPECT_EQ(openDialog(p, kSearch, [](CSearch&) {}).rows, typed) << "the dialog after the restore";
}

// A statement list whose count does not fit its file (the user's file damaged
// on disk): the dialog lists nothing, names the file once a run, not at each
// opening, and leaves it as it is. With no result shown it is named as a
// damaged result; beside a shown result (whose records still find their
// statements) as a list whose statements cannot be shown, the result staying
// shown, also at the next start. A search replaces it, and a later damage is
// named again.
TEST(SearchDialogReopenE2e, ADamagedStatementListIsNamedOnceARunAndKept) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    const std::string path = p.userFile(95);
    const auto damage = [&] {
        std::string bytes = readFile(path);
        if (bytes.size() < 4) bytes = vlm::search::statementListBytes({"first ", "second "});
        bytes.replace(0, 4, 4, '\xff');
        writeFile(path, bytes);
        return bytes;
    };
    const auto namedOnOpenings = [&](int openings, int message) {
        const std::string damaged = readFile(path);
        const std::size_t before = p.asker.asked().size();
        for (int i = 0; i < openings; ++i) EXPECT_TRUE(openDialog(p, kSearch, [](CSearch&) {}).rows.empty());
        std::vector<vlm::AskRequest> asked = p.asker.asked();
        asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].number, message);
        EXPECT_EQ(asked[0].shownName, path);
        EXPECT_EQ(asked[0].body, p.app().Messages.text(message)) << "the catalogue's words";
        EXPECT_EQ(readFile(path), damaged) << "kept as it is";
    };
    damage();
    namedOnOpenings(2, vlm::message::kSearchResultDamagedKept);

    int loaded = 0;
    p.frame()->m_onSearchResult = [&](int rebuild) {
        ++loaded;
        return p.frame()->LoadSearchResult(rebuild);
    };
    openDialog(p, kSearch, [&](CSearch& d) {
        d.AddStatement(p.app().UnicodeToCode(QString::fromUtf8("الله")), 1);
        clickSearch(d);
    });
    ASSERT_TRUE(waitFor([&] { return loaded == 1 && p.frame()->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
    p.frame()->m_onSearchResult = nullptr;
    ASSERT_TRUE(vlm::search::parseStatementList(readFile(path))) << "the search replaced it";
    const auto shownBooks = [&] { return p.frame()->search()->Results()->BookList()->GetItemCount(); };
    ASSERT_GT(shownBooks(), 0);

    damage();
    namedOnOpenings(2, vlm::message::kStatementListDamagedKept);
    EXPECT_GT(shownBooks(), 0) << "the result stays shown";
    ASSERT_TRUE(p.Restart());
    EXPECT_TRUE(p.app().g_bSearchResultLoaded) << "the result is shown at the next start";
    EXPECT_GT(shownBooks(), 0);
    namedOnOpenings(2, vlm::message::kStatementListDamagedKept);
}

TEST(SearchDialogReopenE2e, TheToolsPageOpensItWithItsTextEachTime) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    // The tools page passes "*first-second": both words are listed, the second stays in the edit.
    for (const char* text : {"*alpha-beta", "*gamma-delta"}) {
        std::string edit;
        std::vector<std::string> rows;
        vlm::test::whenModal<CSearch>([&](CSearch& d) {
            d.edit()->GetText(edit);
            for (int r = 0; r < d.list()->GetItemCount(); ++r) rows.push_back(d.list()->GetItemText(r, 0));
            d.OnCancel();
        });
        p.frame()->search()->SearchWithText(text, true);
        const std::string s(text);
        EXPECT_EQ(edit, s.substr(s.find('-') + 1)) << text;
        EXPECT_EQ(rows, (std::vector<std::string>{s.substr(1, s.find('-') - 1), s.substr(s.find('-') + 1)})) << text;
    }
}

// A search made while a result is loaded: the dialog's command takes the old
// hits off with the switch set and gives the switch back, so the new
// result's hits are marked in the open book window.
TEST(SearchDialogReopenE2e, ASearchOverALoadedResultKeepsTheHitsShown) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    searchBooks(p, 100000);
    CMainFrame* frame = p.frame();
    int loaded = 0;
    frame->m_onSearchResult = [&](int rebuild) {
        const bool ok = frame->LoadSearchResult(rebuild);
        ++loaded;
        return ok;
    };
    openDialog(p, kSearch, [&](CSearch& d) {
        d.AddStatement(bismAllah(p), 1);
        clickSearch(d);
    });
    ASSERT_TRUE(waitFor([&] { return loaded == 1 && frame->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
    ASSERT_EQ(p.app().g_bSearchResultLoaded, 1);
    CSrchWin& results = *frame->search()->Results();
    results.OnOK();
    CSplitfrm* window = frame->ActiveBookFrame();
    ASSERT_TRUE(window);
    CStudy* view = window->View(results.m_nCurPart);
    ASSERT_TRUE(view);
    const int hit = static_cast<int>(results.m_nCurPartPos);
    const int marked = vlm::reader::hitStyleOf(results.m_nCurPart);
    ASSERT_EQ(view->StyleAt(hit), marked);

    for (int search = 2; search <= 3; ++search) {
        openDialog(p, kSearch, [&](CSearch& d) { clickSearch(d); });
        ASSERT_TRUE(waitFor([&] { return loaded == search && frame->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
        EXPECT_EQ(p.app().m_settings.showSearchHits, 1) << "search " << search;
        EXPECT_EQ(view->StyleAt(hit), marked) << "the new result is marked, search " << search;
    }
}

// Esc in the similar-words dialog's library pass, with the stop not
// confirmed: the run ends there, the personal collection's pass included.
TEST(SearchDialogReopenE2e, AStopInTheLibraryPassOfSimilarWordsEndsTheWholeRun) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    p.app().ConfirmStop = 0;
    for (int opening = 1; opening <= 2; ++opening) {
        int rowsAfterStop = -1, rowsWithoutStop = -1;
        openDialog(p, kSearch, [&](CSearch& d) {
            d.edit()->SetText(QRect(), p.app().UnicodeToCode(QString::fromUtf16(u"العلم")));
            vlm::test::whenModal<CExtract>([&](CExtract& similar) {
                similar.OnSimilar();
                rowsWithoutStop = similar.list()->GetItemCount();
                similar.list()->DeleteAllItems();
                QCoreApplication::postEvent(&similar, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                similar.OnSimilar();
                rowsAfterStop = similar.list()->GetItemCount();
                similar.reject();
            });
            d.OnRelated();
        });
        EXPECT_GT(rowsWithoutStop, 0) << "opening " << opening;
        EXPECT_EQ(rowsAfterStop, 0) << "no pass ran after the stop, opening " << opening;
    }
}
