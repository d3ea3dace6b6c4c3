/*
 * Tests drive CListCtrlEx and its header through direct calls, synthetic key and mouse events and
 * a sample tree, and check what the owner hears, what the user is asked and what ends up in the
 * rows, the clipboard or a file. A Timeline is shared by LoggingAsker and OwnerPage, so questions
 * and owner notifications land in one ordered list that a test compares whole. setupList has to
 * run after fields that shape the columns, such as m_nFirstColumn, and before fillRows. Tests that
 * change kit-wide state (find options, export type, list dialogs) set it back before they end.
 */
#include "controls/core/control_services.h"
#include "app/core/data_file_entries.h"
#include "tests/support/test_kit_host.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tip_views.h"
#include "controls/ui/tree_box.h"
#include "app/core/settings_file.h"
#include "tests/controls/kit_fixture.h"
#include "tests/controls/sample_tree_window.h"
#include "platform/asker.h"
#include "tests/support/test_library.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace vlm::controls;

namespace {

// One timeline of what the owner hears and what the user is asked.
struct Timeline {
    // Each entry is one line of text; tests compare the whole vector, so both the wording and the
    // order of events are checked.
    std::vector<std::string> events;
};

class LoggingAsker : public vlm::Asker {
public:
    LoggingAsker(Timeline& t, std::vector<int> answers) : t_(t), answers_(std::move(answers)) {}
    // Logs the asked number first, then hands out the scripted answers in order. Once they run out
    // it answers Cancel, so an extra, unexpected question still shows up in the log.
    int ask(const vlm::AskRequest& r) override {
        t_.events.push_back("ask " + std::to_string(r.number));
        if (answers_.empty()) return vlm::kCancel;
        const int a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }

private:
    Timeline& t_;
    std::vector<int> answers_;
};

class OwnerPage : public QWidget, public ListOwner {
public:
    explicit OwnerPage(Timeline& t) : t_(t) { resize(400, 300); }
    // The row count is read at the moment of the call, which shows whether a notification came
    // before or after rows left the list. The static_cast needs the control to be a CListCtrlEx or
    // a class derived from it, as every list here is.
    void OnListCommand(QWidget* control, int id) override {
        auto* list = static_cast<CListCtrlEx*>(control);
        t_.events.push_back("command " + std::to_string(id) + " rows " + std::to_string(list->GetItemCount()));
    }
    // m_nSortColumn is read while the notification runs, so the logged text shows whether the list
    // was already sorted when the owner heard of the new column.
    void OnListColumnChanged(QWidget* control, int column) override {
        auto* list = static_cast<CListCtrlEx*>(control);
        t_.events.push_back("column changed to " + std::to_string(column) +
                            " sorted by " + std::to_string(list->Header()->m_nSortColumn));
    }

private:
    Timeline& t_;
};

// Records the commands the keys run instead of running them.
class RecordingList : public CListCtrlEx {
public:
    using CListCtrlEx::CListCtrlEx;
    // Swallows the command, so a test sees which id a key led to without running it.
    void OnCommand(int id) override { commands.push_back(id); }
    // Calls keyPressEvent directly, with no focus and no event loop, so it works on a list that is
    // never shown.
    void press(int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        keyPressEvent(&e);
    }
    std::vector<int> commands;
};

// The order matters: the column count comes before InitColumns, which makes the columns that
// Column() then returns, and captions and widths come before SetupList. With the default three
// columns of 100 pixels, 300 of the 400-pixel width is filled.
template <typename List>
void setupList(List& list, int columns = 3) {
    list.setGeometry(0, 0, 400, 300);
    list.m_nColumnCount = columns;
    list.InitColumns();
    for (int c = 0; c < columns; ++c) {
        list.Column(c).caption = "C" + std::to_string(c);
        list.Column(c).width = 100;
    }
    list.SetupList(1200, 0);
}

// Rows come out in the given order, and the tests rely on this when they read cells back by index.
// A row's first cell goes in through InsertItem and the others through SetItemText.
void fillRows(CListCtrlEx& list, const std::vector<std::vector<std::string>>& rows) {
    for (const auto& cells : rows) {
        const int r = list.InsertItem(-1, cells[0]);
        for (std::size_t c = 1; c < cells.size(); ++c) list.SetItemText(r, static_cast<int>(c), cells[c]);
    }
}

}  // namespace

TEST(ListCtrl, DeletionNotificationsInOrder) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list);
    fillRows(list, {{"a"}, {"b"}, {"c"}, {"d"}});
    list.Rows().SetSelected(1, true);
    list.Rows().SetSelected(3, true);
    {
        LoggingAsker asker(t, {vlm::kYes});
        vlm::ScopedAsker scope(asker);
        list.OnDelete();
    }
    // Trace: rows a, b, c, d with 1 and 3 selected. The Yes answers the question. The first notice
    // still sees all four rows and the second sees two, after b and d are gone.
    EXPECT_EQ(t.events, (std::vector<std::string>{"ask 42", "command 1627 rows 4", "command 1628 rows 2"}));
    EXPECT_EQ(list.GetItemText(0, 0), "a");
    EXPECT_EQ(list.GetItemText(1, 0), "c");
    // The row at the last deleted index (or the new last row) is selected and focused.
    EXPECT_EQ(list.Rows().FocusedSelectedRow(), 1);

    struct Case {
        const char* name;
        bool select;
        int confirm;
        std::vector<int> answers;
        std::vector<std::string> events;
    };
    // The cases run one after another on the same list, which holds a and c after the first
    // deletion. "no confirmation" deletes row 0, so its notices count 2 rows and then 1. The first
    // two cases delete nothing and send no command.
    const Case cases[] = {
        {"no selection", false, 1, {}, {"ask 83"}},
        {"confirmation refused", true, 1, {vlm::kNo}, {"ask 42"}},
        {"no confirmation", true, 0, {}, {"command 1627 rows 2", "command 1628 rows 1"}},
    };
    for (const Case& c : cases) {
        // The list and the timeline carry over between cases, so the events are cleared and the
        // selection rebuilt before each case.
        t.events.clear();
        list.Rows().ClearSelection();
        if (c.select) list.Rows().SetSelected(0, true);
        list.m_bConfirmDelete = c.confirm;
        LoggingAsker asker(t, c.answers);
        vlm::ScopedAsker scope(asker);
        list.OnDelete();
        EXPECT_EQ(t.events, c.events) << c.name;
    }
}

