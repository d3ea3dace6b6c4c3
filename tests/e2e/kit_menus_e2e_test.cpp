// The right-click menus of the kit's lists, trees and text controls in the
// wired program: on every page of every docked sheet and in a book window's
// panes, in the three interface languages, each menu shows the items its
// page offers, each labelled with the text of the command the item runs.
// Enter on a sheet's list or tree does what the sheet's OK does, and the
// Book list's "Save as Text..." writes the listed books to a file.
#include "app/core/command_numbers.h"
#include "controls/core/list_menu.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/color_menu.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/proppnew.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tree_box.h"
#include "frame/ui/main_frame.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/ui/ahk_tree_page.h"
#include "navigation/ui/all_cont_page.h"
#include "navigation/ui/aq_tree_page.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "navigation/ui/book_tree_page.h"
#include "navigation/ui/favorite_page.h"
#include "navigation/ui/tafsir_page.h"
#include "navigation/ui/tools_page.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/favorites_file.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;

// One item as the menu draws it: its label reduced by plain(), the command read from the action by
// CColorMenu::commandOf, and whether the item opens a submenu.
struct ShownItem {
    QString label;  // without '&' and shortcut
    int command = 0;
    bool submenu = false;
};

// Reduces menu text to what a reader compares. Everything from the first tab (the shortcut column)
// is cut, then every '&' is removed. For example, "&Copy\tCtrl+C" becomes "Copy".
QString plain(QString text) {
    const int tab = text.indexOf('\t');
    if (tab >= 0) text.truncate(tab);
    return text.remove('&');
}

// Opens the control's context menu as a right click does and reads it.
std::vector<ShownItem> shownMenu(QWidget* control, bool& opened, const std::function<void(QMenu*)>& look = {}) {
    // The result is filled only by the timer below. If no menu comes up, the result stays empty
    // and opened stays false.
    std::vector<ShownItem> shown;
    opened = false;
    // The reading is queued on a zero timer so that it runs inside the event loop the right click
    // enters while its menu is open. At that point the menu is the active popup widget. If no
    // popup is active, nothing is read.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        opened = true;
        // Reads depth first: each submenu's items follow the item that opens it, and separators
        // are skipped. The flat order is therefore the order of the menu as drawn.
        std::function<void(QMenu*)> read = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->isSeparator()) continue;
                shown.push_back({plain(a->text()), CColorMenu::commandOf(a), a->menu() != nullptr});
                if (a->menu()) read(a->menu());
            }
        };
        read(menu);
        if (look) look(menu);
        // Closing the menu ends its loop, so the click below can return with the items read.
        menu->close();
    });
    // A kit list gets a real right mouse click on its viewport. Any other control gets a
    // context-menu event sent straight to it at the same local point (20, 8), with the global
    // position mapped from it.
    if (auto* list = qobject_cast<CListCtrlEx*>(control)) {
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 8));
    } else {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 8), control->mapToGlobal(QPoint(20, 8)));
        QApplication::sendEvent(control, &event);
    }
    return shown;
}

// The menu text of a command in the interface language, as the items show it.
QString labelOf(Cvlm1App& app, int command) {
    // Scans the menu records from firstListEntry for the first one whose id is the command and
    // whose text is not empty. That text goes through stripKind, then CodeToUnicode into the
    // interface language, then plain(), so it matches the labels shownMenu reads.
    const auto& records = app.m_menu.records;
    for (std::size_t i = static_cast<std::size_t>(app.m_menu.firstListEntry); i < records.size(); ++i)
        if (static_cast<int>(records[i].id) == command && !records[i].text.empty())
            return plain(app.CodeToUnicode(CColorMenu::stripKind(records[i].text)));
    // An empty string means the command has no menu text. checkMenu reports this as a failure.
    return {};
}

// Every list, tree and formatted text control under a widget, in creation order.
std::vector<QWidget*> kitControls(QWidget* root) {
    // findChildren searches the whole subtree, and only visible widgets are kept. Tree boxes and
    // virtual lists pass the CListCtrlEx cast, as focusOnly(tree, r) below relies on. A control's
    // ordinal is its place in this filtered list, so a control that is hidden shifts the ordinals
    // of those after it.
    std::vector<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (qobject_cast<CListCtrlEx*>(w) || qobject_cast<CSimpview*>(w)) out.push_back(w);
    }
    return out;
}

