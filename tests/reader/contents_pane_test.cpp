// The contents pane over the sample library: the rows and titles, opening an
// entry of each kind, following the caret, and the notices instead of
// entries. The contents reader agrees with what the builder wrote.
#include "app/core/page_index.h"
#include "app/core/ui_string_numbers.h"
#include "reader/core/contents_table.h"
#include "reader/ui/contents_pane.h"
#include "tests/app/library_fixture.h"
#include "tests/reader/app_book_window_services.h"
#include "tests/reader/reading_tools_fixture.h"

#include <QTest>

#include <utility>

namespace {

std::string oneLine(std::string s) {
    for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;) s.replace(at, 2, " ");
    return s;
}

TEST(ContentsReader, ReadsWhatTheBuilderWroteForEveryBook) {
    vlm::test::LoadedLibrary library;
    ASSERT_TRUE(library.Load());
    const auto& books = library.corpus.library;
    for (std::size_t b = 0; b < books.size(); ++b) {
        std::vector<vlm::reader::ContentItem> items;
        ASSERT_TRUE(vlm::reader::readContents(library.data, static_cast<int>(b) + 1, items)) << b;
        ASSERT_EQ(items.size(), books[b].contents.size()) << b;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].title, oneLine(books[b].contents[i].title)) << b << " " << i;
            EXPECT_EQ(items[i].record.page, books[b].contents[i].page);
            EXPECT_EQ(items[i].record.position, books[b].contents[i].position);
        }
    }
}

class ContentsPaneTest : public vlm::test::ReadingToolsTest {
protected:
    // The first library book with a commentary entry in its contents.
    int BookWithCommentaryEntry(int& row) {
        for (int b = 1; b <= app->g_nLibraryBooks; ++b) {
            std::vector<vlm::reader::ContentItem> items;
            if (!vlm::reader::readContents(*app, b, items)) continue;
            for (std::size_t i = 1; i < items.size(); ++i)
                if (vlm::decodePageValue(items[i].record.page).kind == 1) {
                    row = static_cast<int>(i);
                    return b;
                }
        }
        return 0;
    }
    QWidget window;
    std::vector<std::pair<int, int>> opened;
    void Watch(CContents& pane) {
        QObject::connect(&pane, &CContents::openPosition, [this](int part, int p) { opened.emplace_back(part, p); });
    }
};

