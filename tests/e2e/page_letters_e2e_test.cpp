// A Farsi book whose first pages are numbered with letters (الف, ب, پ, ت):
// page پ reads apart from page ب wherever a page label stands on its own or
// ends a text: the contents pane's page column, the status bar, a card's
// title in the subject tree and the cards list, the page chooser (Ctrl+W)
// and the results window's page column. پ has three dots under its
// stroke where ب has one: drawn apart, they are two more separate parts of
// ink, and the rows are high enough to hold them.
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/n_status.h"
#include "controls/ui/tree_box.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/subject_sheet.h"
#include "notes/core/card_selection.h"
#include "notes/ui/cards_sel_page.h"
#include "notes/ui/subject_page.h"
#include "reader/ui/contents_pane.h"
#include "reader/ui/jump_dialog.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/core/library_search.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/book_window_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/ink.h"
#include "tests/support/screenshot.h"
#include "tools/builder/code_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vlm::test {
namespace {

const QString kBeh = QStringLiteral("ب");
const QString kPeh = QStringLiteral("پ");

// Separate parts of ink (4-connected) in an area of a picture.
int inkParts(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    std::vector<char> seen(static_cast<std::size_t>(inside.width() * inside.height()), 0);
    const auto at = [&](int x, int y) -> char& {
        return seen[static_cast<std::size_t>((y - inside.top()) * inside.width() + (x - inside.left()))];
    };
    int parts = 0;
    std::vector<QPoint> stack;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (at(x, y) || !isInk(image.pixel(x, y))) continue;
            ++parts;
            at(x, y) = 1;
            stack.assign(1, QPoint(x, y));
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (const QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
                    if (!inside.contains(n) || at(n.x(), n.y()) || !isInk(image.pixel(n))) continue;
                    at(n.x(), n.y()) = 1;
                    stack.push_back(n);
                }
            }
        }
    return parts;
}

// The rows of an area that hold ink: none on its first or last row means
// nothing was cut there.
std::pair<int, int> inkRows(const QImage& image, const QRect& area) {
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image.pixel(x, y))) {
                if (top < 0) top = y;
                bottom = y;
            }
    return {top, bottom};
}

// What a place shows for one page letter: its picture and the area its text
// stands in.
struct Shown {
    QImage image;
    QRect area;
};

struct Place {
    const char* name;
    std::function<Shown(const QString& letter)> show;
};

int rowWithText(CListCtrlEx& list, int column, const QString& text, const CShare& share) {
    for (int r = 0; r < list.GetItemCount(); ++r)
        if (share.CodeToUnicode(list.GetItemText(r, column)) == text) return r;
    return -1;
}

QRect rowArea(CListCtrlEx& list, int row, int left, int right) {
    // Inside the column's edges, which are lines of their own.
    return QRect(left + 2, (row - list.TopRow()) * list.RowHeight(), right - left - 4, list.RowHeight());
}

// A row of a list, unselected, as the list draws it.
Shown listRow(CListCtrlEx& list, int row, int column) {
    EXPECT_GE(row, 0);
    list.Rows().ClearSelection();
    list.EnsureVisible(std::max(row, 0));
    list.viewport()->update();
    settle(50);
    const auto [left, right] = list.ColumnSpan(list.Column(column));
    return Shown{list.viewport()->grab().toImage(), rowArea(list, row, left, right)};
}

// The engine's run over the whole library for one word, as the search worker makes it.
void searchLibrary(const std::string& folder, const std::string& utf8Word) {
    search::LibrarySearch library;
    std::string error;
    ASSERT_TRUE(library.Open(folder, error)) << error;
    const std::string word = *builder::encodeUtf8(builder::codePage1256(), utf8Word);
    writeFile(library.files().statements + ".tmp", search::statementListBytes({word}));
    search::LibrarySearchOptions options;
    options.words = {true, true};
    options.archiveLimitMB = 0;
    library.Prepare(library.WholeLibrary(), options);
    ASSERT_EQ(library.Run().end, search::SearchRunOutcome::End::Completed);
}

}  // namespace