// The owner learns which rows a deletion took out from the notification alone:
// their indices before the deletion, ascending, with what each row held, told
// after the owner heard the deletion's end.
TEST(ListCtrl, RowsRemovedNamesTheDeletedRows) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        std::vector<int> removed;         // indices before the deletion
        std::vector<std::string> numbers;  // the removed rows' second cells
        std::vector<std::string> left;     // the first cells of the rows left
    };
    // The selection is given out of order ({5, 0, 2}), but the signal lists the rows ascending
    // ({0, 2, 5}). Their second cells, "1", "3" and "6", prove that each RemovedRow holds that
    // row's own content.
    const Case cases[] = {
        {"first, middle and last", {5, 0, 2}, {0, 2, 5}, {"1", "3", "6"}, {"b", "d", "e"}},
        {"neighbours", {3, 4}, {3, 4}, {"4", "5"}, {"a", "b", "c", "f"}},
        {"every row", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}, {"1", "2", "3", "4", "5", "6"}, {}},
    };
    for (const Case& c : cases) {
        Timeline t;
        OwnerPage page(t);
        CListCtrlEx list(&page);
        setupList(list);
        fillRows(list, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}, {"f", "6"}});
        std::vector<int> removed;
        std::vector<std::string> numbers;
        // The handler writes into the same timeline as the owner, so the check below can show that
        // the signal came right after the last owner command.
        QObject::connect(&list, &CListCtrlEx::rowsRemoved, [&](const std::vector<RemovedRow>& rows) {
            t.events.push_back("rows removed");
            for (const RemovedRow& r : rows) {
                removed.push_back(r.row);
                numbers.push_back(r.content.cells.at(1));
            }
        });
        for (int r : c.selected) list.Rows().SetSelected(r, true);
        list.m_bConfirmDelete = 0;
        list.OnDelete();
        EXPECT_EQ(removed, c.removed) << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
        ASSERT_FALSE(t.events.empty()) << c.name;
        EXPECT_EQ(t.events.back(), "rows removed") << c.name;
        // rfind with position 0 is a prefix test: the second-to-last event has to start with
        // "command 1628", whatever row count follows.
        EXPECT_EQ(t.events.at(t.events.size() - 2).rfind("command 1628", 0), 0u) << c.name;
        std::vector<std::string> left;
        for (int r = 0; r < list.GetItemCount(); ++r) left.push_back(list.GetItemText(r, 0));
        EXPECT_EQ(left, c.left) << c.name;
    }
}

TEST(ListCtrl, HeaderSortsTheListBeforeTellingTheParent) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list);
    fillRows(list, {{"10", "b"}, {"9", "a"}, {"100", "c"}});
    // Any event here would mean the owner was told about a column that did not change.
    list.Header()->ChangeCurrentColumn(0);  // already current: nothing
    EXPECT_TRUE(t.events.empty());
    list.Header()->SetCurrentColumn(0);
    EXPECT_EQ(t.events, std::vector<std::string>{"column changed to 0 sorted by 0"});
    // "9", "10", "100" is numeric order. A plain text order would put "10" and "100" before "9",
    // so this shows the column is compared as numbers.
    EXPECT_EQ(list.GetItemText(0, 0), "9");
    EXPECT_EQ(list.GetItemText(2, 0), "100");
    t.events.clear();
    // The header's column menu picks column 1 through kCmdFirstColumn plus the column index.
    // Column 1 holds b, a, c, so "a" comes first once it is sorted.
    list.Header()->OnCommand(kCmdFirstColumn + 1);  // the column menu
    EXPECT_EQ(t.events, std::vector<std::string>{"column changed to 1 sorted by 1"});
    EXPECT_EQ(list.GetItemText(0, 1), "a");
    // Without sort enable a new current column neither sorts nor notifies.
    t.events.clear();
    list.Header()->m_bSortEnable = 0;
    list.Header()->ChangeCurrentColumn(2);
    EXPECT_TRUE(t.events.empty());
    EXPECT_EQ(list.Header()->GetCurrentColumn(), 2);
    // The current column moves to 2, but the sort column keeps its earlier value of 1.
    EXPECT_EQ(list.Header()->m_nSortColumn, 1);
}