// The commands of each page's controls, in menu order. Keyed by the page's
// class, the control's class and its place among the page's kit controls.
const std::map<std::string, std::vector<int>>& expectedMenus() {
    using namespace vlm::controls;
    // Each key is "page class/control class#ordinal", built as checkMenu builds it; a namespaced
    // class carries its namespace in the key. Each vector lists the non-submenu commands in drawn
    // order. An empty vector means the control must open no menu at all.
    static const std::map<std::string, std::vector<int>> m{
        // Book sheet
        {"Clist/CListCtrlEx#0", {kCmdOpen, kCmdSelectAll, kCmdFind, kCmdSaveAs, kCmdPrint, kCmdCopy, kCmdParent}},
        {"CBookTree/CTreeBox#0", {kCmdExpandAll, kCmdSelectAll, kCmdFind, kCmdSaveAs, kCmdPrint, kCmdParent}},
        // Tools sheet
        {"CTafsir/CSimpview#0", {kCmdSelectAll, kCmdFind, kCmdCopy}},
        {"CTafsir/CListCtrlEx#1", {kCmdSelectAll, kCmdFind, kCmdSaveAs, kCmdPrint}},
        {"CTools/CSimpview#0", {kCmdFind, kCmdCopy}},
        {"CTools/CListCtrlEx#1", {kCmdFind, kCmdSaveAs, kCmdPrint}},
        {"CTools/CListCtrlEx#2", {kCmdFind, kCmdSaveAs, kCmdPrint}},
        {"CAllCont/CListCtrlEx#0", {kCmdOpen, kCmdFind, kCmdSaveAs, kCmdPrint}},
        {"CFavorite/CListCtrlEx#0", {kCmdSelectAll, kCmdFind, kCmdCopy, kCmdDelete}},
        {"CComment/CSimpview#0", {kCmdSelectAll, kCmdFind, kCmdCopy}},
        {"CComment/CListCtrlEx#1", {kCmdSelectAll, kCmdFind, kCmdCopy, kCmdDelete, kCmdImportFile, kCmdExportFile}},
        // Rulings sheet
        {"CAhkTree/CTreeBox#0", {}},
        {"CAhkTree/CListCtrlEx#1", {kCmdSelectAll, kCmdSaveAs, kCmdPrint}},
        {"CAhkTree/CListCtrlEx#2", {kCmdSelectAll, kCmdSaveAs, kCmdPrint}},
        {"CAhCardSl/vlm::nav::CVirtualListCtrl#0", {kCmdSelectAll, kCmdSaveAs, kCmdPrint}},
        {"CAhCardSl/CListCtrlEx#1", {kCmdSelectAll, kCmdSaveAs, kCmdPrint}},
        // Beliefs sheet
        {"CAqTree/CListCtrlEx#0", {kCmdSelectAll, kCmdFind, kCmdSaveAs, kCmdPrint}},
        {"CAqTree/CTreeBox#1", {kCmdExpandAll, kCmdSelectAll, kCmdFind, kCmdSaveAs, kCmdPrint}},
        {"CAqCardSl/CListCtrlEx#0", {kCmdSelectAll, kCmdSaveAs, kCmdPrint, kCmdCopy}},
        // Subject sheet
        {"CSubject/CTreeBox#0", {kCmdExpandAll, kCmdSelectAll, kCmdFind, kCmdSaveAs, kCmdPrint, kCmdCut, kCmdCopy,
                                 kCmdPaste, kCmdInsertRow, kCmdDelete, kCmdEditCell, kCmdImportFile, kCmdExportFile}},
        {"CCardsSel/CListCtrlEx#0", {kCmdSelectAll, kCmdFind, kCmdSaveAs, kCmdPrint}},
        // A book window's panes
        {"CContents/CListCtrlEx#0", {kCmdFind, kCmdSaveAs, kCmdPrint, kCmdCopy, kCmdParent, kCmdHelp}},
    };
    // Built once on first use and shared by all the tests in this file.
    return m;
}

// Items that open a submenu are dropped, since only commands are compared. The submenu's own items
// are still in the list, because shownMenu flattens the menu.
std::vector<int> commandsOf(const std::vector<ShownItem>& shown) {
    std::vector<int> out;
    for (const ShownItem& i : shown)
        if (!i.submenu) out.push_back(i.command);
    return out;
}

