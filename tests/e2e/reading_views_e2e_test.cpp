// Reading in the wired program, as the reader sees the book window: page
// separators drawn after the page keys, a search hit opened in a low
// commentary pane shown on screen, a selection that stays while the caret
// moves, the attachments following a jump from the contents pane, and the
// pictures' save name, after-save window, fit and wheel.
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "app/core/style_objects.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/sel_edit.h"
#include "controls/ui/simpview.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/book_data.h"
#include "reader/core/demo_doc.h"
#include "reader/core/book_window_layout.h"
#include "reader/ui/contents_pane.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/fehrest_molhaq.h"
#include "reader/ui/picture_commands.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "search/core/result_files.h"
#include "search/core/statement_list_file.h"
#include "search/ui/srch_win.h"
#include "platform/le_bytes.h"
#include "tests/e2e/book_window_opening.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "search/ui/search_session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;
using vlm::test::openBook;
using vlm::test::settle;
using vlm::test::waitFor;

// Whether a row of the image holds a run of pixels in the colour (a dashed
// line has gaps; text does not draw long runs in the separator's colour).
bool rowHasLine(const QImage& image, int y, const QColor& colour, int from, int to) {
    if (y < 0 || y >= image.height()) return false;
    int count = 0;
    for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x)
        if (image.pixelColor(x, y) == colour) ++count;
    return count > (to - from) / 4;
}

// The separators the reader sees in the view's last paint: for every shown
// line that starts a page, the row above it holds the separator.
void expectSeparatorsShown(CStudy* view, Cvlm1App& app, const std::string& what) {
    const QImage image = view->grab().toImage();
    const QColor colour = app.StyleObjects.dashDotPens[0].color();
    CPageA& pages = view->PageIndex();
    int checked = 0;
    for (int i = 0; i < view->m_nShownLines; ++i) {
        const CTextline* line = view->LineAt(i);
        ASSERT_TRUE(line);
        const int y = line->y - view->m_nLineSpacing;
        if (y < 0) continue;  // the top line's separator is above the view
        const auto& p = pages.m_aPages;
        const bool pageStart = std::any_of(p.begin(), p.end(), [&](const vlm::PageRecord& r) {
            return static_cast<int>(r.firstChar) == line->firstChar;
        });
        if (!pageStart) continue;
        ++checked;
        EXPECT_TRUE(rowHasLine(image, y, colour, view->m_rcText.left(), view->m_rcText.right()))
            << what << ": no separator above line " << i << " (position " << line->firstChar << ")";
    }
    EXPECT_GT(checked, 0) << what << ": no page starts on screen";
}

}  // namespace

