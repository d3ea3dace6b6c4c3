// The rulings pages and the beliefs answer cards as windows: over the Arabic
// sample library the rulings tree lists a subject's questions and a
// question's answers (library before personal), opens them and steps through
// them; the answer cards list every question; the beliefs cards over a
// fixture tree count, step and beep at their ends; exports write HTML for
// htm and html. Screenshots of both sheets in Arabic are saved.
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "program/navigation_wiring.h"
#include "controls/core/control_services.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/splitter_bar.h"
#include "controls/ui/tree_box.h"
#include "frame/core/frame_library_load.h"
#include "navigation/ui/ah_card_sl_page.h"
#include "navigation/ui/ahk_tree_page.h"
#include "navigation/ui/aq_card_sl_page.h"
#include "navigation/ui/aqaed_sheet.h"
#include "frame/ui/main_frame.h"
#include "controls/core/frame_link.h"
#include "controls/ui/list_ctrl_hd.h"
#include "tests/frame/bare_frame_parts.h"
#include "notes/core/card_key.h"
#include "platform/asker.h"
#include "tests/navigation/fixture_beliefs.h"
#include "tests/support/screenshot.h"
#include "tests/support/stub_frame.h"
#include "tests/support/test_kit_host.h"
#include "tests/support/test_library.h"
#include "program/frame_services_wiring.h"
#include "tests/support/hosted_app.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace vlm::command;

using namespace vlm::nav;

namespace {

// The arguments of one open request, in the order the pages pass them, so tests can compare whole
// sequences of opens.
struct Opened {
    int book, position, start, part;
    bool operator==(const Opened&) const = default;
};

struct RulingsLibrary {
    // Builds the sample library in a temporary folder and loads it into a hosted app. Construction
    // must be finished, and the fonts and all the data must load, before any page is made over it.
    explicit RulingsLibrary(const std::string& language = "arabic") {
        vlm::test::buildTestLibrary(folder.path(), language);
        app = std::make_unique<vlm::test::HostedApp>(folder.path());
        EXPECT_EQ(app->ConstructionPending, 0);
        app->GetAddedFilenames();
        app->CollectionPresent = 1;
        EXPECT_TRUE(app->LoadFonts());
        EXPECT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
    }
    // Turns UTF-8 text into the app's own coding, which is how the tree and list texts are held,
    // so lookups by subject name match.
    std::string code(const char* utf8) const { return app->UnicodeToCode(QString::fromUtf8(utf8)); }

    // The members are declared in the order needed. The folder exists before the constructor body
    // writes to it, the scripted asker is installed before the app is made, and the app, made
    // last, is destroyed first.
    vlm::test::TempFolder folder;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped{asker};
    std::unique_ptr<Cvlm1App> app;
};

// Returns the first row whose text in the column matches exactly, or -1.
int rowWithText(const CListCtrlEx* list, int column, const std::string& text) {
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r, column) == text) return r;
    return -1;
}

// Leaves this row as the only selected row and the focused one. The tests then call the page's
// change handler themselves.
void focusRow(CListCtrlEx* list, int row) {
    list->Rows().SelectOnly(row);
    list->Rows().SetFocus(row);
}

struct TreePage {
    // The page gets the owners that the program's wiring builds, and its open requests are
    // recorded instead of carried out.
    explicit TreePage(RulingsLibrary& lib) : page(vlm::program::navigationOwners(*lib.app)) {
        page.m_openPlace = [this](int b, int p, int s, int part) { opened.push_back({b, p, s, part}); };
        page.resize(760, 520);
        page.ensureInitialised();
    }
    void chooseSubject(const std::string& subject) {
        const int row = rowWithText(page.tree(), vlm::controls::kTreeText, subject);
        // A fatal assertion here only leaves this helper; the calling test goes on with the
        // failure marked.
        ASSERT_GE(row, 0);
        focusRow(page.tree(), row);
        page.OnTreeItemChanged();
    }
    // Chooses the subject and then its question of this number.
    void choose(const std::string& subject, int question) {
        chooseSubject(subject);
        // Questions are matched by the number before the dash in the text of column 0.
        for (int r = 0; r < page.questions()->GetItemCount(); ++r)
            if (questionNumberOfText(page.questions()->GetItemText(r, 0)) == question) {
                focusRow(page.questions(), r);
                page.OnQuestionChanged();
                return;
            }
        FAIL() << "no question " << question;
    }
    CAhkTree page;
    std::vector<Opened> opened;
};

}  // namespace

