// Help in the running program: the Help menu opens the help window in
// Arabic on the library's help set, a topic and a "#VLM2S_" link show their
// passages; F1 in the search dialog shows that dialog's passages in the tip.
#include "app/core/command_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/tree_box.h"
#include "options/core/found_topics.h"
#include "options/ui/explorer1.h"
#include "options/ui/help_tip.h"
#include "options/ui/hlp_cont.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "search/ui/edit_srch.h"
#include "search/ui/search_dialog.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace vlm::command;

using vlm::test::WiredProgram;

namespace {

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

}  // namespace

TEST(HelpE2e, TheHelpMenuOpensTheHelpWindowInArabic) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    QAction* help = menuAction(p.frame()->menuBar(), kHelpWindow);
    ASSERT_TRUE(help) << "the Help menu has the item";
    help->trigger();
    auto* window = p.frame()->findChild<CHlpCont*>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Ready()) << "the help files were read";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromUtf8("مرحباً")))
        << "the first topic of the tree is shown";
    EXPECT_EQ(window->History().Count(), 1);

    // The tree's rows: the root folder, then its topics; the first topic shows its passage.
    ASSERT_TRUE(window->SelectTopicById("0000000001"));
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromUtf8("مرحباً")));
    // Its link to topic 3 ("#VLM2S_3") selects the topic with the padded id.
    window->OnBeforeNavigate2(QStringLiteral("#VLM2S_3"));
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromUtf8("البحث في المكتبة")));
    EXPECT_EQ(window->History().Count(), 2);
    window->OnBnClickedBack();
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromUtf8("مرحباً")));
    window->OnBnClickedForward();
    QApplication::processEvents();
    vlm::test::saveScreenshot(window, QStringLiteral("help_window_arabic.png"));

    // A wider window widens the lists and the browser in proportion.
    const double share = double(window->IndexList()->parentWidget()->parentWidget()->width()) /
                         (window->IndexList()->parentWidget()->parentWidget()->width() + window->Browser()->width());
    window->resize(window->width() + 300, window->height() + 100);
    QApplication::processEvents();
    const double shareAfter = double(window->IndexList()->parentWidget()->parentWidget()->width()) /
                              (window->IndexList()->parentWidget()->parentWidget()->width() + window->Browser()->width());
    EXPECT_NEAR(shareAfter, share, 0.01);

    // The zoom keeps its percentage within 10 and 10005 a step beyond.
    const struct {
        int from;
        void (CHlpCont::*press)();
        int after1, after2;
    } zooms[] = {
        {9995, &CHlpCont::OnBnClickedLarger, 10005, 10005},
        {15, &CHlpCont::OnBnClickedSmaller, 5, 5},
        {130, &CHlpCont::OnBnClickedNormal, 100, 100},
    };
    for (const auto& z : zooms) {
        window->m_nZoom = z.from;
        (window->*z.press)();
        EXPECT_EQ(window->m_nZoom, z.after1) << z.from;
        (window->*z.press)();
        EXPECT_EQ(window->m_nZoom, z.after2) << z.from;
        EXPECT_EQ(window->Browser()->ZoomPercent(), z.after2);
    }

    // Found topics outlive the run in entry 89.
    window->ClearFoundTopics();
    window->AddFoundTopicAt(1);
    window->FillFoundList();
    p.frame()->Help()->SaveAtExit();
    const auto rows = vlm::options::ReadFoundTopics(vlm::test::readFile(p.userFile(89)));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);
}

TEST(HelpE2e, F1InTheSearchDialogShowsItsPassages) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    QAction* search = menuAction(p.frame()->menuBar(), kSearch);
    ASSERT_TRUE(search);
    QString shown;
    bool searchOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CSearch*>(QApplication::activeModalWidget());
        if (!dialog) return;
        searchOpen = true;
        QTimer::singleShot(0, [&] {
            auto* tip = qobject_cast<CHelpTip*>(QApplication::activeModalWidget());
            if (tip) {
                shown = tip->Browser()->toPlainText();
                vlm::test::saveScreenshot(tip, QStringLiteral("help_tip_search_english.png"));
                tip->reject();
            }
        });
        QTest::keyClick(dialog, Qt::Key_F1);
        dialog->reject();
    });
    search->trigger();
    ASSERT_TRUE(searchOpen);
    EXPECT_TRUE(shown.contains("Search dialog.")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\"ben\" and \"ebn\"")) << "both passages of the dialog's key";
}