TEST(ReadingViewsE2E, PageSeparatorsStayAfterCtrlHomeAndPageDowns) {
    for (const char* language : {"arabic", "english"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        CSplitfrm* window = openBook(p, 1);  // the Quran: a page for each verse
        ASSERT_TRUE(window) << language;
        CStudy* main = window->MainView();
        main->setFocus();
        settle(50);
        QTest::keyClick(main, Qt::Key_PageDown);
        QTest::keyClick(main, Qt::Key_PageDown);
        QTest::keyClick(main, Qt::Key_Home, Qt::ControlModifier);
        QApplication::processEvents();
        expectSeparatorsShown(main, p.app(), std::string(language) + " after Ctrl+Home");
        for (int i = 1; i <= 4; ++i) {
            QTest::keyClick(main, Qt::Key_PageDown);
            QApplication::processEvents();
            expectSeparatorsShown(main, p.app(), std::string(language) + " after Page Down " + std::to_string(i));
        }
        EXPECT_TRUE(vlm::test::saveScreenshot(main, QStringLiteral("quran_separators_%1.png").arg(language)));
    }
}

namespace {

// Book 1 (the Quran) has a commentary entry for each verse: the longest
// paragraph of that commentary, which wraps over several lines.
struct LongParagraph {
    int start = 0, end = 0;
};
LongParagraph longestParagraph(CStudy* view) {
    LongParagraph best;
    int start = 0;
    for (int p = 0; p < view->m_nPartLength; ++p) {
        view->DecodePageAt(p);
        if (view->m_text[static_cast<std::size_t>(p)] != u'\n') continue;
        if (p - start > best.end - best.start) best = {start, p};
        start = p + 1;
    }
    return best;
}

}  // namespace

TEST(ReadingViewsE2E, AHitOpenedInALowCommentaryPaneIsOnScreen) {
    for (const char* language : {"english", "arabic"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        CSplitfrm* window = openBook(p, 1);
        ASSERT_TRUE(window) << language;
        CStudy* commentary = window->View(1);
        ASSERT_TRUE(commentary && !commentary->PartEmpty()) << language;
        const LongParagraph paragraph = longestParagraph(commentary);
        ASSERT_GT(paragraph.end - paragraph.start, 400) << "a translation long enough to wrap over six lines";
        // A pane of three lines.
        const int low = 3 * commentary->m_nLineHeight + 2;
        CSplitfrm::SetSizeOf(window->PaneSplitter(), vlm::reader::kCommentaryRow, low, vlm::reader::kMainRow);
        settle(50);
        ASSERT_LE(commentary->height(), low + 1) << language;

        // The hit: the paragraph's last word but one, in the commentary units.
        int hit = paragraph.end - 2;
        while (hit > paragraph.start && commentary->m_text[static_cast<std::size_t>(hit - 1)] != u' ') --hit;
        const auto n = static_cast<std::uint32_t>(p.app().g_nAllBooks);
        vlm::search::SearchResultHeader header;
        header.hits = 1;
        header.elapsedSeconds = 1.0f;
        vlm::test::writeFile(p.userFile(96), vlm::search::resultHeaderBytes(header) +
                                                 vlm::search::hitRecordBytes({{1 + 2 * n, 1, 0, 1, 0}}));
        std::string positions;
        vlm::appendU32(positions, static_cast<std::uint32_t>(hit));
        vlm::test::writeFile(p.userFile(97), positions);
        vlm::test::writeFile(p.userFile(95), vlm::search::statementListBytes({"x"}));
        ASSERT_TRUE(p.frame()->LoadSearchResult(1)) << language;
        CSrchWin& results = *p.frame()->search()->Results();
        ASSERT_EQ(results.m_nCurPart, 1) << language;
        results.OpenSelectedHit();
        waitFor([&] {
            const CSplitfrm* opened = p.frame()->ActiveBookFrame();
            return opened && opened->View(1) && opened->View(1)->m_nCaretPos == hit;
        });

        CStudy* pane = p.frame()->ActiveBookFrame()->View(1);
        ASSERT_TRUE(pane);
        EXPECT_EQ(pane->m_nCaretPos, hit) << language;
        EXPECT_LE(pane->m_nFirstShown, hit) << language;
        EXPECT_LE(hit, pane->m_nLastShown) << language << ": the hit's line is below the pane";
        EXPECT_GT(pane->m_nCaretHeight, 0) << language << ": the caret stands on the hit";
        EXPECT_TRUE(vlm::test::saveScreenshot(p.frame()->ActiveBookFrame(), QStringLiteral("commentary_hit_%1.png").arg(language)));
    }
}

namespace {

QPoint pointOfPosition(CStudy* view, int position) {
    for (int i = 0; i < view->m_nShownLines; ++i) {
        const CTextline* line = view->LineAt(i);
        if (line && position >= line->firstChar && position < line->firstChar + line->charCount)
            return {view->m_rcText.left() + view->m_rcText.width() / 2, line->y + line->height / 2};
    }
    return {};
}

}  // namespace

// A selection in a book view stays while the caret moves, by keys or by a
// plain click; Shift+click makes a new one from the caret; Escape drops it.
TEST(ReadingViewsE2E, ABookViewKeepsItsSelectionWhenClicked) {
    for (const char* language : {"arabic", "english"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        CSplitfrm* window = openBook(p, 1);
        ASSERT_TRUE(window) << language;
        CStudy* main = window->MainView();
        main->setFocus();
        settle(50);
        // Each key is painted before the next, as a reader's keys are.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(main, Qt::Key_Left, Qt::ShiftModifier);
            QApplication::processEvents();
        }
        QTest::keyClick(main, Qt::Key_Right, Qt::ShiftModifier);
        QApplication::processEvents();
        const int start = main->m_nSelStart, end = main->m_nSelEnd;
        ASSERT_EQ(end - start, 5) << language;
        const std::string selected = main->SelectedText();

        // A plain click two lines down moves the caret only.
        ASSERT_GT(main->m_nShownLines, 3);
        const int third = main->LineAt(2)->firstChar;
        QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, pointOfPosition(main, third));
        settle(50);
        EXPECT_GE(main->m_nCaretPos, third) << language;
        EXPECT_EQ(main->m_nSelStart, start) << language << ": the click dropped the selection";
        EXPECT_EQ(main->m_nSelEnd, end) << language;
        EXPECT_EQ(main->SelectedText(), selected) << language << ": Copy takes what is still highlighted";
        // An arrow key keeps it too.
        QTest::keyClick(main, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(main->m_nSelEnd - main->m_nSelStart, 5) << language;
        EXPECT_TRUE(vlm::test::saveScreenshot(main, QStringLiteral("selection_after_click_%1.png").arg(language)));

        // Shift+click selects from the caret to the click.
        const int caret = main->m_nCaretPos;
        const int fifth = main->LineAt(4)->firstChar;
        QTest::mouseClick(main, Qt::LeftButton, Qt::ShiftModifier, pointOfPosition(main, fifth));
        settle(50);
        EXPECT_EQ(main->m_nSelStart, caret) << language;
        EXPECT_GE(main->m_nSelEnd, fifth) << language;
        // Escape drops it.
        QTest::keyClick(main, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(main->m_nSelStart, main->m_nSelEnd) << language;
    }
}

// The formatted text control (here the book information window): its text
// keeps 15 pixels on the right for the caret and a pixel above and below; a
// right-to-left text starts its caret 5 pixels in from that edge; a plain
// click gives up its selection.
TEST(ReadingViewsE2E, TheFormattedTextKeepsItsMarginsAndItsCaretStartsAtTheRightEdge) {
    for (const char* language : {"arabic", "english"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        CSplitfrm* window = openBook(p, 2);
        ASSERT_TRUE(window) << language;
        auto* contents = qobject_cast<CContents*>(window->Contents());
        ASSERT_TRUE(contents);
        bool seen = false;
        vlm::test::whenModal<CBookData>([&](CBookData& dialog) {
            seen = true;
            CSimpview* text = dialog.textControl();
            const int w = text->width(), h = text->height();
            EXPECT_EQ(text->m_rcText, QRect(QPoint(0, 1), QPoint(w - 16, h - 2))) << language;
            const bool rtl = text->m_bRightToLeft != 0;
            EXPECT_EQ(rtl, std::string(language) == "arabic");
            // The text as shown from its start, before the first paint placed the caret.
            text->UpdateText();
            EXPECT_EQ(text->m_nCaretX, rtl ? text->m_rcText.width() - 5 : 0) << language;
            text->setFocus();
            settle(50);
            const QImage image = text->grab().toImage();
            const QColor paper = image.pixelColor(w - 2, h / 2);
            bool inkInStrip = false, inkNearEdge = false;
            ASSERT_TRUE(text->LineAt(0));
            const int lineY = text->LineAt(0)->y, lineHeight = text->LineAt(0)->height;
            for (int y = lineY; y < lineY + lineHeight; ++y)
                for (int x = 0; x < w; ++x) {
                    if (image.pixelColor(x, y) == paper) continue;
                    if (x > text->m_rcText.right() + 2) inkInStrip = true;
                    if (rtl ? x > text->m_rcText.right() - 12 : x < 12) inkNearEdge = true;
                }
            EXPECT_FALSE(inkInStrip) << language << ": text in the caret's strip";
            EXPECT_TRUE(inkNearEdge) << language << ": the first line starts at the text's edge";
            if (rtl) EXPECT_NEAR(text->m_nCaretX, text->m_rcText.right() + 1, 2) << "the caret at the first character";
            EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, QStringLiteral("book_information_%1.png").arg(language)));

            // A plain click in the control gives up its selection.
            text->OnCommand(CSimpview::kSelectAll);
            QApplication::processEvents();
            EXPECT_NE(text->m_nSelStart, text->m_nSelEnd);
            QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(w / 2, lineY + lineHeight / 2));
            settle(50);
            EXPECT_EQ(text->m_nSelStart, text->m_nSelEnd) << language;
            dialog.reject();
        });
        contents->OnListCommand(nullptr, CContents::kBookInfoCommand);
        EXPECT_TRUE(seen) << language;
    }
}

namespace {

// The first book with pictures whose volume field is "0" (no volume): the
// personal collection's notes book.
int pictureBookWithoutVolume(Cvlm1App& app) {
    for (int b = 1; b <= app.g_nAllBooks; ++b)
        if (app.g_aBooksInf[static_cast<std::size_t>(b) - 1].hasAttachments &&
            app.g_aBookTable[static_cast<std::size_t>(b) - 1][3] == "0")
            return b;
    return 0;
}

int libraryPictureBook(Cvlm1App& app) {
    for (int b = 1; b <= app.g_nLibraryBooks; ++b)
        if (app.g_aBooksInf[static_cast<std::size_t>(b) - 1].hasAttachments) return b;
    return 0;
}

}  // namespace

// A jump from the contents pane keeps the focus in the list; the
// attachments pane and the picture follow the caret to the new page.
TEST(ReadingViewsE2E, AJumpFromTheContentsBringsThePagesAttachments) {
    for (const char* language : {"arabic", "english"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        const int book = libraryPictureBook(p.app());
        ASSERT_GT(book, 0);
        CSplitfrm* window = openBook(p, book);
        ASSERT_TRUE(window) << language;
        auto* contents = qobject_cast<CContents*>(window->Contents());
        auto* attachments = qobject_cast<CFehrestMolhaq*>(window->Attachments());
        auto* picture = qobject_cast<CDemoView*>(window->Picture());
        ASSERT_TRUE(contents && attachments && picture);
        // The reader goes on to the second page, whose picture comes.
        CPageA& pages = window->MainView()->PageIndex();
        ASSERT_GE(pages.m_aPages.size(), 2u);
        const int second = static_cast<int>(pages.m_aPages[1].firstChar);
        window->MainView()->setFocus();
        window->MainView()->GoTo(second, second, 1);
        // The picture follows the caret a moment later.
        waitFor([&] { return picture->Document().PictureName() == "plate.jpg"; });
        ASSERT_EQ(picture->Document().PictureName(), "plate.jpg") << language;

        // The contents' first entry, on the first page, from the list.
        const auto& rows = contents->RowPositions();
        ASSERT_FALSE(rows.empty());
        ASSERT_LT(rows[0], second);
        contents->List().setFocus();
        settle(50);
        contents->List().Rows().SelectOnly(0);
        contents->OnRowSelected(0);
        waitFor([&] {
            return picture->Document().PictureName() == "figure.png" && !attachments->Entries().empty() &&
                   attachments->Entries()[0].name == "figure.png";
        });
        EXPECT_TRUE(contents->List().hasFocus()) << "the list keeps the focus";
        EXPECT_LT(window->MainView()->m_nCaretPos, second) << language;
        ASSERT_FALSE(attachments->Entries().empty()) << language;
        EXPECT_EQ(attachments->Entries()[0].name, "figure.png") << language << ": the pane stayed on the old page";
        EXPECT_EQ(picture->Document().PictureName(), "figure.png") << language;
    }
}

// Save As proposes "title - author - Page n - picture" for a book without a
// volume and shows the after-export window on the saved file.
TEST(ReadingViewsE2E, SavingAPictureOfABookWithoutVolumeNamesNoVolumeAndOffersTheFile) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    const int book = pictureBookWithoutVolume(p.app());
    ASSERT_GT(book, 0) << "a book of the personal collection with pictures and no volume";
    p.app().m_settings.descriptiveSaveName = 1;
    CSplitfrm* window = openBook(p, book);
    ASSERT_TRUE(window);
    auto* picture = qobject_cast<CDemoView*>(window->Picture());
    ASSERT_TRUE(picture);
    ASSERT_TRUE(waitFor([&] { return picture->Document().HasPicture(); }));
    vlm::test::TempFolder out;
    std::string proposed;
    vlm::reader::SetImageFileChooser([&](std::string& name, bool, int*) {
        proposed = name;
        name = out.file("saved.png");
        return true;
    });
    std::string offered;
    vlm::test::whenModal<CSelEdit>([&](CSelEdit& dialog) {
        offered = dialog.m_strPath;
        dialog.reject();
    });
    ASSERT_TRUE(p.frame()->OnCommand(kSavePicture));
    vlm::reader::SetImageFileChooser({});
    const Cvlm1App& app = p.app();
    const auto& table = app.g_aBookTable[static_cast<std::size_t>(book) - 1];
    const QString expected =
        app.CodeToUnicode(table[1] + " - " + table[2] + " - " + app.UiString(vlm::ui_string::kReferencePage) + " ") +
        window->MainView()->m_strCurrentPageLabel + QStringLiteral(" - figure");
    EXPECT_EQ(QString::fromStdString(proposed), expected);
    EXPECT_EQ(
        QString::fromStdString(proposed).indexOf(app.CodeToUnicode(app.UiString(vlm::ui_string::kReferenceVolume))), -1)
        << "no volume word";
    EXPECT_EQ(vlm::test::readFile(out.file("saved.png")).substr(1, 3), "PNG");
    EXPECT_EQ(offered, out.file("saved.png")) << "the after-save dialog offers the file";
}

// At the zoom factors a new picture makes a book window that is neither
// maximised nor minimised grow so that the picture fits; the wheel without
// Ctrl scrolls the view's lines and half the turn more.
TEST(ReadingViewsE2E, ANewPictureFitsANormalWindowAndTheWheelScrollsAWholeStep) {
    for (const char* language : {"arabic", "english"}) {
        WiredProgram p(language);
        ASSERT_TRUE(p.started()) << language;
        p.app().m_settings.pictureSize = 0;  // the picture view at the zoom factors
        const int book = libraryPictureBook(p.app());
        CSplitfrm* window = openBook(p, book);
        ASSERT_TRUE(window) << language;
        auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_TRUE(sub);
        sub->showNormal();
        sub->setGeometry(10, 10, 640, 420);
        settle(50);
        auto* picture = qobject_cast<CDemoView*>(window->Picture());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->Document().m_nViewMode, 0);
        ASSERT_LT(picture->viewport()->height(), 400) << "the window starts too small for the picture";

        // The next page brings a new picture (480 x 600): too tall for the
        // main window, it fits across and as high as the main window allows.
        // Back on the first page the 320 x 400 picture fits whole.
        CPageA& pages = window->MainView()->PageIndex();
        const int second = static_cast<int>(pages.m_aPages[1].firstChar);
        window->MainView()->setFocus();
        window->MainView()->GoTo(second, second, 1);
        // The picture follows the caret a moment later.
        waitFor([&] { return picture->Document().PictureName() == "plate.jpg"; });
        ASSERT_EQ(picture->Document().PictureName(), "plate.jpg") << language;
        window->MainView()->GoTo(0, 0, 1);
        // The picture follows the caret a moment later.
        waitFor([&] { return picture->Document().PictureName() == "figure.png"; });
        ASSERT_EQ(picture->Document().PictureName(), "figure.png") << language;
        const QRect area = sub->mdiArea()->viewport()->rect();
        EXPECT_LE(sub->geometry().right(), area.right() - 11) << language << ": within the main window";
        EXPECT_LE(sub->geometry().bottom(), area.bottom() - 11) << language;
        EXPECT_GE(picture->viewport()->width(), 320) << language;
        EXPECT_GE(picture->viewport()->height(), 400) << language;
        EXPECT_EQ(picture->verticalScrollBar()->maximum(), 0) << language << ": the whole picture is shown";
        EXPECT_TRUE(vlm::test::saveScreenshot(window, QStringLiteral("picture_fits_%1.png").arg(language)));

        // The wheel on the tall picture: three lines of a hundredth of its
        // height, and half the turn in pixels.
        window->MainView()->GoTo(second, second, 1);
        // The picture follows the caret a moment later.
        waitFor([&] { return picture->Document().PictureName() == "plate.jpg"; });
        ASSERT_EQ(picture->Document().PictureName(), "plate.jpg");
        QScrollBar* bar = picture->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 100) << language;
        bar->setValue(0);
        QWheelEvent wheel(QPointF(10, 10), picture->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picture->viewport(), &wheel);
        EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * (600 / 100) + 60) << language;
    }
}