TEST(RulingsTreePage, ASubjectListsItsQuestionsAndAQuestionItsAnswers) {
    RulingsLibrary lib;
    TreePage t(lib);
    Cvlm1App& app = *lib.app;
    // The sample questions file holds eight questions. The chosen subject has two of them, and
    // question 10 has three answers.
    EXPECT_EQ(t.page.Questions().Count(), 8);
    t.choose(lib.code("النية والوقت"), 10);
    EXPECT_EQ(t.page.questions()->GetItemCount(), 2);
    EXPECT_EQ(t.page.countText()->caption(), app.UiString(vlm::ui_string::kQuestionCount) + " 2");

    // Library rows first, then the personal row, its book numbered after the library's.
    CListCtrlEx* answers = t.page.answers();
    ASSERT_EQ(answers->GetItemCount(), 3);
    std::vector<vlm::notes::CardKey> keys;
    // Column 0 of each answer row holds a card key, parsed here for its book, part and positions.
    for (int r = 0; r < 3; ++r) keys.push_back(*vlm::notes::parseCardKey(answers->GetItemText(r, 0)));
    EXPECT_EQ(keys[0].book, 2);
    EXPECT_EQ(keys[0].part, 0);
    EXPECT_EQ(keys[1].book, 2);
    EXPECT_EQ(keys[1].part, 2);
    EXPECT_EQ(keys[2].book, app.g_nLibraryBooks + 2);
    EXPECT_EQ(keys[0].positionValue, keys[0].start);
    // A footnote answer stands at its page's main-text position, named as a footnote.
    EXPECT_LE(keys[1].positionValue, keys[0].start);
    const std::string adab = BookLabel(app.g_aBookTable[1], app.UiString(vlm::ui_string::kReferenceVolume));
    EXPECT_EQ(answers->GetItemText(0, 1), adab + " " + app.UiString(vlm::ui_string::kReferencePage) + " 2");
    EXPECT_EQ(answers->GetItemText(1, 1), adab + " " + app.UiString(vlm::ui_string::kFootnotes) + " " +
                                              app.UiString(vlm::ui_string::kReferencePage) + " 2");
    // Choosing a question focuses and selects the first answer.
    EXPECT_EQ(answers->Rows().FocusedRow(), 0);
    EXPECT_TRUE(answers->Rows().At(0).selected);

    // A subject without questions empties both lists.
    const int root = rowWithText(t.page.tree(), vlm::controls::kTreeText, lib.code("الأحكام"));
    focusRow(t.page.tree(), root);
    t.page.OnTreeItemChanged();
    EXPECT_EQ(t.page.questions()->GetItemCount(), 0);
    EXPECT_EQ(t.page.answers()->GetItemCount(), 0);
    EXPECT_EQ(t.page.countText()->caption(), app.UiString(vlm::ui_string::kQuestionCount) + " 0");
}

