// The lists, trees and message boxes of the running program as a reader sees
// them in each interface language: English reads left to right from the left
// edge and opens at its start, Arabic and Farsi read right to left from the
// right edge; numbers the program writes show the interface's digits. The
// pictures are kept beside the test for a person to look at.
#include "app/core/ui_string_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_look.h"
#include "controls/ui/mess.h"
#include "controls/ui/tree_box.h"
#include "controls/ui/all_controls_sheet.h"
#include "frame/ui/main_frame.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "navigation/ui/book_tree_page.h"
#include "search/core/library_search.h"
#include "search/core/statement_list_file.h"
#include "search/ui/srch_win.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/ink.h"
#include "platform/message_icons.h"
#include "tests/support/line_picture.h"
#include "tools/builder/code_page.h"
#include "search/ui/search_session.h"
#include "tests/support/screenshot.h"

#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <gtest/gtest.h>


namespace {

using vlm::test::Ink;
using vlm::test::inkIn;
using vlm::test::inkShape;
using vlm::test::WiredProgram;

struct Language {
    const char* name;
    bool english;
    QString four;  // the digit 4 as the interface shows it
};

const Language kLanguages[] = {
    {"english", true, QStringLiteral("4")},
    {"arabic", false, QString(QChar(0x0664))},
    {"farsi", false, QString(QChar(0x06F4))},
};

// The characters drawn as given, in the list's font, cut to their ink.
QImage plainDigits(CListCtrlEx& list, const QString& text) {
    const QImage picture = vlm::test::plainLinePicture(vlm::controls::listTextStyle(13, &list).font, list.RowHeight(), text);
    return inkShape(picture, picture.rect());
}

// A caption's letters against its own background, dark on light or light on
// the highlighted column's colour: pixels far from the area's commonest grey.
Ink captionIn(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    int counts[256] = {};
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[qGray(image.pixel(x, y))];
    const int background = static_cast<int>(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
    Ink ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 90) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

void keep(const QImage& picture, const QString& what, const char* language) {
    picture.save(vlm::test::screenshotPath(
        QStringLiteral("interface_order_%1_%2_golden.png").arg(what, QString::fromLatin1(language))));
}

CListCtrlEx* bookList(const WiredProgram& p) {
    auto* dock = static_cast<vlm::nav::BookSheetDock*>(p.frame()->BookDock());
    return dock ? dock->listPage()->list() : nullptr;
}

// A list reads from its start: the reading-first last column at the left
// edge in English (the list not scrolled), at the right edge otherwise.
void expectOpensAtItsStart(CListCtrlEx& list, const Language& l, const char* which) {
    SCOPED_TRACE(which);
    ASSERT_GT(list.GetItemCount(), 0);
    EXPECT_EQ(list.Mirrored(), l.english);
    const int last = static_cast<int>(list.Columns().size()) - 1;
    const auto [left, right] = list.ColumnSpan(list.Column(last));
    QScrollBar* bar = list.horizontalScrollBar();
    if (l.english) {
        EXPECT_EQ(left, 0);
        EXPECT_EQ(bar->value(), bar->minimum());
    } else {
        EXPECT_NEAR(right, list.viewport()->width(), 4);  // the viewport's frame
        EXPECT_EQ(bar->value(), bar->maximum());
    }
    // What is drawn: the last column's caption and first cell stand at the
    // reading start of their column.
    const QImage rows = list.viewport()->grab().toImage();
    const Ink cell = inkIn(rows, QRect(left, 1, right - left, list.RowHeight() - 2));
    ASSERT_TRUE(cell.any()) << "the first row's number is drawn";
    if (l.english) EXPECT_LT(cell.left, left + 8);
    else EXPECT_GT(cell.right, right - 8);
    CListCtrlHd* header = list.Header();
    const QImage caption = header->grab().toImage();
    const int shift = list.viewport()->mapTo(header->parentWidget(), QPoint()).x() - header->x();
    const Ink captionInk = captionIn(caption, QRect(left + shift, 2, right - left, caption.height() - 4));
    ASSERT_TRUE(captionInk.any()) << "the caption is in sight";
    if (l.english) EXPECT_LT(captionInk.left, left + shift + 10);
    else EXPECT_GT(captionInk.right, right + shift - 10);
}

TEST(InterfaceDirectionE2E, BookListAndTreeReadFromTheInterfaceStart) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        WiredProgram p(l.name);
        ASSERT_TRUE(p.started());
        auto* dock = static_cast<vlm::nav::BookSheetDock*>(p.frame()->BookDock());
        ASSERT_TRUE(dock);
        dock->show();
        dock->sheet()->setActivePage(0);
        QApplication::processEvents();
        CListCtrlEx& list = *bookList(p);
        expectOpensAtItsStart(list, l, "book list");
        keep(list.window()->grab().toImage(), QStringLiteral("book_list"), l.name);

        // The book number the program writes shows the interface's digits.
        int row = -1;
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (list.GetItemText(r, vlm::nav::kListBookColumn) == "4") row = r;
        ASSERT_GE(row, 0);
        list.EnsureVisible(row);
        list.viewport()->repaint();
        const QImage rows = list.viewport()->grab().toImage();
        const auto [left, right] = list.ColumnSpan(list.Column(vlm::nav::kListBookColumn));
        const QRect cell(left + 1, (row - list.TopRow()) * list.RowHeight() + 1, right - left - 2, list.RowHeight() - 2);
        const QImage shown = inkShape(rows, cell);
        EXPECT_EQ(shown, plainDigits(list, l.four)) << "book 4's number in " << l.name << " digits";
        for (const Language& other : kLanguages)
            if (other.four != l.four) EXPECT_NE(shown, plainDigits(list, other.four)) << "not in " << other.name << " digits";

        // The book tree: roots at the reading start, nothing cut there, the caption in sight.
        dock->sheet()->setActivePage(1);
        QApplication::processEvents();
        CTreeBox& tree = *dock->treePage()->tree();
        tree.OnExpandAll();
        tree.viewport()->repaint();
        QApplication::processEvents();
        const QImage treeRows = tree.viewport()->grab().toImage();
        const Ink root = inkIn(treeRows, QRect(0, 0, treeRows.width(), tree.RowHeight()));
        ASSERT_TRUE(root.any());
        QScrollBar* bar = tree.horizontalScrollBar();
        if (l.english) {
            EXPECT_LE(root.left, 12) << "the root stands at the left edge";
            EXPECT_EQ(bar->value(), bar->minimum());
        } else {
            EXPECT_GE(root.right, treeRows.width() - 1 - 12) << "the root stands at the right edge";
            EXPECT_EQ(bar->value(), bar->maximum());
        }
        const QImage header = tree.Header()->grab().toImage();
        const Ink caption = captionIn(header, QRect(0, 2, header.width(), header.height() - 4));
        ASSERT_TRUE(caption.any()) << "the tree's caption is in sight";
        if (l.english) EXPECT_LT(caption.left, 16);
        else EXPECT_GT(caption.right, header.width() - 16);
        keep(tree.window()->grab().toImage(), QStringLiteral("book_tree"), l.name);
    }
}