TEST(ListCtrl, CheckColumnMessages) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list, 2);
    list.Column(1).kind = kColCheck;
    fillRows(list, {{"a", "1"}, {"b", "0"}, {"c", "x"}});
    const auto column = [&] {
        std::string s;
        for (int r = 0; r < list.GetItemCount(); ++r) s += list.GetItemText(r, 1);
        return s;
    };
    // The header's check commands act on m_nCheckMenuColumn, so it has to be set before OnCommand.
    list.Header()->m_nCheckMenuColumn = 1;
    list.Header()->OnCommand(kCmdInvertChecks);
    // Trace: "1", "0", "x" inverted gives "0", "1", "x". Check All gives "11x" and UncheckAll
    // gives "00x". A cell that is neither "0" nor "1" is left alone by all three.
    EXPECT_EQ(column(), "01x");
    list.Header()->OnCommand(kCmdCheckAll);
    EXPECT_EQ(column(), "11x");
    list.UncheckAll(1);
    EXPECT_EQ(column(), "00x");
}

TEST(ListCtrl, KeysRunTheirCommandsOnlyWithTheirFlags) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int flag;
        int command;
    };
    const Case cases[] = {
        {Qt::Key_O, Qt::ControlModifier, 0, kCmdOpen},
        {Qt::Key_A, Qt::ControlModifier, 2, kCmdSelectAll},
        {Qt::Key_F, Qt::ControlModifier, 3, kCmdFind},
        {Qt::Key_K, Qt::ControlModifier, 6, kCmdSaveAs},
        {Qt::Key_P, Qt::ControlModifier, 7, kCmdPrint},
        {Qt::Key_X, Qt::ControlModifier, 9, kCmdCut},
        {Qt::Key_C, Qt::ControlModifier, 10, kCmdCopy},
        {Qt::Key_Insert, Qt::ControlModifier, 10, kCmdCopy},
        {Qt::Key_V, Qt::ControlModifier, 11, kCmdPaste},
        {Qt::Key_Insert, Qt::ShiftModifier, 11, kCmdPaste},
        {Qt::Key_Insert, Qt::NoModifier, 13, kCmdInsertRow},
        {Qt::Key_Delete, Qt::NoModifier, 14, kCmdDelete},
        {Qt::Key_I, Qt::ControlModifier, 17, kCmdParent},
    };
    Timeline t;
    OwnerPage page(t);
    // A fresh RecordingList for each case keeps a flag set in one case from enabling a key in the
    // next. Ctrl+C and Ctrl+Insert share flag 10, and Ctrl+V and Shift+Insert share flag 11.
    for (const Case& c : cases) {
        RecordingList list(&page);
        setupList(list);
        list.press(c.key, c.mods);
        EXPECT_TRUE(list.commands.empty()) << c.key << " without its flag";
        // m_aMenuFlags is indexed by the case's flag number. Only that one entry is set, so the
        // second press shows that this flag alone is enough for this key.
        list.m_aMenuFlags[static_cast<std::size_t>(c.flag)] = 1;
        list.press(c.key, c.mods);
        EXPECT_EQ(list.commands, std::vector<int>{c.command}) << c.key;
    }
}

TEST(ListCtrl, CopyThenPasteThroughTheClipboard) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx source(&page), target(&page);
    for (CListCtrlEx* l : {&source, &target}) {
        // m_nFirstColumn is set before setupList, so column 0 counts as a hidden data column on
        // both lists.
        l->m_nFirstColumn = 1;
        setupList(*l, 3);
    }
    fillRows(source, {{"hidden1", "x1", "y1"}, {"hidden2", "x2", "y2"}});
    source.OnSelectAll();
    source.OnCopy();
    // Only the shown columns are copied, column 2 before column 1 ("y1|x1|"). Each cell is
    // followed by "|" and each row ends with CRLF. The test goes through the system clipboard.
    EXPECT_EQ(QApplication::clipboard()->text(), QString("y1|x1|\r\ny2|x2|\r\n"));
    target.OnPaste();
    ASSERT_EQ(target.GetItemCount(), 2);
    for (int r = 0; r < 2; ++r) {
        // Paste puts the cells back in their own columns, 1 and 2, in the order they were copied
        // from. The hidden column 0 stays empty.
        EXPECT_EQ(target.GetItemText(r, 0), "");
        EXPECT_EQ(target.GetItemText(r, 1), source.GetItemText(r, 1));
        EXPECT_EQ(target.GetItemText(r, 2), source.GetItemText(r, 2));
    }
    EXPECT_EQ(target.Rows().FocusedSelectedRow(), 1);
    EXPECT_TRUE(target.Rows().At(0).selected) << "every pasted row stays selected";
    // Inserted rows join the selection too.
    target.OnInsertRow();
    target.OnInsertRow();
    // Two inserted rows after two pasted ones make four, all selected, and the focus ends on the
    // last one inserted, row 3.
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(target.Rows().At(r).selected) << r;
    EXPECT_EQ(target.Rows().FocusedRow(), 3);
}

TEST(ListCtrl, TypeAheadPrefixWithinOneAndAHalfSeconds) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list, 1);
    // With sorting off, the rows keep their insertion order, so the indices below are the ones
    // given to fillRows.
    list.Header()->m_bSortEnable = 0;
    fillRows(list, {{"ba"}, {"ab"}, {"bb"}, {"bc"}});
    list.Rows().SetFocus(0);
    // The second argument is a time in milliseconds. Trace: at 10000 the search starts after
    // focused row 0 ("ba"), skips "ab" and stops at row 2 ("bb"). At 11000, 1000 ms later and
    // within 1500, the prefix becomes "bc", found at row 3. At 13000, 2000 ms later, the prefix
    // restarts as "a" and wraps to row 1.
    list.TypeChar('b', 10000);
    EXPECT_EQ(list.Rows().FocusedRow(), 2);  // after a pause: after the focused row
    list.TypeChar('c', 11000);
    EXPECT_EQ(list.Rows().FocusedRow(), 3);  // "bc" from the focused row
    list.TypeChar('a', 13000);
    EXPECT_EQ(list.Rows().FocusedRow(), 1);  // pause: "a" wraps to "ab"
}