// Checks one control's menu; returns its key.
std::string checkMenu(Cvlm1App& app, const std::string& owner, QWidget* control, int ordinal, const char* language) {
    // For example, the second kit control of a CTafsir page, a CListCtrlEx, gives the key
    // "CTafsir/CListCtrlEx#1".
    const std::string key = owner + "/" + control->metaObject()->className() + "#" + std::to_string(ordinal);
    SCOPED_TRACE(std::string(language) + " " + key);
    bool opened = false;
    const std::vector<ShownItem> shown = shownMenu(control, opened);
    const auto expected = expectedMenus().find(key);
    // A control with no table entry fails the test. The failure prints the commands its menu
    // showed.
    if (expected == expectedMenus().end()) {
        std::string got;
        for (int c : commandsOf(shown)) got += " " + std::to_string(c);
        ADD_FAILURE() << "no expected menu for " << key << "; it shows:" << got;
        return key;
    }
    // A control listed with no commands must open no menu, and any other control must open one.
    EXPECT_EQ(opened, !expected->second.empty());
    EXPECT_EQ(commandsOf(shown), expected->second);
    // Every label, including a submenu's own, must equal the interface text of its command.
    // Submenu entries are looked up under 1604 rather than their own command.
    for (const ShownItem& item : shown) {
        const QString named = labelOf(app, item.submenu ? 1604 : item.command);
        EXPECT_FALSE(named.isEmpty()) << item.command;
        EXPECT_EQ(item.label.toStdString(), named.toStdString()) << "command " << item.command;
    }
    return key;
}

// Each page is made active, and events are processed, before its controls are gathered, because
// kitControls keeps only visible widgets. The page's class name starts every key built for its
// controls.
void walkSheet(Cvlm1App& app, CAllControlsSheet* sheet, const char* language, std::set<std::string>& seen) {
    for (int p = 0; p < sheet->pageCount(); ++p) {
        sheet->setActivePage(p);
        QApplication::processEvents();
        CProppnew* page = sheet->page(p);
        const std::string owner = page->metaObject()->className();
        const auto controls = kitControls(page);
        for (std::size_t i = 0; i < controls.size(); ++i)
            seen.insert(checkMenu(app, owner, controls[i], static_cast<int>(i), language));
    }
}

}  // namespace

