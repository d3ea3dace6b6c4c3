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

namespace {

// The class of a modal window that opens while act runs, closed at once;
// empty when none opens.
std::string modalOpenedBy(const std::function<void()>& act) {
    std::string opened;
    QTimer guard;
    guard.setInterval(20);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        opened = modal->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
    });
    guard.start();
    act();
    QApplication::processEvents();
    return opened;
}

// The tree row of the topic with this id, -1 when none shows it.
int treeRowOf(CHlpCont& window, const std::string& id) {
    const auto& nodes = window.TopicTree()->Tree().nodes();
    for (int r = 0; r < window.TopicTree()->GetItemCount(); ++r) {
        const int node = window.TopicTree()->Tree().NodeOf(r);
        if (node >= 0 && vlm::TopicId(nodes[static_cast<std::size_t>(node)].key) == id) return r;
    }
    return -1;
}

}  // namespace

// F1, a click on the topic "Options", Enter: the topic stays shown and no
// window opens (Enter is not Search's); after Back, Enter on the row shows
// it again. The find dialog left with Cancel searches nothing and leaves
// the tree shown, the found topics as they were.
TEST(HelpE2e, EnterOnATopicShowsItAndACancelledFindLeavesTheList) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        QTest::keyClick(p.frame(), Qt::Key_F1);
        QApplication::processEvents();
        auto* window = p.frame()->findChild<CHlpCont*>();
        ASSERT_TRUE(window && window->Ready() && window->isVisible());
        const QString welcome = window->Browser()->toPlainText();

        const int row = treeRowOf(*window, "0000000004");
        ASSERT_GE(row, 0);
        CListCtrlEx& tree = *window->TopicTree();
        tree.EnsureVisible(row);
        QApplication::processEvents();
        const int y = (row - tree.TopRow()) * tree.RowHeight() + tree.RowHeight() / 2;
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(tree.viewport()->width() / 2, y));
        QApplication::processEvents();
        const QString options = window->Browser()->toPlainText();
        ASSERT_NE(options, welcome) << "the click shows the topic";
        if (std::string(language) == "english") EXPECT_TRUE(options.contains("The Options sheet holds"));
        const int shown = window->History().Count();

        EXPECT_EQ(modalOpenedBy([&] { QTest::keyClick(&tree, Qt::Key_Return); }), "") << "Enter opened a window";
        EXPECT_EQ(window->Browser()->toPlainText(), options);
        EXPECT_EQ(window->History().Count(), shown) << "the topic shown is not shown twice";
        EXPECT_EQ(window->m_nListChoice, 0);
        vlm::test::saveScreenshot(window, QStringLiteral("help_enter_on_topic_%1.png").arg(language));

        window->OnBnClickedBack();
        ASSERT_EQ(window->Browser()->toPlainText(), welcome);
        tree.setFocus();
        EXPECT_EQ(modalOpenedBy([&] { QTest::keyClick(&tree, Qt::Key_Return); }), "");
        EXPECT_EQ(window->Browser()->toPlainText(), options) << "Enter shows the row's topic";

        // Search, then Cancel in the find dialog.
        const std::vector<std::uint32_t> found = window->FoundTopicRows();
        const int foundRows = window->FoundList()->GetItemCount();
        EXPECT_EQ(modalOpenedBy([&] { window->OnBnClickedSearch(); }), "CEditSrch");
        EXPECT_EQ(window->m_nListChoice, 0) << "the tree stays";
        EXPECT_TRUE(window->TopicTree()->isVisible());
        EXPECT_EQ(window->FoundTopicRows(), found);
        EXPECT_EQ(window->FoundList()->GetItemCount(), foundRows);
        EXPECT_EQ(window->Browser()->toPlainText(), options);

        // The keys of the main window still work once the help window is closed.
        window->close();
        QApplication::processEvents();
        QApplication::setActiveWindow(p.frame());  // as the window manager does
        QTest::keyClick(p.frame(), Qt::Key_F1);
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible()) << "F1 opens the help again";
    }
}