TEST(ListCtrl, TooltipOnlyForCellsWiderThanTheirColumnAndGoneOnAnyKey) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list, 2);
    fillRows(list, {{"short", std::string(200, 'w')}});
    // Half a row height puts the point inside row 0, and 10 pixels past the column's left edge
    // puts it inside that column's cell.
    const int y = list.RowHeight() / 2;
    list.TrackTooltip(QPoint(list.Column(0).left + 10, y));
    EXPECT_TRUE(list.TooltipText().empty());
    list.TrackTooltip(QPoint(list.Column(1).left + 10, y));
    EXPECT_EQ(list.TooltipText(), std::string(200, 'w'));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The key goes through sendEvent, the way a real key press is delivered, rather than through a
    // direct method call.
    QApplication::sendEvent(&list, &key);
    EXPECT_TRUE(list.TooltipText().empty());
}

// The tool tip never outlasts the pointer or the focus: a book opened from
// the list takes the focus, and the tip must not stay over its text.
TEST(ListCtrl, TooltipGoesWithThePointerAndTheFocus) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list, 2);
    fillRows(list, {{"short", std::string(200, 'w')}});
    QLineEdit book(&page);
    book.setGeometry(0, 280, 100, 20);
    page.show();
    QApplication::setActiveWindow(&page);
    list.setFocus();
    const int y = list.RowHeight() / 2;
    const auto showTip = [&] {
        list.TrackTooltip(QPoint(list.Column(0).left + 2, y));  // another cell first: the tip is made afresh
        list.TrackTooltip(QPoint(list.Column(1).left + 10, y));
        ASSERT_FALSE(list.TooltipText().empty());
        // The tip is reached through a free function, not through the list, so its visibility is
        // checked apart from the list's own TooltipText.
        ASSERT_TRUE(vlm::controls::toolTipView() && vlm::controls::toolTipView()->isVisible());
    };
    showTip();
    book.setFocus();
    // Lets the focus change reach the list before the checks below.
    QApplication::processEvents();
    ASSERT_FALSE(list.hasFocus());
    EXPECT_TRUE(list.TooltipText().empty()) << "the focus went elsewhere";
    EXPECT_FALSE(vlm::controls::toolTipView()->isVisible());

    list.setFocus();
    showTip();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
    EXPECT_TRUE(list.TooltipText().empty()) << "the pointer left the list";
    EXPECT_FALSE(vlm::controls::toolTipView()->isVisible());

    showTip();
    // Hiding the list alone has to hide the tip, with no leave or focus event sent.
    list.hide();
    EXPECT_FALSE(vlm::controls::toolTipView()->isVisible()) << "the list went away";
    // The tip view lives apart from the list, so it is destroyed here to leave no visible tip for
    // later tests.
    vlm::controls::DestroyTipViews();
}

TEST(ListCtrl, ShortenedCellOfTheFocusedRowScrollsFromItsHiddenEnd) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list, 1);
    list.Column(0).width = 60;
    fillRows(list, {{"a long text that does not fit"}});
    list.Rows().SelectOnly(0);
    list.Rows().SetFocus(0);
    page.show();
    QApplication::setActiveWindow(&page);
    list.setFocus();
    // The test depends on a focused, shown list. Where the platform gives no keyboard focus, it is
    // skipped rather than failed.
    if (!list.hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
    list.FitColumns(0);
    // FitColumns can change the width, so the 60-pixel column and its edges are set again by hand
    // afterwards.
    list.Column(0).width = 60;
    list.Column(0).left = 0;
    list.Column(0).right = 60;
    // grab() paints the list, and painting fills RowScrollFlags. The flags are read only after a
    // paint.
    list.grab();
    ASSERT_EQ(list.m_nScrollRow, 0);
    EXPECT_EQ(list.RowScrollFlags()[0].hiddenLeft, 1);  // right-aligned: the end is hidden on the left
    EXPECT_EQ(list.RowScrollFlags()[0].hiddenRight, 0);
    // Subtracting the scroll bar's value turns content x 5, near the column's left edge, into the
    // point UpdateScrollZones expects.
    list.UpdateScrollZones(QPoint(5 - list.horizontalScrollBar()->value(), list.RowHeight() / 2));
    EXPECT_EQ(list.m_bScrollLeft, 1);
    EXPECT_EQ(list.m_nScrollColumn, 0);
    list.ScrollStep();
    list.ScrollStep();
    // Each ScrollStep moves the text by one, so two steps from 0 give offset 2.
    EXPECT_EQ(list.m_nScrollOffset, 2);
    list.grab();
    EXPECT_EQ(list.RowScrollFlags()[0].hiddenRight, 1);  // scrolled: text hidden at the start too
    // x 57 is near the right edge of the 60-pixel column. Scrolling right undoes one step,
    // bringing the offset from 2 back to 1.
    list.UpdateScrollZones(QPoint(57 - list.horizontalScrollBar()->value(), list.RowHeight() / 2));
    EXPECT_EQ(list.m_bScrollRight, 1);
    list.ScrollStep();
    EXPECT_EQ(list.m_nScrollOffset, 1);
}