// Each language runs in a fresh program. The set seen collects every key checked, so the closing
// loop can show that the walk reached every entry of the table.
TEST(KitMenusE2E, EveryContextMenuShowsItsPagesItemsEachNamingTheCommandItRuns) {
    for (const char* language : {"english", "arabic", "farsi"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        CMainFrame* frame = p.frame();
        frame->resize(1200, 800);
        std::set<std::string> seen;
        for (QDockWidget* dock : {frame->BookDock(), frame->ToolsDock(), frame->AhkamDock(), frame->AqaedDock(),
                                  frame->SubjectDock()}) {
            // All five docks must exist. Each is shown, walked page by page, and hidden again
            // before the next one.
            ASSERT_TRUE(dock) << language;
            dock->show();
            QApplication::processEvents();
            auto* sheet = dock->findChild<CAllControlsSheet*>();
            ASSERT_TRUE(sheet) << dock->metaObject()->className();
            walkSheet(p.app(), sheet, language, seen);
            dock->hide();
        }
        // A book window's contents pane.
        p.app().OpenBookAt(1, 0, 0, 0, 1);
        QApplication::processEvents();
        CSplitfrm* window = frame->ActiveBookFrame();
        ASSERT_TRUE(window) << language;
        const auto controls = kitControls(window->Contents());
        ASSERT_FALSE(controls.empty()) << language;
        seen.insert(checkMenu(p.app(), window->Contents()->metaObject()->className(), controls[0], 0, language));
        // Every page of the table was walked.
        for (const auto& [key, commands] : expectedMenus()) EXPECT_TRUE(seen.count(key)) << language << " " << key;
    }
}

namespace {

// A ListDialogs that answers without asking. The save dialog returns path with plain text (not
// HTML) chosen, free space is always reported as enough, the record filter keeps all rows, and the
// exported file's name is recorded in shown.
class SaveTo : public vlm::controls::ListDialogs {
public:
    std::optional<std::string> ChooseSaveFile(QWidget*, bool& html) override {
        html = false;
        return path;
    }
    bool CheckFreeSpace(const std::string&) override { return true; }
    bool FilterRecords(QWidget*, bool& allRows) override {
        allRows = true;
        return true;
    }
    void ShowExportedFile(const std::string& file) override { shown = file; }
    std::string path, shown;
};

}  // namespace

// By the menu, as a reader does it: "Save as Text..." in the Book list's
// Export submenu writes the listed books to the chosen file. A screenshot of
// the open menu is kept for each language.
TEST(KitMenusE2E, TheBookListsSaveAsTextWritesTheListedBooks) {
    // Two interface languages are tried. The same path books.txt is used in each program's own
    // folder.
    for (const char* language : {"english", "arabic"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        auto* dock = static_cast<vlm::nav::BookSheetDock*>(p.frame()->BookDock());
        CListCtrlEx* list = dock->listPage()->list();
        list->window()->show();
        QApplication::processEvents();
        SaveTo dialogs;
        dialogs.path = p.folder.file("books.txt");
        // The list dialogs are set process-wide, so SaveTo is installed only around the right
        // click and the previous dialogs are restored afterwards.
        auto* const previousDialogs = &vlm::controls::listDialogs();
        vlm::controls::setListDialogs(&dialogs);
        const QString saveLabel = labelOf(p.app(), vlm::controls::kCmdSaveAs);
        // Runs while the list's context menu is open, as in shownMenu. The Export item is taken to
        // be the last item that has a submenu. Return on it opens that submenu, and a picture is
        // composed of the sheet, the menu to its right, and the submenu further right at the
        // height of the Export row.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            QAction* exportItem = nullptr;
            for (QAction* a : menu->actions())
                if (a->menu()) exportItem = a;
            ASSERT_TRUE(exportItem);
            menu->setActiveAction(exportItem);
            QTest::keyClick(menu, Qt::Key_Return);
            QApplication::processEvents();
            QMenu* sub = exportItem->menu();
            ASSERT_TRUE(sub->isVisible());
            const QImage sheet = list->window()->grab().toImage();
            QImage shot(sheet.width() + menu->width() + sub->width(), std::max(sheet.height(), menu->height()),
                        QImage::Format_RGB32);
            shot.fill(Qt::white);
            QPainter painter(&shot);
            painter.drawImage(0, 0, sheet);
            painter.drawImage(sheet.width(), 0, menu->grab().toImage());
            painter.drawImage(sheet.width() + menu->width(), exportItem->isVisible() ? menu->actionGeometry(exportItem).top() : 0,
                              sub->grab().toImage());
            painter.end();
            shot.save(vlm::test::screenshotPath(QStringLiteral("book_list_context_menu_%1.png").arg(language)));
            // Return on the item whose plain label equals the Save As command's text runs it.
            // Choosing an item closes the menus, so the lambda just returns.
            for (QAction* a : sub->actions())
                if (plain(a->text()) == saveLabel) {
                    sub->setActiveAction(a);
                    QTest::keyClick(sub, Qt::Key_Return);
                    return;
                }
            // If no item matched, both menus are closed so the click returns, and the file checks
            // below then fail.
            ADD_FAILURE() << "no " << saveLabel.toStdString() << " in the Export submenu";
            sub->close();
            menu->close();
        });
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 8));
        vlm::controls::setListDialogs(previousDialogs);
        // The file is written in the program's code page. It is converted the same way as the
        // titles read from column 11, so the two can be compared as text.
        const QString written = p.app().CodeToUnicode(vlm::test::readFile(dialogs.path));
        ASSERT_FALSE(written.isEmpty()) << language;
        EXPECT_EQ(dialogs.shown, dialogs.path) << "the file is offered to an editor";
        // Every listed book's title is in the file, one line each.
        for (int r = 0; r < list->GetItemCount(); ++r)
            EXPECT_TRUE(written.contains(p.app().CodeToUnicode(list->GetItemText(r, 11))))
                << language << " row " << r;
        // There must be at least one CRLF line end for each listed book.
        EXPECT_GE(written.count(QStringLiteral("\r\n")), list->GetItemCount());
    }
}