TEST(RulingsTreePage, OkOpensTheFocusedAnswerAndNextAndPreviousStopAtTheEnds) {
    RulingsLibrary lib;
    TreePage t(lib);
    t.choose(lib.code("الأخلاق"), 20);
    CListCtrlEx* answers = t.page.answers();
    ASSERT_EQ(answers->GetItemCount(), 2);
    const auto first = *vlm::notes::parseCardKey(answers->GetItemText(0, 0));
    const auto second = *vlm::notes::parseCardKey(answers->GetItemText(1, 0));
    EXPECT_EQ(second.part, 1);
    // OK opens row 0. ShowItem(1) steps to the next answer and ShowItem(2) to the previous one,
    // and each step opens its answer. From row 0 this gives b, then b again at the end, then a,
    // then a again at the start: a, b, b, a, a.
    t.page.OnOK();
    t.page.ShowItem(1);
    t.page.ShowItem(1);  // at the last answer: a beep, the same answer again
    t.page.ShowItem(2);
    t.page.ShowItem(2);
    const Opened a{first.book, first.positionValue, first.start, 0}, b{second.book, second.positionValue, second.start, 1};
    EXPECT_EQ(t.opened, (std::vector<Opened>{a, b, b, a, a}));
    // The stepping moves the selection with it, which leaves only row 0 chosen.
    EXPECT_EQ(answers->Rows().SelectedRows(), std::vector<int>{0});

    // A question without answers: nothing to open.
    t.choose(lib.code("آداب الكتاب"), 14);
    EXPECT_EQ(answers->GetItemCount(), 0);
    // With no rows, OK opens nothing, so the count stays at the five earlier opens.
    t.page.OnOK();
    EXPECT_EQ(t.opened.size(), 5u);
}

TEST(RulingsTreePage, ScopeOfTheCurrentNodeAndWithoutOne) {
    RulingsLibrary lib;
    TreePage t(lib);
    // Mode 2 with subtrees takes the chosen subject and its subtree, here nodes 1 to 3. Mode 0
    // then takes every node of the tree.
    lib.app->m_settings.rulingsScope = 2;
    lib.app->m_settings.rulingsWithChildren = 1;
    t.chooseSubject(lib.code("آداب طلب العلم"));
    t.page.CollectScope();
    EXPECT_EQ(t.page.ScopeNodes(), (std::vector<int>{1, 2, 3}));
    lib.app->m_settings.rulingsScope = 0;
    t.page.CollectScope();
    EXPECT_EQ(t.page.ScopeNodes().size(), static_cast<std::size_t>(t.page.tree()->Tree().NodeCount()));
}

TEST(RulingsCardsPage, EveryQuestionIsListedAndAnswersOnlyInThePersonalCollectionShow) {
    RulingsLibrary lib;
    TreePage t(lib);
    // The cards page takes the tree page by reference, so t is built before it and outlives it.
    CAhCardSl cards(*lib.app, *lib.app, t.page);
    std::vector<Opened> opened;
    cards.m_openPlace = [&](int b, int p, int s, int part) { opened.push_back({b, p, s, part}); };
    cards.resize(760, 520);
    cards.ensureInitialised();
    CVirtualListCtrl* questions = cards.questions();
    ASSERT_EQ(questions->GetItemCount(), 8);
    // Question 21 has an answer only in the personal collection, and question 14 has none at all;
    // both rows are found by their numbers.
    int personalOnly = -1, none = -1;
    for (int r = 0; r < 8; ++r) {
        const auto n = questionNumberOfText(questions->ItemText(r));
        if (n == 21) personalOnly = r;
        if (n == 14) none = r;
    }
    focusRow(questions, personalOnly);
    cards.OnQuestionChanged();
    ASSERT_EQ(cards.answers()->GetItemCount(), 1);
    EXPECT_EQ(cards.countText()->caption(), lib.app->UiString(vlm::ui_string::kAnswerCount) + " 1");
    // The one answer's book is above the library's book count, so it comes from the personal
    // collection.
    EXPECT_GT(vlm::notes::parseCardKey(cards.answers()->GetItemText(0, 0))->book, lib.app->g_nLibraryBooks);
    cards.OnOK();
    EXPECT_EQ(opened.size(), 1u);

    focusRow(questions, none);
    cards.OnQuestionChanged();
    EXPECT_EQ(cards.answers()->GetItemCount(), 0);
    EXPECT_EQ(cards.countText()->caption(), lib.app->UiString(vlm::ui_string::kAnswerCount) + " 0");
    // An empty answer list opens nothing on OK.
    cards.OnOK();
    EXPECT_EQ(opened.size(), 1u);
}