// Under the English interface the strip is mirrored: a column's border on
// screen is its right edge, dragging it right widens the column, and the
// columns before it on screen stay where they are.
TEST(ListCtrl, EnglishHeaderBorderDragWidensTheColumnToItsRight) {
    vlm::test::KitLibrary library("english");
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    list.setGeometry(0, 0, 400, 300);
    list.m_nColumnCount = 3;
    list.InitColumns();
    // The English library is loaded before InitColumns, and the list has to report itself mirrored
    // for the screen edges below to hold.
    ASSERT_TRUE(list.Mirrored());
    for (int c = 0; c < 3; ++c) list.Column(c).width = 250;
    list.SetupList(1200, 0);
    fillRows(list, {{"a", "b", "c"}});
    page.show();
    CListCtrlHd* header = list.Header();
    // The shift turns a position in the list's viewport into one in the header, which stands over
    // the viewport's columns.
    const int shift = list.viewport()->mapTo(&page, QPoint()).x() - header->x();
    const auto mouse = [&](QEvent::Type type, int viewX, Qt::MouseButtons buttons) {
        const QPointF at(viewX + shift, 5);
        // The event's own button is Left for a press or a release and none for a move. The held
        // buttons are passed apart, so a release reports that nothing is still held.
        QMouseEvent e(type, at, header->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(header, &e);
    };
    struct Case {
        int column;
        int by;  // pixels the border moves right
        int scrollFrom;
        int scrollTo;  // -1: the bar's maximum
    };
    const Case cases[] = {
        {1, 40, 200, 200},
        {2, 20, 60, 0},
        {0, 30, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        QScrollBar* bar = list.horizontalScrollBar();
        list.UpdateHorzScrollFlag();
        ASSERT_TRUE(list.m_bHorzScrollBar);
        bar->setValue(c.scrollFrom);
        const int border = list.ColumnSpan(list.Column(c.column)).second;
        const int width = list.Column(c.column).width;
        // The left edge on screen of the next column, which stands to the left in the mirrored
        // strip. It is checked only for column 1; -1 marks that there is no next column.
        const int before = c.column + 1 < 3 ? list.ColumnSpan(list.Column(c.column + 1)).first : -1;
        // A move with no button comes first, and the ASSERT checks that the hover picked this
        // border before the drag starts.
        mouse(QEvent::MouseMove, border, Qt::NoButton);
        ASSERT_EQ(header->m_nHotBorder, c.column);
        mouse(QEvent::MouseButtonPress, border, Qt::LeftButton);
        mouse(QEvent::MouseMove, border + c.by, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, border + c.by, Qt::NoButton);
        EXPECT_EQ(list.Column(c.column).width, width + c.by);
        EXPECT_EQ(bar->value(), c.scrollTo < 0 ? bar->maximum() : c.scrollTo);
        if (c.column == 1) {
            EXPECT_EQ(list.ColumnSpan(list.Column(2)).first, before) << "the column before it on screen stays";
            EXPECT_EQ(list.ColumnSpan(list.Column(1)).second, border + c.by) << "the border follows the pointer";
        }
    }
}

TEST(ListCtrl, FindAllWritesEveryHitRowOnceAroundTheList) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list, 2);
    list.Column(0).caption = "Name";
    list.Column(1).caption = "Note";
    fillRows(list, {{"apple", "x"}, {"pear", "apple pie"}, {"plum", "y"}, {"crab apple", "z"}});
    vlm::test::TempFolder folder;
    // The export type chooses the format, whatever the file is called.
    struct Case {
        const char* file;
        int exportType;
        std::string expected;
    };
    const Case cases[] = {
        {"hits.htm", 0, "Note|Name\r\nx|apple|\r\napple pie|pear|\r\nz|crab apple|\r\n"},
        {"hits.txt", 1, "<FONT class=\"style13\">Note|Name<br></FONT><FONT class=\"style13\">x|apple|<br></FONT>"
                        "<FONT class=\"style13\">apple pie|pear|<br></FONT><FONT class=\"style13\">z|crab apple|<br></FONT>"},
    };
    for (const Case& c : cases) {
        // exportType() is kit-wide, so it is set for each case and reset to 0 after the loop.
        exportType() = c.exportType;
        FindOptions& o = findOptions();
        o = FindOptions{};
        // Every match flag is turned on. "apple" then hits rows 0, 1 (in Note) and 3 (crab apple),
        // and each is written once, with the shown columns in screen order: Note before Name.
        o.matchCase = o.matchControl = o.matchAlefHamza = o.matchKashida = o.matchDiacritics = true;
        o.saveToFile = true;
        o.phrase = "apple";
        o.outputPath = folder.file(c.file);
        o.command = kFindNext;
        PrepareFindText(o);
        // The wrap question is answered Yes: the list ends at the first hit again.
        vlm::ScriptedAsker asker({vlm::kYes, vlm::kYes});
        vlm::ScopedAsker scope(asker);
        list.FindAll();
        EXPECT_EQ(vlm::test::readFile(o.outputPath), c.expected) << c.file;
        EXPECT_EQ(o.command, kFindNext) << "the find command is restored";
    }
    // The find options and the export type are shared with other tests, so both are reset to their
    // defaults.
    findOptions() = FindOptions{};
    exportType() = 0;
}