std::string cp1256(const std::string& utf8) { return *vlm::builder::encodeUtf8(vlm::builder::codePage1256(), utf8); }

TEST(InterfaceDirectionE2E, ResultsWindowAndMessageBoxReadFromTheInterfaceStart) {
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        WiredProgram p(l.name);
        ASSERT_TRUE(p.started());
        {
            vlm::search::LibrarySearch library;
            std::string error;
            ASSERT_TRUE(library.Open(p.folder.path(), error)) << error;
            vlm::test::writeFile(library.files().statements + ".tmp",
                                 vlm::search::statementListBytes({cp1256("الرحمن")}));
            vlm::search::LibrarySearchOptions options;
            options.words = {true, true};
            options.archiveLimitMB = 0;
            library.Prepare(library.WholeLibrary(), options);
            ASSERT_EQ(library.Run().end, vlm::search::SearchRunOutcome::End::Completed);
        }
        ASSERT_TRUE(p.frame()->LoadSearchResult(0));
        CSrchWin& results = *p.frame()->search()->Results();
        results.show();
        QApplication::processEvents();
        expectOpensAtItsStart(*results.BookList(), l, "results book list");
        expectOpensAtItsStart(*results.HitList(), l, "results hit list");
        keep(results.grab().toImage(), QStringLiteral("results"), l.name);

        // A question: its icon and Yes at the reading start.
        CMess box(0, p.app().UiString(vlm::ui_string::kNumber), "Velmora 2", 3, vlm::message_icon::kQuestion, 1, p.frame());
        box.ensureInitialised();
        box.show();
        QApplication::processEvents();
        const int yes = box.control(CMess::IdOk)->x(), no = box.control(CMess::IdNo)->x(),
                  cancel = box.control(CMess::IdCancel)->x();
        if (l.english) {
            EXPECT_LT(yes, no);
            EXPECT_LT(no, cancel);
        } else {
            EXPECT_GT(yes, no);
            EXPECT_GT(no, cancel);
        }
        const QImage picture = box.grab().toImage();
        const QColor ground = picture.pixelColor(2, picture.height() / 2);
        const auto inked = [&](int fromX, int toX) {
            for (int y = 0; y < 60 && y < picture.height(); ++y)
                for (int x = fromX; x < toX; ++x)
                    if (picture.pixelColor(x, y) != ground) return true;
            return false;
        };
        const int h = box.control(CMess::IdOk)->height();  // the box's unit: a button's height
        EXPECT_EQ(inked(h, h + 32), l.english) << "the icon at the left";
        EXPECT_EQ(inked(picture.width() - h - 32, picture.width() - h), !l.english) << "the icon at the right";
        keep(picture, QStringLiteral("message_box"), l.name);
        box.close();
    }
}

}  // namespace