namespace {

// Stands in for the list export dialogs. The save dialog returns path, or nothing as a cancel;
// free space is always enough; and the file shown afterwards is recorded.
class ScriptedExport : public vlm::controls::ListDialogs {
public:
    std::optional<std::string> ChooseSaveFile(QWidget*, bool&) override { return path; }
    bool CheckFreeSpace(const std::string&) override { return true; }
    void ShowExportedFile(const std::string& shown) override { this->shown = shown; }
    std::optional<std::string> path;
    std::string shown;
};

}  // namespace

TEST(RulingsTreePage, ExportWritesTheChosenAnswersAsHtmlForHtmAndHtml) {
    RulingsLibrary lib;
    TreePage t(lib);
    t.choose(lib.code("النية والوقت"), 10);
    // Choosing question 10 left row 0 selected. Adding row 2 makes two chosen answers out of
    // three, so the export numbers only two rows.
    t.page.answers()->Rows().SetSelected(2, true);
    ScriptedExport dialogs;
    auto* const previousDialogs = &vlm::controls::listDialogs();
    // The dialogs are global. The previous ones are kept and put back at the end, and the export
    // type is set back to 0, so later tests start as before.
    vlm::controls::setListDialogs(&dialogs);
    for (const char* name : {"answers.html", "answers.HTM", "answers.txt"}) {
        dialogs.path = lib.folder.file(name);
        t.page.OnExport();
        // A result of 1 means the file was written; 2, below, is the result when the save dialog
        // returns no path.
        EXPECT_EQ(t.page.m_nExportResult, 1) << name;
        EXPECT_EQ(dialogs.shown, *dialogs.path);
        const std::string written = vlm::test::readFile(*dialogs.path);
        // Case does not matter: answers.HTM is written as HTML, and only the .txt file is written
        // as plain text. "<FONT" marks the HTML form.
        const bool html = std::string(name) != "answers.txt";
        EXPECT_EQ(written.find("<FONT") != std::string::npos, html) << name;
        // Two chosen answers: numbered rows with the question text.
        EXPECT_NE(written.find("|1"), std::string::npos) << name;
        EXPECT_NE(written.find("|2"), std::string::npos) << name;
        EXPECT_EQ(written.find("|3"), std::string::npos) << name;
        EXPECT_NE(written.find("10-"), std::string::npos) << name;
    }
    dialogs.path.reset();
    t.page.OnExport();
    EXPECT_EQ(t.page.m_nExportResult, 2);
    vlm::controls::setListDialogs(previousDialogs);
    vlm::controls::exportType() = 0;
}

TEST(RulingsTreePage, SplittersMoveTheirNeighboursWithinTheirLimits) {
    RulingsLibrary lib;
    TreePage t(lib);
    t.page.show();
    QApplication::processEvents();
    const QRect questions = t.page.questions()->parentWidget()->geometry();
    const QRect answers = t.page.answers()->parentWidget()->geometry();
    // Moving the bar down 30 grows the questions list by 30 and pushes the answers list's top down
    // by 30, while its bottom stays where it was.
    t.page.ApplyHorzSplitter(30);
    EXPECT_EQ(t.page.questions()->parentWidget()->height(), questions.height() + 30);
    EXPECT_EQ(t.page.answers()->parentWidget()->geometry().top(), answers.top() + 30);
    EXPECT_EQ(t.page.answers()->parentWidget()->geometry().bottom(), answers.bottom());
    // The bar's limits lie strictly inside the span of the two lists.
    const auto limits = t.page.horzBar()->m_limits();
    EXPECT_GT(limits.low, questions.top());
    EXPECT_LT(limits.high, answers.bottom());
    // A resize shares the change between the lists by their heights.
    t.page.resize(t.page.width(), t.page.height() + 100);
    QApplication::processEvents();
    const int q = t.page.questions()->parentWidget()->height(), a = t.page.answers()->parentWidget()->height();
    EXPECT_GT(q, questions.height() + 30);
    EXPECT_GT(a, answers.height() - 30);
    // QRect's bottom is its top plus its height less one, so bottom + 1 is where the answers list
    // ends. From there, 26 + 2 * 4 pixels reach the page's height.
    EXPECT_EQ(t.page.answers()->parentWidget()->geometry().bottom() + 1 + 26 + 2 * 4, t.page.height());
}