namespace {

// The dialogs of a save: what each was given and what it answers.
class ExportDialogs : public ListDialogs {
public:
    // Records the HTML choice it was offered. With no path it cancels; otherwise it sets html from
    // a case-insensitive ".htm" ending, as the user's choice of file would.
    std::optional<std::string> ChooseSaveFile(QWidget*, bool& html) override {
        presets.push_back(html);
        if (!path) return std::nullopt;
        html = QString::fromStdString(*path).endsWith(".htm", Qt::CaseInsensitive);
        return path;
    }
    // Keeps the folder the list checked, so a test can see whether the free-space check was
    // reached.
    bool CheckFreeSpace(const std::string& folder) override {
        spaceAsked = folder;
        return room;
    }
    // Counts the calls. A choice of 0 or more is written to exportType() as the user's pick, and
    // -1 cancels.
    bool ChooseExportFormat(QWidget*) override {
        ++formatAsked;
        if (formatChoice >= 0) exportType() = formatChoice;
        return formatChoice >= 0;
    }
    void ShowExportedFile(const std::string& shown) override { this->shown = shown; }
    void PrintTextFile(const std::string& printed) override { this->printed = printed; }

    std::optional<std::string> path;
    bool room = true;
    int formatChoice = -1;  // -1 cancels the format dialog
    std::vector<bool> presets;
    std::string spaceAsked, shown, printed;
    int formatAsked = 0;
};

}  // namespace

// Save As and Print keep the export type in the settings (field 15): a save
// starts from it and sets it from the chosen extension, after the free-space
// check; printing asks the format dialog instead of a file name.
TEST(ListCtrl, SaveAsAndPrintKeepTheExportTypeInTheSettings) {
    vlm::test::KitLibrary lib("english");
    vlm::SettingsValues settings;
    // Binds the kit's export type to this settings field, so the test reads it there. It is
    // unbound at the end, because the field dies with this test.
    bindExportType(&settings.g_nExportType);
    ExportDialogs dialogs;
    auto* const previousDialogs = &listDialogs();
    setListDialogs(&dialogs);
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list, 1);
    fillRows(list, {{"row"}});
    vlm::test::TempFolder folder;
    // The print export always goes to this data-file path, not to a name the user picks.
    const std::string printFile = lib.share->FilePath(vlm::entry::kPrintExport);

    struct Case {
        const char* name;
        bool print;
        std::string file;     // the save dialog's answer; empty cancels
        bool room;
        int formatChoice;
        bool presetHtml;      // what the save dialog was offered
        int typeAfter;
        bool written, html;
    };
    // The cases share one settings object, so each starts from the type the last one left. The
    // second is offered HTML because the first set type 1. A save with too little room keeps type
    // 0, so the type is set only after the check. A cancelled format dialog keeps the 1 from the
    // print before it.
    const Case cases[] = {
        {"an .htm name makes the export HTML", false, "a.htm", true, -1, false, 1, true, true},
        {"the next save is offered HTML; .txt makes it text", false, "b.txt", true, -1, true, 0, true, false},
        {"too little room writes nothing", false, "c.htm", false, -1, false, 0, false, false},
        {"a cancelled save dialog writes nothing", false, "", true, -1, false, 0, false, false},
        {"printing asks the format: HTML", true, "", true, 1, false, 1, true, true},
        {"a cancelled format dialog prints nothing", true, "", true, -1, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs are reset for each case but the settings are not, which is what carries the
        // export type from one case to the next.
        dialogs = ExportDialogs{};
        dialogs.path = c.file.empty() ? std::nullopt : std::optional<std::string>(folder.file(c.file));
        dialogs.room = c.room;
        dialogs.formatChoice = c.formatChoice;
        // Removes the last print file, so a leftover from an earlier case cannot pass for a new
        // one.
        std::remove(printFile.c_str());
        if (c.print) list.OnPrint();
        else list.OnSaveAs();
        EXPECT_EQ(settings.g_nExportType, c.typeAfter);
        EXPECT_EQ(dialogs.formatAsked, c.print ? 1 : 0);
        if (!c.print) {
            ASSERT_EQ(dialogs.presets.size(), 1u);
            EXPECT_EQ(dialogs.presets[0], c.presetHtml);
            // The free-space check gets the file's folder with a trailing "/". A cancelled save
            // dialog never reaches it, so the folder stays empty.
            EXPECT_EQ(dialogs.spaceAsked, c.file.empty() ? "" : folder.path() + "/");
        }
        const std::string out = c.print ? printFile : c.file.empty() ? "" : folder.file(c.file);
        const std::string text = out.empty() ? "" : vlm::test::readFile(out);
        EXPECT_EQ(!text.empty(), c.written);
        if (c.written) {
            EXPECT_EQ(text.find("<FONT class=\"style13\">") != std::string::npos, c.html) << text;
        }
        // Only a written print reaches PrintTextFile, and only a written save reaches
        // ShowExportedFile.
        EXPECT_EQ(dialogs.printed, c.print && c.written ? printFile : "");
        EXPECT_EQ(dialogs.shown, !c.print && c.written ? out : "");
    }
    setListDialogs(previousDialogs);
    bindExportType(nullptr);
}