namespace {

// Makes row the only selected row and the focused row, then gives the list keyboard focus. Events
// are processed so the change is handled before the caller's next step.
void focusOnly(CListCtrlEx* list, int row) {
    list->Rows().SelectOnly(row);
    list->Rows().SetFocus(row);
    list->setFocus();
    QApplication::processEvents();
}

// The control's window is made the active window first, so the Return key reaches the control.
void pressEnter(QWidget* control) {
    QApplication::setActiveWindow(control->window());
    control->setFocus();
    QApplication::processEvents();
    QTest::keyClick(control, Qt::Key_Return);
    QApplication::processEvents();
}

// Closes the window each book frame sits in, its parent widget. Events are processed so the frames
// are gone before ActiveBookFrame is next asked.
void closeBooks(CMainFrame* frame) {
    for (CSplitfrm* f : frame->BookFrames())
        if (QWidget* sub = f->parentWidget()) sub->close();
    QApplication::processEvents();
}

}  // namespace

// Enter on a selected row of each docked sheet's list or tree opens what the
// sheet's OK opens: the book, the answer or the source.
TEST(KitMenusE2E, EnterOnASheetsListOpensWhatOkOpens) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    CMainFrame* frame = p.frame();
    Cvlm1App& app = p.app();

    // Each case gives the command that shows its sheet and a chooser that selects a row and
    // returns the control that should take Enter. It also gives the book expected to open; 0
    // accepts any book.
    struct Case {
        const char* name;
        int showCommand;
        std::function<QWidget*()> choose;  // selects the row, answers the control
        int book;                          // the book that opens (0: any)
    };
    auto* bookDock = static_cast<vlm::nav::BookSheetDock*>(frame->BookDock());
    auto* toolsDock = static_cast<vlm::nav::ToolsSheetDock*>(frame->ToolsDock());
    const Case cases[] = {
        {"book list", kBookSheet,
         [&]() -> QWidget* {
             bookDock->sheet()->setActivePage(0);
             CListCtrlEx* list = bookDock->listPage()->list();
             for (int r = 0; r < list->GetItemCount(); ++r)
                 if (list->GetItemText(r, vlm::nav::kListBookColumn) == "4") focusOnly(list, r);
             return list;
         },
         4},
        {"book tree", kBookSheet,
         [&]() -> QWidget* {
             bookDock->sheet()->setActivePage(1);
             QApplication::processEvents();
             CTreeBox* tree = bookDock->treePage()->tree();
             tree->OnExpandAll();
             // After expanding all rows, the tree is scanned from the bottom. The last row whose
             // sign is "." is chosen.
             for (int r = tree->GetItemCount() - 1; r >= 0; --r)
                 if (tree->Tree().SignOf(r) == ".") {
                     focusOnly(tree, r);
                     break;
                 }
             return tree;
         },
         0},
        {"rulings answers", kAhkamSheet,
         [&]() -> QWidget* {
             auto* page = static_cast<CAhkTree*>(frame->AhkamTreePage());
             // Walks the tree rows and, for each, the question rows, calling the change handlers
             // directly after each selection. The walk stops as soon as the answers list is not
             // empty, and that list's first row is then chosen.
             for (int r = 0; r < page->tree()->GetItemCount() && page->answers()->GetItemCount() == 0; ++r) {
                 focusOnly(page->tree(), r);
                 page->OnTreeItemChanged();
                 for (int q = 0; q < page->questions()->GetItemCount() && page->answers()->GetItemCount() == 0; ++q) {
                     focusOnly(page->questions(), q);
                     page->OnQuestionChanged();
                 }
             }
             focusOnly(page->answers(), 0);
             return page->answers();
         },
         0},
        {"beliefs sources", kAqaedSheet,
         [&]() -> QWidget* {
             auto* page = static_cast<CAqTree*>(frame->AqaedTreePage());
             // The same search on the beliefs page: tree rows are tried until the sources list is
             // not empty.
             for (int r = 0; r < page->tree()->GetItemCount() && page->sources()->GetItemCount() == 0; ++r) {
                 focusOnly(page->tree(), r);
                 page->OnTreeItemChanged();
             }
             focusOnly(page->sources(), 0);
             return page->sources();
         },
         0},
        {"commentary verses", kTafsir,
         [&]() -> QWidget* {
             CListCtrlEx* list = toolsDock->tafsirPage()->list();
             focusOnly(list, 1);
             return list;
         },
         1},
        {"reference tools", kWords,
         [&]() -> QWidget* {
             CTools* tools = toolsDock->toolsPage();
             // Selects the first item and calls its handler. It then does the same on the
             // reference list, the control that takes Enter.
             focusOnly(tools->itemList(), 0);
             tools->OnItemChanged();
             focusOnly(tools->referenceList(), 0);
             tools->OnReferenceChanged();
             return tools->referenceList();
         },
         0},
        {"all contents", kAllContents,
         [&]() -> QWidget* {
             CListCtrlEx* list = toolsDock->allContPage()->list();
             focusOnly(list, 1);
             return list;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no book window open, so any frame found after Enter is one that
        // Enter opened.
        closeBooks(frame);
        ASSERT_EQ(frame->ActiveBookFrame(), nullptr);
        // The sheet is brought up by its command, which must report that it handled it.
        ASSERT_TRUE(frame->OnCommand(static_cast<std::uint32_t>(c.showCommand)));
        QApplication::processEvents();
        QWidget* control = c.choose();
        ASSERT_TRUE(control && control->isVisible());
        pressEnter(control);
        CSplitfrm* opened = frame->ActiveBookFrame();
        ASSERT_TRUE(opened) << "Enter opened nothing";
        if (c.book) EXPECT_EQ(opened->m_nBook, c.book);
    }
    (void)app;
}

namespace {

// Right-clicks the list and picks the item labelled label as a user does.
bool chooseFromMenu(CListCtrlEx* list, const QString& label) {
    bool chosen = false;
    // Uses the same zero-timer reading as shownMenu. Only top-level items without a submenu are
    // matched by plain label. On a match, Return triggers the item and chosen is set; otherwise
    // the menu is closed and the function returns false.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (!a->menu() && plain(a->text()) == label) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        menu->close();
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 8));
    QApplication::processEvents();
    return chosen;
}

}  // namespace