namespace {

struct CardsPage {
    // Members are made in declaration order, so the fixture tree exists before the page that keeps
    // a reference to it. The scope is collected and marked current before the page initialises, so
    // the page fills from that scope.
    explicit CardsPage(Cvlm1App& app) : page(app, app.m_settings, app, tree) {
        page.m_openSource = [this](int b, int p) { opened.push_back({b, p}); };
        tree.CollectScope();
        tree.outdated = false;
        page.resize(700, 420);
        page.ensureInitialised();
    }
    vlm::test::FixtureBeliefs tree;
    CAqCardSl page;
    std::vector<std::pair<int, int>> opened;
};

}  // namespace

TEST(BeliefsCardsPage, TheScopeCountMatchesTheFixtureAndTheEndsBeepWithoutOpening) {
    RulingsLibrary lib("english");
    CardsPage c(*lib.app);
    CListCtrlEx* cards = c.page.cards();
    ASSERT_EQ(cards->GetItemCount(), 7);  // 3 + 1 + 3 sources of the tree's book nodes
    EXPECT_EQ(c.page.countText()->caption(), lib.app->UiString(vlm::ui_string::kCount) + " 7");
    EXPECT_EQ(cards->GetItemText(6, CAqCardSl::kPathColumn), "Beliefs - Justice - Book four again");

    // OK opens row 0, book 4 at position 10. The next six NextCard calls open rows 1 to 6, the
    // last being book 4's third source at 90, under node 5.
    c.page.OnOK();
    c.page.PreviousCard();  // at the first card: a beep, nothing opened
    for (int i = 0; i < 7; ++i) c.page.NextCard();  // the seventh is beyond the last: a beep
    EXPECT_EQ(c.opened.size(), 7u);
    EXPECT_EQ(c.opened.front(), std::make_pair(4, 10));
    EXPECT_EQ(c.opened.back(), std::make_pair(4, 90));
    EXPECT_EQ(cards->Rows().FocusedRow(), 6);
    EXPECT_EQ(cards->Rows().SelectedRows(), std::vector<int>{6});

    // The scope dialog: OK with the same settings does not refill; another scope does.
    c.page.m_chooseScope = [](TreeScope&) { return true; };
    // With the settings at 0 and 0, like the tree's scope {0, 0}, an accepted dialog that changes
    // nothing runs no collection.
    lib.app->m_settings.beliefsScope = 0;
    lib.app->m_settings.beliefsWithChildren = 0;
    const int collections = c.tree.collections;
    c.page.OnScope();
    EXPECT_EQ(c.tree.collections, collections);
    c.page.m_chooseScope = [&](TreeScope& s) {
        s.mode = 2;
        return true;
    };
    // The fixture collects from its own scope field, not from the page's choice, so the tree is
    // set to the current node alone to match mode 2. Node 2 gives book 4's three cards, and the
    // page stores mode 2 in the settings.
    c.tree.scope = {2, 0};
    c.page.OnScope();
    EXPECT_EQ(c.tree.collections, collections + 1);
    EXPECT_EQ(cards->GetItemCount(), 3);
    EXPECT_EQ(lib.app->m_settings.beliefsScope, 2);
}