TEST(PageLettersE2e, PagePehReadsApartFromPageBehWhereverALabelIsShown) {
    WiredProgram p("farsi");
    ASSERT_TRUE(p.started());
    CSplitfrm* window = openBook(p, 4);
    ASSERT_TRUE(window && window->MainView());
    CStudy* view = window->MainView();
    const CShare& share = p.app();
    const CPageA& pages = view->PageIndex();
    const auto pageStart = [&](const QString& letter) {
        for (std::size_t i = 0; i < pages.m_aLabels.size(); ++i)
            if (share.CodeToUnicode(pages.m_aLabels[i]) == letter) return static_cast<int>(pages.m_aPages[i].firstChar);
        return -1;
    };
    ASSERT_GE(pageStart(kBeh), 0);
    ASSERT_GE(pageStart(kPeh), 0);

    // A card on each page, its title the reference the program writes.
    p.app().m_settings.subjectCardScope = notes::kCardsAll;
    auto* dock = static_cast<nav::SubjectSheetDock*>(p.frame()->SubjectDock());
    ASSERT_TRUE(dock);
    std::vector<std::string> cardTitles;
    for (const QString& letter : {kBeh, kPeh}) {
        const int start = pageStart(letter) + 1;
        const auto reference = view->Marks().GetSelectionReference(pages, start, start + 3);
        ASSERT_EQ(dock->subjectPage()->cards().AddCard(4, reference.positionValue, 0, start, start + 3, reference.text), 1);
        cardTitles.push_back(reference.text);
    }
    ASSERT_TRUE(p.frame()->OnCommand(command::kSubjectSheet));
    // Wide enough for a whole title: the page label is its last word.
    p.frame()->resizeDocks({dock}, {900}, Qt::Horizontal);
    settle();
    CTreeBox& tree = *dock->subjectPage()->tree();
    for (int r = 0; r < tree.Rows().Count(); ++r)
        if (tree.Tree().SignOf(r) == "+") tree.ExpandRow(r);
    settle();

    auto* pane = qobject_cast<CContents*>(window->Contents());
    ASSERT_TRUE(pane);
    auto* status = qobject_cast<CNStatus*>(p.frame()->statusBar());
    ASSERT_TRUE(status);

    const Place places[] = {
        {"the contents pane's page column",
         [&](const QString& letter) {
             CListCtrlEx& list = pane->List();
             view->setFocus();  // no focus frame over the rows
             settle(50);
             const int row = rowWithText(list, 0, letter, share);
             EXPECT_GE(row, 0);
             const auto [left, right] = list.ColumnSpan(list.Column(0));
             return Shown{list.viewport()->grab().toImage(), rowArea(list, row, left, right)};
         }},
        {"the status bar",
         [&](const QString& letter) {
             view->setFocus();
             view->GoTo(pageStart(letter), pageStart(letter), 1);
             waitFor([&] { return share.CodeToUnicode(status->paneText(4)).indexOf(letter) != -1; });
             settle();
             QWidget* pagePane = status->Pane(4);
             EXPECT_NE(share.CodeToUnicode(status->paneText(4)).indexOf(letter), -1);
             return Shown{pagePane->grab().toImage(), pagePane->rect().adjusted(2, 2, -2, -2)};
         }},
        {"a card's title in the subject tree",
         [&](const QString& letter) {
             const std::string& title = cardTitles[letter == kBeh ? 0 : 1];
             int row = -1;
             for (int r = 0; r < tree.Rows().Count(); ++r)
                 if (tree.Rows().Text(r, controls::kTreeText) == title) row = r;
             EXPECT_GE(row, 0);
             view->setFocus();
             settle(50);
             return Shown{tree.viewport()->grab().toImage(), rowArea(tree, row, 0, tree.viewport()->width() - 40)};
         }},
        {"a card's title in the cards list",
         [&](const QString& letter) {
             CListCtrlEx& list = *dock->cardsPage()->list();
             const std::string& title = cardTitles[letter == kBeh ? 0 : 1];
             int row = -1;
             for (int r = 0; r < list.GetItemCount(); ++r)
                 if (list.GetItemText(r, CCardsSel::kTextColumn) == title) row = r;
             EXPECT_GE(row, 0);
             view->setFocus();
             settle(50);
             const auto [left, right] = list.ColumnSpan(list.Column(CCardsSel::kTextColumn));
             return Shown{list.viewport()->grab().toImage(), rowArea(list, row, left, right)};
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const Shown beh = place.show(kBeh);
        const Shown peh = place.show(kPeh);
        ASSERT_FALSE(beh.area.isEmpty());
        ASSERT_FALSE(peh.area.isEmpty());
        EXPECT_GE(inkParts(peh.image, peh.area) - inkParts(beh.image, beh.area), 2)
            << "the three dots of پ stand apart where ب has one";
        const auto [top, bottom] = inkRows(peh.image, peh.area);
        EXPECT_GT(top, peh.area.top()) << "nothing cut at the top";
        EXPECT_LT(bottom, peh.area.bottom()) << "nothing cut at the bottom";
        peh.image.copy(peh.area.adjusted(-4, -4, 4, 4)).save(
            screenshotPath(QStringLiteral("page_peh_%1_farsi.png").arg(QString::fromLatin1(place.name).replace(' ', '_').remove('\''))));
    }
    EXPECT_TRUE(saveScreenshot(p.frame(), QStringLiteral("page_letters_farsi.png")));
}

// The page chooser (Ctrl+W) and the results window's page column, in a
// program of their own.
TEST(PageLettersE2e, PagePehReadsApartInThePageChooserAndTheResults) {
    WiredProgram p("farsi");
    ASSERT_TRUE(p.started());
    CSplitfrm* window = openBook(p, 4);
    ASSERT_TRUE(window && window->MainView());
    CStudy* view = window->MainView();
    const CShare& share = p.app();
    searchLibrary(p.folder.path(), "گفتار");
    ASSERT_TRUE(p.frame()->LoadSearchResult(0));
    CSrchWin& results = *p.frame()->search()->Results();
    results.SelectBook(4);
    settle();
    const Place places[] = {
        {"the page chooser",
         [&](const QString& letter) {
             view->setFocus();
             view->GoTo(0, 0, 1);  // the chooser's selected row is the page of the caret
             settle();
             Shown shown;
             whenModal<CJump>([&](CJump& dialog) {
                 CListCtrlEx& list = dialog.List();
                 const int row = rowWithText(list, 0, letter, share);
                 EXPECT_GT(row, 0);
                 settle(50);
                 const auto [left, right] = list.ColumnSpan(list.Column(0));
                 shown = Shown{list.viewport()->grab().toImage(), rowArea(list, row, left, right)};
                 dialog.reject();
             });
             EXPECT_TRUE(p.frame()->OnCommand(command::kJumpToPage));
             return shown;
         }},
        {"the results window's page column",
         [&](const QString& letter) {
             CListCtrlEx& list = *results.HitList();
             return listRow(list, rowWithText(list, 2, letter, share), 2);
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const Shown beh = place.show(kBeh);
        const Shown peh = place.show(kPeh);
        ASSERT_FALSE(beh.area.isEmpty());
        ASSERT_FALSE(peh.area.isEmpty());
        EXPECT_GE(inkParts(peh.image, peh.area) - inkParts(beh.image, beh.area), 2)
            << "the three dots of پ stand apart where ب has one";
        const auto [top, bottom] = inkRows(peh.image, peh.area);
        EXPECT_GT(top, peh.area.top()) << "nothing cut at the top";
        EXPECT_LT(bottom, peh.area.bottom()) << "nothing cut at the bottom";
    }
}

// The name box of Add to Favourites: a favourite's default name ends in its
// page label, and the box draws پ apart from ب as the favourites list does.
TEST(PageLettersE2e, PagePehReadsApartInTheFavouriteNameBox) {
    WiredProgram p("farsi");
    ASSERT_TRUE(p.started());
    CSplitfrm* window = openBook(p, 4);
    ASSERT_TRUE(window && window->MainView());
    CStudy* view = window->MainView();
    const CShare& share = p.app();
    const CPageA& pages = view->PageIndex();
    const auto nameBox = [&](const QString& letter) {
        int start = -1;
        for (std::size_t i = 0; i < pages.m_aLabels.size(); ++i)
            if (share.CodeToUnicode(pages.m_aLabels[i]) == letter) start = static_cast<int>(pages.m_aPages[i].firstChar);
        EXPECT_GE(start, 0);
        view->activateWindow();
        view->setFocus();
        view->GoTo(start, start, 1);
        EXPECT_TRUE(waitFor([&] { return view->m_strCurrentPageLabel == letter; })) << "the caret on the page";
        EXPECT_TRUE(waitFor([&] { return p.frame()->CommandEnabled(command::kAddFavorite); }));
        Shown shown;
        QString name;
        whenModal<CAddToTre>([&](CAddToTre& dialog) {
            CNewEdit& box = *dialog.m_pInput;
            name = box.wideText();
            box.clearFocus();  // no selection or caret over the letters
            box.repaint();
            shown = Shown{box.grab().toImage(), box.rect().adjusted(2, 2, -2, -2)};
            dialog.reject();
        });
        EXPECT_TRUE(p.frame()->OnCommand(command::kAddFavorite));
        EXPECT_TRUE(name.trimmed().endsWith(letter)) << name.toStdString();
        return shown;
    };
    const Shown beh = nameBox(kBeh);
    const Shown peh = nameBox(kPeh);
    ASSERT_FALSE(beh.area.isEmpty());
    ASSERT_FALSE(peh.area.isEmpty());
    EXPECT_GE(inkParts(peh.image, peh.area) - inkParts(beh.image, beh.area), 2)
        << "the three dots of پ stand apart where ب has one";
    const auto [top, bottom] = inkRows(peh.image, peh.area);
    EXPECT_GT(top, peh.area.top()) << "nothing cut at the top";
    EXPECT_LT(bottom, peh.area.bottom()) << "nothing cut at the bottom";
    peh.image.save(screenshotPath(QStringLiteral("page_peh_favourite_name_farsi.png")));
}

}  // namespace vlm::test