// A border dragged while the list scrolls sideways moves the view with the
// columns: the first column's border to the left end, the last column's to
// the right end, any other by the width it gained.
TEST(ListCtrl, HeaderBorderDragScrollsAWideList) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    list.setGeometry(0, 0, 400, 300);
    list.m_nColumnCount = 3;
    list.InitColumns();
    for (int c = 0; c < 3; ++c) list.Column(c).width = 250;
    list.SetupList(1200, 0);
    fillRows(list, {{"a", "b", "c"}});
    CListCtrlHd* header = list.Header();
    // The header's columns stand over the rows' columns.
    const int shift = list.viewport()->mapTo(&page, QPoint()).x() - header->x();
    const auto mouse = [&](QEvent::Type type, int contentX, Qt::MouseButtons buttons) {
        // The x is given in content coordinates and becomes a viewport position by taking off the
        // scroll bar's value; the shift then moves it into the header.
        const QPointF at(contentX - list.horizontalScrollBar()->value() + shift, 5);
        QMouseEvent e(type, at, header->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(header, &e);
    };
    struct Case {
        int column;
        int by;  // pixels the border moves left
        int scrollFrom;
        int scrollTo;  // -1: the bar's maximum
    };
    const Case cases[] = {
        {1, 40, 60, 100},
        {0, 30, 60, 0},
        {2, 20, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        QScrollBar* bar = list.horizontalScrollBar();
        list.UpdateHorzScrollFlag();
        ASSERT_TRUE(list.m_bHorzScrollBar);
        bar->setValue(c.scrollFrom);
        ASSERT_EQ(bar->value(), c.scrollFrom);
        // In this layout a column's border is its left edge, and dragging it left by "by" pixels
        // widens the column by that much.
        const int border = list.Column(c.column).left;
        const int width = list.Column(c.column).width;
        mouse(QEvent::MouseMove, border, Qt::NoButton);
        ASSERT_EQ(header->m_nHotBorder, c.column);
        mouse(QEvent::MouseButtonPress, border, Qt::LeftButton);
        mouse(QEvent::MouseMove, border - c.by, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, border - c.by, Qt::NoButton);
        EXPECT_EQ(list.Column(c.column).width, width + c.by);
        EXPECT_EQ(list.Column(0).left, 0) << "edges count from the left end";
        EXPECT_EQ(bar->value(), c.scrollTo < 0 ? bar->maximum() : c.scrollTo);
    }
}

// The row-changed signal: a key or a click that moves the focused row reports
// it once the list has handled it; one that leaves it reports nothing; a move
// by the program is reported at the next key, click or focus; rows made anew
// report their focused row again. Tab goes to the owner first when asked.
TEST(ListCtrl, RowChangedFollowsKeysClicksAndTheProgram) {
    Timeline t;
    OwnerPage page(t);
    CListCtrlEx list(&page);
    setupList(list, 1);
    fillRows(list, {{"a"}, {"b"}, {"c"}, {"d"}});
    std::vector<int> reported;
    QObject::connect(&list, &CListCtrlEx::rowChanged, [&](int row) { reported.push_back(row); });
    page.show();
    list.setFocus();
    QApplication::processEvents();
    // Focusing and showing the list can report a row. Those reports are dropped, so each step sees
    // only its own.
    reported.clear();
    // The middle of a row in viewport coordinates, where the clicks are sent.
    const auto rowY = [&](int row) { return row * list.RowHeight() + list.RowHeight() / 2; };
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<int> reported;
    };
    const Step steps[] = {
        {"click on row 1", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(50, rowY(1))); }, {1}},
        {"click on it again", [&] { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(50, rowY(1))); }, {}},
        {"Down", [&] { QTest::keyClick(&list, Qt::Key_Down); }, {2}},
        {"Down at the last row", [&] { QTest::keyClick(&list, Qt::Key_End); QTest::keyClick(&list, Qt::Key_Down); }, {3}},
        {"the program moves it: nothing yet", [&] { list.Rows().SetFocus(0); }, {}},
        {"a key that moves nothing reports it", [&] { QTest::keyClick(&list, Qt::Key_Shift); }, {0}},
        {"rows made anew, focus on the same row",
         [&] {
             // The new rows are focused at index 0, the same index as before, yet the next key
             // reports it again, because the rows were made anew.
             list.DeleteAllItems();
             fillRows(list, {{"x"}, {"y"}});
             list.Rows().SetFocus(0);
             QTest::keyClick(&list, Qt::Key_Shift);
         },
         {0}},
    };
    for (const Step& s : steps) {
        reported.clear();
        s.act();
        EXPECT_EQ(reported, s.reported) << s.name;
    }

    std::vector<bool> tabs;
    // The handler returns true, meaning the owner took the Tab; the list then leaves the focus
    // where it was.
    list.m_tabToOwner = [&](bool forwards) {
        tabs.push_back(forwards);
        return true;
    };
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(&list, Qt::Key_Tab);
    QTest::keyClick(&list, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(tabs, (std::vector<bool>{true, false}));
    EXPECT_EQ(QApplication::focusWidget(), focused) << "Tab moves no focus by itself";
}