TEST(BeliefsCardsPage, DeletingRowsShowsTheCountAfterwards) {
    RulingsLibrary lib("english");
    CardsPage c(*lib.app);
    CListCtrlEx* cards = c.page.cards();
    for (int r = 0; r < 4; ++r) cards->Rows().SetSelected(r, true);
    // Confirmation is turned off so the delete needs no answer. Four of the seven rows go, which
    // leaves three.
    cards->m_bConfirmDelete = 0;
    cards->OnDelete();
    EXPECT_EQ(cards->GetItemCount(), 3);
    EXPECT_EQ(c.page.countText()->caption(), lib.app->UiString(vlm::ui_string::kCount) + " 3");
    EXPECT_TRUE(cards->isVisibleTo(&c.page));
}

TEST(BeliefsCardsPage, AnOutdatedListIsRefilledWhenThePageShows) {
    RulingsLibrary lib("english");
    CardsPage c(*lib.app);
    c.tree.scope = {2, 0};
    // Marked outdated with the current-node scope, the list is refilled when the page shows and
    // the flag is cleared. Node 2 gives three cards.
    c.tree.outdated = true;
    c.page.show();
    QApplication::processEvents();
    EXPECT_FALSE(c.tree.outdated);
    EXPECT_EQ(c.page.cards()->GetItemCount(), 3);
}

TEST(RulingsScreenshots, BothSheetsInArabic) {
    RulingsLibrary lib;
    Cvlm1App& app = *lib.app;
    vlm::test::FixtureBeliefs beliefs;
    // The rulings sheet holds the tree page and the answer cards page, which takes the tree page.
    // Both pages are made with new and handed to the sheet.
    CAllControlsSheet ahkam("", false, nullptr, 0);
    ahkam.m_bModeless = true;
    ahkam.m_nCaptionNumber = 29;
    auto* tree = new CAhkTree(vlm::program::navigationOwners(app));
    tree->m_openPlace = {};
    auto* answerCards = new CAhCardSl(app, app, *tree);
    tree->ensureInitialised();
    ahkam.AddPage(tree);
    ahkam.AddPage(answerCards);
    ahkam.resize(820, 600);
    ahkam.show();
    QApplication::processEvents();
    // The subject is chosen and its first question is taken, so the screenshot shows filled lists.
    const int row = rowWithText(tree->tree(), vlm::controls::kTreeText, lib.code("النية والوقت"));
    focusRow(tree->tree(), row);
    tree->OnTreeItemChanged();
    focusRow(tree->questions(), 0);
    tree->OnQuestionChanged();
    QApplication::processEvents();
    ASSERT_TRUE(ahkam.grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("rulings_sheet_arabic.png"))));
    ahkam.setActivePage(1);
    focusRow(answerCards->questions(), 0);
    answerCards->OnQuestionChanged();
    QApplication::processEvents();
    ASSERT_TRUE(ahkam.grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("rulings_cards_arabic.png"))));

    // The beliefs answer cards over the fixture tree, in Arabic.
    beliefs.nodes = {{"", 1, 1, lib.code("العقائد")}, {"", 2, 1, lib.code("التوحيد")}, {"2", 3, 0, lib.code("آداب المتعلم")},
                     {"", 2, 1, lib.code("العدل")}, {"4", 3, 0, lib.code("الأخلاق")}};
    // The fixture's nodes and sources are replaced: there are now two book nodes, book 2 with two
    // sources and book 4 with one.
    beliefs.sources.clear();
    beliefs.sources[2] = {{lib.code("الأول: أن يخلص النية لله تعالى"), 100, 180}, {lib.code("الثاني: أن يغتنم أيام الشباب"), 180, 260}};
    beliefs.sources[4] = {{lib.code("راستگویی پایه‌ی اعتماد مردم"), 200, 300}};
    // The scope is collected after the nodes change, since the scope list indexes into them; the
    // three sources give three cards.
    beliefs.CollectScope();
    CAllControlsSheet aqaed("", false, nullptr, 0);
    aqaed.m_bModeless = true;
    aqaed.m_nCaptionNumber = 28;
    auto* cards = new CAqCardSl(app, app.m_settings, app, beliefs);
    aqaed.AddPage(cards);
    aqaed.resize(700, 420);
    aqaed.show();
    QApplication::processEvents();
    EXPECT_EQ(cards->cards()->GetItemCount(), 3);
    ASSERT_TRUE(aqaed.grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("beliefs_cards_arabic.png"))));
}