namespace {

// The line on screen that holds position, or null.
const CTextline* shownLineOf(CStudy* view, int position) {
    for (int i = 0; i < view->m_nShownLines; ++i) {
        const CTextline* line = view->LineAt(i);
        if (line && position >= line->firstChar && position < line->firstChar + line->charCount) return line;
    }
    return nullptr;
}

// Status pane 4 as the view's own page index names the caret's page.
std::string caretPageText(WiredProgram& p, CStudy* view) {
    CPageA& pages = view->PageIndex();
    const int page = pages.FindPage(std::min(view->m_nCaretPos, view->m_nPartLength - 1));
    return p.app().UiString(vlm::ui_string::kPage) + ":" + pages.m_aLabels[static_cast<std::size_t>(page)];
}

}  // namespace

// A drag selection ends with status pane 4 on the caret's page, as the
// caret and the contents pane are: a drag along the first line of a page
// from its start, and a drag from one page over the separator into the next.
TEST(ReadingViewsE2E, AfterADragStatusPane4NamesTheCaretsPage) {
    for (const char* language : {"farsi", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        CSplitfrm* window = openBook(p, 4);
        ASSERT_TRUE(window);
        CStudy* main = window->MainView();
        CPageA& pages = main->PageIndex();
        ASSERT_GE(pages.m_aPages.size(), 3u);
        const int third = static_cast<int>(pages.m_aPages[2].firstChar);
        const int second = static_cast<int>(pages.m_aPages[1].firstChar);
        // Page 2 in view with the lines of page 1 above it.
        main->setFocus();
        main->GoTo(second, second, 1);
        settle(100);
        const CTextline* startLine = shownLineOf(main, third);
        ASSERT_TRUE(startLine) << "the third page's first line is on screen";
        const CTextline* before = shownLineOf(main, third - 1);
        ASSERT_TRUE(before);
        const bool rtl = startLine->rightToLeft;
        const QRect text = main->m_rcText;
        const int lineStartX = rtl ? text.right() - 1 : text.left() + 1;
        const int lineMiddleX = text.left() + text.width() / 2;
        const auto yOf = [](const CTextline* line) { return line->y + line->height / 2; };
        const struct {
            const char* what;
            QPoint press, release;
        } drags[] = {
            {"along the page's first line from its start", {lineStartX, yOf(startLine)}, {lineMiddleX, yOf(startLine)}},
            {"over the page separator", {lineMiddleX, yOf(before)}, {lineMiddleX, yOf(startLine)}},
            {"back over the separator", {lineMiddleX, yOf(startLine)}, {lineMiddleX, yOf(before)}},
        };
        for (const auto& d : drags) {
            SCOPED_TRACE(d.what);
            QTest::mousePress(main, Qt::LeftButton, {}, d.press);
            settle(30);
            const QPoint step = (d.press + d.release) / 2;
            QTest::mouseMove(main, step);
            settle(30);
            QTest::mouseMove(main, d.release);
            settle(30);
            QTest::mouseRelease(main, Qt::LeftButton, {}, d.release);
            waitFor([&] { return p.frame()->StatusPaneText(4) == caretPageText(p, main); });
            EXPECT_NE(main->m_nSelStart, main->m_nSelEnd) << "a selection was made";
            EXPECT_EQ(p.frame()->StatusPaneText(4), caretPageText(p, main)) << "caret at " << main->m_nCaretPos;
        }
        vlm::test::saveScreenshot(p.frame(), QStringLiteral("drag_status_pane_%1.png").arg(language));
    }
}

// A book whose pages are lettered (the Farsi sample) shows each contents
// entry's page in the contents pane's page column.
TEST(ReadingViewsE2E, TheContentsPaneShowsLetteredPages) {
    WiredProgram p("farsi");
    ASSERT_TRUE(p.started());
    CSplitfrm* window = openBook(p, 4);
    ASSERT_TRUE(window);
    auto* contents = qobject_cast<CContents*>(window->Contents());
    ASSERT_TRUE(contents);
    CPageA& pages = window->MainView()->PageIndex();
    ASSERT_TRUE(pages.m_aPages.size() > 1 && p.app().BooksInfOf(4)->pageCount1 == 0) << "a book paged in the second table";
    const auto& positions = contents->RowPositions();
    ASSERT_FALSE(positions.empty());
    for (std::size_t row = 0; row < positions.size(); ++row) {
        const std::string page = contents->List().GetItemText(static_cast<int>(row), 0);
        EXPECT_FALSE(page.empty()) << "row " << row;
        // A main-text entry names the page its place is on.
        const std::string label = pages.m_aLabels[static_cast<std::size_t>(pages.FindPage(positions[row]))];
        EXPECT_EQ(page.rfind(label, 0), 0u) << "row " << row;
    }
    vlm::test::saveScreenshot(window, QStringLiteral("contents_lettered_pages_farsi.png"));
}