// The favourites page's Delete deletes: the favourite leaves the file and
// does not come back at the next start.
TEST(KitMenusE2E, AFavouriteDeletedFromTheMenuStaysDeletedAfterARestart) {
    WiredProgram p("english", {vlm::kYes});
    ASSERT_TRUE(p.started());
    // A favourite needs an open book. Book 2 is opened and its main view is focused before
    // kAddFavorite runs.
    p.app().OpenBookAt(2, 0, 0, 0, 1);
    QApplication::processEvents();
    ASSERT_TRUE(p.frame()->ActiveBookFrame());
    p.frame()->ActiveBookFrame()->MainView()->setFocus();
    QApplication::processEvents();
    auto* tools = static_cast<vlm::nav::ToolsSheetDock*>(p.frame()->ToolsDock());
    // The title prompt is replaced so it returns the proposed title unchanged, without asking.
    tools->favoritePage()->m_askTitle = [](const std::string& title) -> std::optional<std::string> { return title; };
    ASSERT_TRUE(p.frame()->OnCommand(kAddFavorite));
    // Counts the entries by parsing the favourites file in the user folder. A file that fails to
    // parse counts as 99, which none of the expectations accept.
    const auto favourites = [&] {
        const auto read = vlm::notes::parseFavoritesFile(vlm::test::readFile(p.userFile(vlm::notes::kFavoritesFileEntry)));
        return read ? read->size() : std::size_t{99};
    };
    ASSERT_EQ(favourites(), 1u);
    ASSERT_TRUE(p.frame()->OnCommand(kFavorites));
    QApplication::processEvents();
    CListCtrlEx* list = tools->favoritePage()->list();
    ASSERT_EQ(list->GetItemCount(), 1);
    // Row 0 is selected and focused so that Delete, chosen from the menu by its label, acts on it.
    list->Rows().SelectOnly(0);
    list->Rows().SetFocus(0);
    ASSERT_TRUE(chooseFromMenu(list, labelOf(p.app(), vlm::controls::kCmdDelete)));
    EXPECT_EQ(list->GetItemCount(), 0);
    // Both the list and the file must have lost the favourite.
    EXPECT_EQ(favourites(), 0u);
    // After the restart, the tools dock is fetched again from the new frame rather than reusing
    // the earlier pointer.
    ASSERT_TRUE(p.Restart());
    ASSERT_TRUE(p.frame()->OnCommand(kFavorites));
    QApplication::processEvents();
    EXPECT_EQ(static_cast<vlm::nav::ToolsSheetDock*>(p.frame()->ToolsDock())->favoritePage()->list()->GetItemCount(), 0);
}