namespace {

class NoSheetParts : public vlm::test::BareFrameParts {};

}  // namespace

// The Aqaed dock in a frame: F5 and Shift+F5 step through the cards and stop
// at the ends without opening anything; the sheet's OK on the cards page
// hides the sheet and opens the focused card; a deactivation collects the
// beliefs scope; the close keeps the cards' sort column.
TEST(AqaedSheet, TheFramesCardCommandsAndTheSheetsMessages) {
    RulingsLibrary lib("english");
    // A stub main frame is installed and the app's frame pointer is cleared before the real frame
    // is created over the app's frame services.
    vlm::controls::setMainFrame(&vlm::test::stubFrame());
    lib.app->g_pMainFrame = nullptr;
    NoSheetParts parts;
    auto frame = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*lib.app), parts);
    ASSERT_TRUE(frame->OnCreate());
    vlm::test::FixtureBeliefs tree;
    // The scope is collected and marked current, so the cards page fills from the fixture when
    // first shown, without asking for another collection.
    tree.CollectScope();
    tree.outdated = false;
    // The tree page is handed to the dock builder together with a callback that counts the tree
    // page's OKs.
    auto* treePage = new CProppnew(1146, 0);
    int treeOks = 0;
    AqaedSheetDock* dock = buildAqaedSheet(*frame, vlm::program::navigationOwners(*lib.app), treePage, tree, [&] { ++treeOks; });
    std::vector<std::pair<int, int>> opened;
    dock->cardsPage()->m_openSource = [&](int b, int p) { opened.push_back({b, p}); };
    frame->show();
    EXPECT_FALSE(dock->isVisible());
    // Until the cards page was shown its list is empty: F5 beeps.
    EXPECT_TRUE(frame->OnCommand(kNextBeliefCard));
    EXPECT_TRUE(opened.empty());
    dock->show();
    dock->sheet()->setActivePage(1);
    QApplication::processEvents();
    // Showing the cards page fills it with the fixture's seven cards, starting from the first
    // card.
    ASSERT_EQ(dock->cardsPage()->cards()->GetItemCount(), 7);

    // Every press is handled, including the ones that only beep.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(frame->OnCommand(kNextBeliefCard));
    EXPECT_EQ(opened.size(), 6u);  // rows 1 to 6; the last two presses beep
    // From row 6, the seven presses open rows 5 down to 0, six more opens, and the seventh press
    // beeps. The last card opened is the first card, book 4 at 10.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(frame->OnCommand(kPreviousBeliefCard));
    EXPECT_EQ(opened.size(), 12u);
    EXPECT_EQ(opened.back(), std::make_pair(4, 10));

    // OK on page 1, the cards page, hides the dock and opens the focused card, row 0. OK on page 0
    // goes to the tree page's callback instead.
    vlm::controls::frameSheetEvent(vlm::controls::SheetEvent::Ok, dock->sheet()->handle(), 1);
    EXPECT_FALSE(dock->isVisible());
    EXPECT_EQ(opened.size(), 13u);
    vlm::controls::frameSheetEvent(vlm::controls::SheetEvent::Ok, dock->sheet()->handle(), 0);
    EXPECT_EQ(treeOks, 1);
    const int collections = tree.collections;
    // A deactivation of the sheet runs one scope collection.
    vlm::controls::frameSheetEvent(vlm::controls::SheetEvent::Deactivated, dock->sheet()->handle(), 0);
    EXPECT_EQ(tree.collections, collections + 1);

    // Destroying the frame closes the sheet, which saves the cards' sort column into the settings.
    dock->cardsPage()->cards()->Header()->m_nSortColumn = 3;
    frame.reset();
    EXPECT_EQ(lib.app->m_settings.beliefsCardsColumn, 3);
}