// A right-click acts on the rows it points at, in a list and in a tree: a row
// outside the selection becomes the selection, a row inside it the focused
// one with the selection kept, and the owner hears of the row before the
// menu opens; below the last row nothing moves.
TEST(ListCtrl, ARightClickActsOnTheRowsItPointsAt) {
    struct Case {
        const char* name;
        std::vector<int> selected;  // the first is focused
        int clicked;                // -1: below the last row
        std::vector<int> after;
        int focused;
    };
    const Case cases[] = {
        {"a row outside the selection", {0}, 3, {3}, 3},
        {"a row outside a selection of several", {0, 1}, 4, {4}, 4},
        {"a row inside a selection of several", {1, 2, 3}, 3, {1, 2, 3}, 3},
        {"below the last row", {1}, -1, {1}, 1},
    };
    for (const bool tree : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tree ? "tree: " : "list: ") + c.name);
            Timeline t;
            OwnerPage page(t);
            CListCtrlEx plain(&page);
            vlm::test::SampleTreeWindow sample;
            // For the tree, the sample window's tree is used through its CListCtrlEx base. The
            // plain list is still made but is neither filled nor shown.
            CListCtrlEx& list = tree ? static_cast<CListCtrlEx&>(sample.tree) : plain;
            if (!tree) {
                setupList(plain, 1);
                fillRows(plain, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
            }
            list.m_aMenuFlags[1] = 1;
            list.window()->show();
            ListRows& rows = list.Rows();
            rows.ClearSelection();
            for (const int r : c.selected) rows.SetSelected(r, true);
            rows.SetFocus(c.selected.front());
            list.setFocus();
            QApplication::processEvents();

            // Holds each reported row with whether a popup was open at that moment, which shows if
            // the owner heard before the menu opened.
            std::vector<std::pair<int, bool>> heard;  // row, whether a menu was open then
            QObject::connect(&list, &CListCtrlEx::rowChanged, [&](int row) {
                heard.emplace_back(row, QApplication::activePopupWidget() != nullptr);
            });
            // The timer fires inside the menu's own event loop and closes the popup, so mouseClick
            // returns instead of waiting for the user.
            QTimer::singleShot(0, [] {
                if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
            });
            // For -1 the click aims one whole row past the last row. The ASSERT checks that this
            // point still lies in the viewport, so the click lands on empty list space.
            const int row = c.clicked >= 0 ? c.clicked : list.GetItemCount() + 1;
            ASSERT_LT((row + 1) * list.RowHeight(), list.viewport()->height());
            QTest::mouseClick(list.viewport(), Qt::RightButton, {}, QPoint(40, row * list.RowHeight() + list.RowHeight() / 2));
            EXPECT_EQ(rows.SelectedRows(), c.after);
            EXPECT_EQ(rows.FocusedRow(), c.focused);
            // A report is expected only when the focus moved. For "below the last row" the focus
            // stays on row 1 and nothing is checked.
            if (c.focused != c.selected.front()) {
                EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{c.focused, false}})) << "told before the menu";
            }
        }
    }
}

// Type-ahead leaves the row it finds as a click does, in a list and in a
// tree: the row alone selected and focused, the owner told of it, so OK and
// Enter, which act on the selection, take the row the user typed. A text no
// row begins with moves nothing.
TEST(ListCtrl, TypeAheadSelectsTheRowItFinds) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        int focused;
        const char* typed;
        int found;  // -1: no row begins with the typed text
    };
    // The list's rows: ba, ab, bb, bc, ca.
    const Case listCases[] = {
        {"one row selected, another typed", {0}, 0, "c", 4},
        {"several rows selected", {0, 1, 2}, 0, "ca", 4},
        {"the focus away from the selection", {3}, 2, "a", 1},
        {"a text no row begins with", {2}, 2, "z", -1},
        {"a capital for a small letter", {0}, 0, "C", 4},
    };
    // The tree's rows: Root, Fiqh, card a, card b, Prayer, card c, Aqaed, card d.
    const Case treeCases[] = {
        {"one row selected, another typed", {0}, 0, "card c", 5},
        {"several rows selected", {2, 3}, 2, "card d", 7},
        {"the focus away from the selection", {5}, 1, "card a", 2},
        {"a text no row begins with", {3}, 3, "z", -1},
        {"a small letter for a capital", {0}, 0, "p", 4},
        {"capitals for a capital and small letters", {0}, 0, "AQ", 6},
    };
    for (const bool tree : {false, true}) {
        // Both tables are copied into vectors of one type, so a single loop can walk whichever one
        // applies.
        for (const Case& c : tree ? std::vector<Case>(std::begin(treeCases), std::end(treeCases))
                                  : std::vector<Case>(std::begin(listCases), std::end(listCases))) {
            SCOPED_TRACE(std::string(tree ? "tree: " : "list: ") + c.name);
            Timeline t;
            OwnerPage page(t);
            CListCtrlEx plain(&page);
            vlm::test::SampleTreeWindow sample;
            CListCtrlEx& list = tree ? static_cast<CListCtrlEx&>(sample.tree) : plain;
            if (!tree) {
                setupList(plain, 1);
                // Sorting is off, so the rows stay in the order the case table assumes.
                plain.Header()->m_bSortEnable = 0;
                fillRows(plain, {{"ba"}, {"ab"}, {"bb"}, {"bc"}, {"ca"}});
            }
            list.window()->show();
            ListRows& rows = list.Rows();
            rows.ClearSelection();
            for (const int r : c.selected) rows.SetSelected(r, true);
            rows.SetFocus(c.focused);
            list.setFocus();
            QApplication::processEvents();
            // The program's own moves above are reported at the next event: take them now.
            QTest::keyClick(&list, Qt::Key_Shift);

            std::vector<int> heard;
            QObject::connect(&list, &CListCtrlEx::rowChanged, [&](int row) { heard.push_back(row); });
            // keyClicks sends each character as its own key event, so a text such as "card c"
            // builds a prefix one character at a time, space included. "C" finding "ca" and "p"
            // finding Prayer show that the match ignores case.
            QTest::keyClicks(&list, QString::fromLatin1(c.typed));
            if (c.found >= 0) {
                EXPECT_EQ(rows.SelectedRows(), std::vector<int>{c.found}) << "the row found is the selection";
                EXPECT_EQ(rows.FocusedRow(), c.found);
                EXPECT_EQ(rows.FocusedSelectedRow(), c.found);
                ASSERT_FALSE(heard.empty()) << "the owner is told";
                EXPECT_EQ(heard.back(), c.found);
            } else {
                // When no row begins with the text, both the earlier selection and the focus stay
                // exactly as they were.
                EXPECT_EQ(rows.SelectedRows(), c.selected) << "nothing found: the selection stays";
                EXPECT_EQ(rows.FocusedRow(), c.focused);
                EXPECT_TRUE(heard.empty());
            }
        }
    }
}