TEST(HelpE2e, SearchListsTheTopicsThatHoldThePhraseAndTheyOutliveTheRun) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.frame()->OnCommand(kHelpWindow));
    auto* window = p.frame()->findChild<CHlpCont*>();
    ASSERT_TRUE(window && window->Ready());
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* find = qobject_cast<CEditSrch*>(QApplication::activeModalWidget());
        if (!find) return;
        asked = true;
        find->m_pPhrase->SetWideText(QStringLiteral("search"));
        find->OnOK();
    });
    window->OnBnClickedSearch();
    ASSERT_TRUE(asked) << "the find dialog opened";
    EXPECT_EQ(window->m_nListChoice, 2);
    EXPECT_TRUE(window->FoundList()->isVisible());
    // "search" is in About, Welcome, Searching the library and Using the help, each listed once.
    std::vector<std::string> titles;
    for (int r = 0; r < window->FoundList()->GetItemCount(); ++r) titles.push_back(window->FoundList()->GetItemText(r, 1));
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"About Velmora 2", "Searching the library", "Using the help", "Welcome"}));
    QApplication::processEvents();
    vlm::test::saveScreenshot(window, QStringLiteral("help_found_topics_english.png"));
    p.frame()->Help()->SaveAtExit();
    const auto rows = vlm::options::ReadFoundTopics(vlm::test::readFile(p.userFile(89)));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), titles.size());
}

// A search shows the topic it highlights in the found topics, as a click on
// the row would: the first search, and a later one that finds fewer topics
// than the row the user had chosen.
TEST(HelpE2e, SearchShowsTheHighlightedFoundTopic) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(p.frame()->OnCommand(kHelpWindow));
    auto* window = p.frame()->findChild<CHlpCont*>();
    ASSERT_TRUE(window && window->Ready());
    const auto search = [&](const char* phrase) {
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* find = qobject_cast<CEditSrch*>(QApplication::activeModalWidget());
            if (!find) return;
            asked = true;
            find->m_pPhrase->SetWideText(QString::fromLatin1(phrase));
            find->OnOK();
        });
        window->OnBnClickedSearch();
        QApplication::processEvents();
        return asked;
    };
    const auto highlighted = [&] {
        const int row = window->FoundList()->Rows().FirstSelected();
        return row < 0 ? std::string() : window->FoundList()->GetItemText(row, 1);
    };
    const QString printing = QStringLiteral("Print Setup chooses the printer");
    ASSERT_TRUE(window->Browser()->toPlainText().contains("Velmora 2 is a reader")) << "Welcome is shown first";

    ASSERT_TRUE(search("print"));
    EXPECT_EQ(highlighted(), "Printing");
    EXPECT_TRUE(window->Browser()->toPlainText().contains(printing)) << window->Browser()->toPlainText().toStdString();
    vlm::test::saveScreenshot(window, QStringLiteral("help_found_topic_shown_english.png"));

    // The user picks the last of four topics; a search finding one shows that one.
    ASSERT_TRUE(search("search"));
    const int last = window->FoundList()->GetItemCount() - 1;
    ASSERT_EQ(last, 3);
    window->FoundList()->Rows().SelectOnly(last);
    window->FoundList()->Rows().SetFocus(last);
    window->OnFoundChanged();
    const std::string chosen = highlighted();
    EXPECT_FALSE(window->Browser()->toPlainText().contains(printing)) << chosen;
    ASSERT_TRUE(search("print"));
    EXPECT_EQ(highlighted(), "Printing");
    EXPECT_TRUE(window->Browser()->toPlainText().contains(printing));
}