TEST_F(ContentsPaneTest, ListsTheEntriesAndOpensThemInTheirParts) {
    int row = 0;
    const int book = BookWithCommentaryEntry(row);
    ASSERT_GT(book, 0);
    window.resize(900, 500);
    CContents pane(vlm::test::bookWindowServicesOf(*app), book, &window);
    pane.setGeometry(0, 0, 300, 500);
    Watch(pane);
    EXPECT_TRUE(opened.empty()) << "nothing moves while the pane is made";
    EXPECT_FALSE(pane.Busy());

    std::vector<vlm::reader::ContentItem> items;
    ASSERT_TRUE(vlm::reader::readContents(*app, book, items));
    ASSERT_EQ(pane.List().GetItemCount(), static_cast<int>(items.size()));
    EXPECT_EQ(pane.List().Rows().FirstSelected(), 0);
    std::string label;
    app->ReadContentItem(label, book, items[static_cast<std::size_t>(row)].record.page);
    EXPECT_EQ(pane.List().GetItemText(row, 0), label);
    EXPECT_EQ(pane.List().GetItemText(row, 1), items[static_cast<std::size_t>(row)].title);

    // A commentary entry on page n: the main text to the last character of
    // page n, the commentary to the entry.
    CPageA pages(*app, app.get());
    ASSERT_EQ(pages.ReadBook(book), 1);
    const _Content& entry = items[static_cast<std::size_t>(row)].record;
    const int n = vlm::decodePageValue(entry.page).page;
    const int lastOfPage = n + 1 < static_cast<int>(pages.m_aPages.size())
                               ? static_cast<int>(pages.m_aPages[static_cast<std::size_t>(n) + 1].firstChar) - 1
                               : pages.m_nPart0Length - 1;
    pane.OnRowSelected(row);
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{0, lastOfPage}, {1, static_cast<int>(entry.position)}}));

    // The main-text caret moving on past the commentary row's page selects the
    // main-text entry that holds it, never the commentary row, and moves no
    // text; a click on that entry, which the text already follows, moves
    // nothing either.
    opened.clear();
    pane.SyncSelection(pane.RowPositions()[static_cast<std::size_t>(row)] + 1);
    const int synced = pane.List().Rows().FirstSelected();
    ASSERT_GE(synced, 0);
    EXPECT_NE(synced, row);
    EXPECT_EQ(pane.RowParts()[static_cast<std::size_t>(synced)], 0);
    EXPECT_TRUE(opened.empty());

    // Tab and Shift+Tab are the window's, to move between its panes.
    std::vector<bool> tabs;
    QObject::connect(&pane, &CContents::tabPressed, [&](bool forwards) { tabs.push_back(forwards); });
    QTest::keyClick(pane.List().viewport(), Qt::Key_Tab);
    QTest::keyClick(pane.List().viewport(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tabs, (std::vector<bool>{true, false}));

    // The header changes the current column but never sorts the contents.
    const std::string firstLabel = pane.List().GetItemText(0, 1), lastLabel = pane.List().GetItemText(row, 1);
    // Where each column stands on screen (mirrored in a left-to-right
    // interface), in the header's own coordinates.
    CListCtrlEx& list = pane.List();
    const int shift = list.viewport()->mapTo(list.Header()->parentWidget(), QPoint()).x() - list.Header()->x();
    const auto middleOf = [&](int column) {
        const auto [left, right] = list.ColumnSpan(list.Column(column));
        return QPoint((left + right) / 2 + shift, 4);
    };
    const QPoint onPage = middleOf(0), onTitle = middleOf(1);
    QTest::mouseClick(pane.List().Header(), Qt::LeftButton, {}, onPage);
    EXPECT_EQ(pane.List().Header()->GetCurrentColumn(), 0);
    QTest::mouseClick(pane.List().Header(), Qt::LeftButton, {}, onTitle);
    EXPECT_EQ(pane.List().Header()->GetCurrentColumn(), 1);
    EXPECT_EQ(pane.List().GetItemText(0, 1), firstLabel);
    EXPECT_EQ(pane.List().GetItemText(row, 1), lastLabel);
}

TEST_F(ContentsPaneTest, NoticesInsteadOfEntries) {
    struct Case {
        const char* name;
        bool noContents;
        int showContents;
        int notice;
    };
    for (const Case& c : {Case{"book without contents", true, 1, vlm::ui_string::kNoContents},
                          Case{"without, option off", true, 0, vlm::ui_string::kNoContents},
                          Case{"contents hidden", false, 0, vlm::ui_string::kContentsHidden}}) {
        ASSERT_GT(app->g_aBooksInf[0].contentsCount, 0);
        const std::uint16_t count = app->g_aBooksInf[0].contentsCount;
        if (c.noContents) app->g_aBooksInf[0].contentsCount = 0;
        app->m_settings.showContents = c.showContents;
        CContents pane(vlm::test::bookWindowServicesOf(*app), 1, &window);
        Watch(pane);
        EXPECT_EQ(pane.List().GetItemCount(), 1) << c.name;
        EXPECT_EQ(pane.List().GetItemText(0, 0), "") << c.name;
        EXPECT_EQ(pane.List().GetItemText(0, 1), app->UiString(c.notice)) << c.name;
        EXPECT_EQ(pane.List().Rows().FirstSelected(), 0) << c.name;
        pane.OnRowSelected(0);
        pane.SyncSelection(50);
        EXPECT_TRUE(opened.empty()) << c.name;
        app->g_aBooksInf[0].contentsCount = count;
    }
}

}  // namespace
