// Numbers in a report list: a column the program writes (row numbers,
// counts, page labels) shows the interface language's digits, a column of
// stored texts shows its digits as the library does in every interface.
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_look.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/ink.h"
#include "tests/support/line_picture.h"

#include <gtest/gtest.h>

namespace {

// Renders the text alone in the list's size-13 text style at the list's row height, then reduces
// the picture to its ink shape. This gives the reference each grabbed cell is compared with.
QImage plain(CListCtrlEx& list, const QString& text) {
    const QImage picture = vlm::test::plainLinePicture(vlm::controls::listTextStyle(13, &list).font, list.RowHeight(), text);
    return vlm::test::inkShape(picture, picture.rect());
}

}  // namespace

TEST(ListDigits, ProgramColumnsShowTheInterfaceDigitsStoredColumnsTheLibrarys) {
    // The digit four in three scripts: European, Arabic-Indic (U+0664) and extended Arabic-Indic
    // (U+06F4).
    const QString european = QStringLiteral("4"), arabic(QChar(0x0664)), persian(QChar(0x06F4));
    struct Case {
        const char* language;
        QString program, stored;
    };
    // Farsi is the only case where the two columns must differ: its own digits in the program
    // column, Arabic-Indic ones in the stored column.
    const Case cases[] = {
        {"english", european, european},
        {"arabic", arabic, arabic},
        {"farsi", persian, arabic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        vlm::test::KitLibrary library(c.language);
        ASSERT_TRUE(library.fontsLoaded);
        QWidget page;
        page.resize(300, 120);
        CListCtrlEx list(&page);
        list.setGeometry(0, 0, 300, 120);
        // The column count has to be set before InitColumns builds the columns. Column 0 is then
        // flagged as stored text, and column 1 stays a program column.
        list.m_nColumnCount = 2;
        ASSERT_TRUE(list.InitColumns());
        list.Column(0).width = 140;
        list.Column(0).storedText = 1;
        list.Column(1).width = 140;
        list.SetupList(1400, 0);
        // Both cells hold the ASCII "4", so any digit shape that differs can only come from how
        // each column draws it.
        list.AppendItems({{"4", "4"}});
        page.show();
        // The grab comes after show so that the viewport has painted its row.
        const QImage rows = list.viewport()->grab().toImage();
        const auto shown = [&](int column) {
            const auto [left, right] = list.ColumnSpan(list.Column(column));
            // Crops one pixel inside the column span and the first row on every side, so only the
            // cell's own ink is compared.
            return vlm::test::inkShape(rows, QRect(left + 1, 1, right - left - 2, list.RowHeight() - 2));
        };
        EXPECT_EQ(shown(1), plain(list, c.program)) << "the program's number";
        EXPECT_EQ(shown(0), plain(list, c.stored)) << "the stored text's number";
    }
}
