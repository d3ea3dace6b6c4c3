// The book window's picture row in the wired program over the Arabic sample
// library: a book with attachments lists the entries of its first page in
// the attachments pane, shows the page's picture beside the text and keeps
// it in step with the caret; the next page brings its own picture; a
// document entry is extracted and offered; a picture whose bytes cannot be
// decoded is told in the pane. Screenshots of the window are saved.
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/sel_edit.h"
#include "frame/ui/main_frame.h"
#include "reader/core/demo_doc.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/fehrest_molhaq.h"
#include "reader/ui/picture_commands.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/shown_text.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tests/support/wait_for.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace vlm::command;

namespace {

using vlm::test::waitFor;

int markedBook(Cvlm1App& app) {
    for (int b = 1; b <= app.g_nLibraryBooks; ++b)
        if (app.g_aBooksInf[static_cast<std::size_t>(b) - 1].hasAttachments) return b;
    return 0;
}

// Events for a while: the caret's picture sync waits a moment.
void settle(int ms = 200) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents();
}

// The first book with attachments opened at its start, its window maximised
// in a main window of 1280 x 900; null when no book has attachments.
CSplitfrm* openMarkedBookMaximised(vlm::test::WiredProgram& program) {
    CMainFrame* frame = program.frame();
    Cvlm1App& app = program.app();
    frame->resize(1280, 900);
    const int book = markedBook(app);
    if (book <= 0) return nullptr;
    app.OpenBookAt(book, 0, 0, 0, 1);
    if (!waitFor([&] { return frame->ActiveBookFrame() != nullptr; })) return nullptr;
    CSplitfrm* window = frame->ActiveBookFrame();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->showMaximized();
    settle();
    // The first page's picture is decoded by a worker and its attachments
    // listed once the window has shown the page.
    auto* picture = qobject_cast<CDemoView*>(window->Picture());
    auto* pane = qobject_cast<CFehrestMolhaq*>(window->Attachments());
    waitFor([&] {
        return picture && pane && picture->Document().HasPicture() && !picture->Document().Busy() &&
               pane->List().GetItemCount() > 0;
    });
    return window;
}

}  // namespace

TEST(PicturesE2E, PictureRowFollowsTheTextAndListsTheAttachments) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame* frame = program.frame();
    Cvlm1App& app = program.app();
    CSplitfrm* window = openMarkedBookMaximised(program);
    ASSERT_NE(window, nullptr);
    const int book = window->m_nBook;
    auto* pane = qobject_cast<CFehrestMolhaq*>(window->Attachments());
    auto* picture = qobject_cast<CDemoView*>(window->Picture());
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(CSplitfrm::SizeOf(window->PaneSplitter(), 0), 0) << "the picture row is open";
    EXPECT_GT(CSplitfrm::SizeOf(window->PictureSplitter(), 1), 0) << "the attachments column is open";

    // The first page: its picture and two documents; the picture opens at once.
    ASSERT_EQ(pane->Entries().size(), 3u);
    EXPECT_EQ(pane->Entries()[0].name, "figure.png");
    EXPECT_EQ(pane->List().GetItemCount(), 3);
    EXPECT_EQ(pane->List().GetItemText(0, 1).rfind(pane->Entries()[0].label, 0), 0u);
    ASSERT_TRUE(picture->Document().HasPicture()) << pane->Notice().toStdString();
    EXPECT_EQ(picture->Document().PictureDimensions(), QSize(320, 400));
    EXPECT_TRUE(pane->Notice().isEmpty());
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(window, "picture_row_arabic.png"));

    // The second page brings its JPEG.
    CPageA pages(app, &app);
    ASSERT_EQ(pages.ReadBook(book), 1);
    const int page1 = static_cast<int>(pages.m_aPages[1].firstChar);
    CStudy* main = window->MainView();
    main->GoTo(page1, page1, 1);
    // The picture follows the caret a moment later.
    waitFor([&] { return picture->Document().PictureName() == "plate.jpg" && !picture->Document().Busy(); });
    ASSERT_TRUE(picture->Document().HasPicture());
    EXPECT_EQ(picture->Document().PictureName(), "plate.jpg");
    EXPECT_EQ(picture->Document().PictureDimensions(), QSize(480, 600));
    EXPECT_EQ(pane->Entries().size(), 3u);  // the picture, the summary and the plan
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(window, "picture_row_second_page_arabic.png"));

    // Ctrl+wheel zooms the picture in three steps, from the factors the fit
    // mode last gave it, and ends the fit mode.
    EXPECT_EQ(picture->Document().m_nViewMode, app.m_settings.pictureSize);
    const float before = picture->Document().m_zoom.x;
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture->viewport(), &wheel);
    EXPECT_NEAR(picture->Document().m_zoom.x, before * 1.331f, 1e-3);
    EXPECT_EQ(picture->Document().m_nViewMode, 0);

    // The picture commands of the frame: an operation on its worker, undo, save as.
    ASSERT_TRUE(frame->CommandEnabled(kRotateRight));
    ASSERT_TRUE(frame->OnCommand(kRotateRight));  // rotate right
    picture->Document().WaitForOperation();
    // The turned pixels reach the view through a queued call.
    waitFor([&] { return picture->Document().Shown().size() == QSize(600, 480); });
    EXPECT_EQ(picture->Document().Shown().size(), QSize(600, 480));
    EXPECT_TRUE(frame->CommandEnabled(kUndo));
    ASSERT_TRUE(frame->OnCommand(kUndo));  // undo
    EXPECT_EQ(picture->Document().Shown().size(), QSize(480, 600));
    vlm::test::TempFolder out;
    std::string proposed;
    vlm::reader::SetImageFileChooser([&](std::string& name, bool open, int* type) {
        EXPECT_FALSE(open);
        proposed = name;
        EXPECT_EQ(*type, 3) << "the picture's own type is preselected";
        name = out.file("plate.png");
        *type = 4;
        return true;
    });
    // The after-save dialog offers the file; the reader closes it and goes
    // back to the text, which the attachments follow again.
    std::string savedOffered;
    vlm::test::whenModal<CSelEdit>([&](CSelEdit& dialog) {
        savedOffered = dialog.m_strPath;
        dialog.reject();
    });
    ASSERT_TRUE(frame->OnCommand(kSavePicture));
    vlm::reader::SetImageFileChooser({});
    EXPECT_FALSE(savedOffered.empty()) << "the saved picture is offered";
    QApplication::processEvents();
    QApplication::setActiveWindow(frame);
    picture->setFocus();  // where the picture commands left it
    QApplication::processEvents();
    EXPECT_EQ(proposed.find('/'), std::string::npos) << proposed;
    EXPECT_NE(proposed.find("plate"), std::string::npos) << proposed;
    EXPECT_EQ(vlm::test::readFile(out.file("plate.png")).substr(1, 3), "PNG");
    EXPECT_EQ(app.m_settings.lastPictureSaveType, 4);

    // A save into a folder that is not there names the file in the
    // interface's words, not in the system's English.
    const std::string nowhere = out.file("missing/plate.png");
    vlm::reader::SetImageFileChooser([&](std::string& name, bool, int* type) {
        name = nowhere;
        *type = 4;
        return true;
    });
    const std::size_t askedBefore = program.asker.asked().size();
    frame->OnCommand(kSavePicture);
    vlm::reader::SetImageFileChooser({});
    ASSERT_EQ(program.asker.asked().size(), askedBefore + 1);
    const vlm::AskRequest told = program.asker.asked().back();
    EXPECT_EQ(told.number, vlm::message::kPictureNotSaved);
    EXPECT_EQ(told.shownName, nowhere);
    EXPECT_EQ(told.body.find("No such file"), std::string::npos) << told.body;
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    QApplication::setActiveWindow(frame);
    picture->setFocus();
    QApplication::processEvents();

    // A document entry is extracted to entry 105 and offered under its extension.
    std::string offered;
    pane->m_offer = [&](const std::string& path) {
        offered = path;
        return true;
    };
    int summary = -1;
    for (std::size_t i = 0; i < pane->Entries().size(); ++i)
        if (pane->Entries()[i].name == "summary.pdf") summary = static_cast<int>(i);
    ASSERT_GE(summary, 0);
    EXPECT_EQ(pane->OpenAttachment(summary), 1);
    EXPECT_EQ(offered, app.FilePath(vlm::entry::kExtractedAttachment) + ".pdf");
    EXPECT_EQ(vlm::test::readFile(offered).rfind("%PDF-1.4", 0), 0u);
    EXPECT_FALSE(picture->Document().HasPicture()) << "a document empties the picture view";

    // No program on the desktop for the type: the pane tells it, and the
    // editor-selection window offers the file (its folder, another name).
    pane->m_offer = [](const std::string&) { return false; };
    // The window is modal, owned by the main window: it is answered while it is up.
    std::string choicePath;
    bool noticeWhileUp = false;
    vlm::test::whenModal<CSelEdit>([&](CSelEdit& dialog) {
        choicePath = dialog.m_strPath;
        noticeWhileUp = !pane->Notice().isEmpty();
        EXPECT_TRUE(vlm::test::saveScreenshot(&dialog, "document_without_handler_arabic.png"));
        dialog.reject();
    });
    EXPECT_EQ(pane->OpenAttachment(summary), 1);
    QApplication::processEvents();
    EXPECT_TRUE(noticeWhileUp) << "the notice line shows beside the window";
    EXPECT_FALSE(pane->Notice().isEmpty());
    EXPECT_EQ(choicePath, offered) << "the editor-selection window offers the file";
    QApplication::setActiveWindow(frame);
    picture->setFocus();
    QApplication::processEvents();

    // A place without attachments empties the list's picture; with the
    // automatic picture-row mode the row closes and comes back.
    app.m_settings.pictureRowMode = 2;
    const int rowBefore = CSplitfrm::SizeOf(window->PaneSplitter(), 0);
    const int far = static_cast<int>(app.PartLength(book, 0)) - 1;
    main->GoTo(far, far, 1);
    if (pages.m_aPages.size() > 2 && far >= static_cast<int>(pages.m_aPages[2].firstChar)) {
        waitFor([&] { return CSplitfrm::SizeOf(window->PaneSplitter(), 0) == 0; });
        EXPECT_EQ(CSplitfrm::SizeOf(window->PaneSplitter(), 0), 0) << "no attachment: the row closes";
        main->GoTo(page1, page1, 1);
        waitFor([&] { return CSplitfrm::SizeOf(window->PaneSplitter(), 0) == rowBefore; });
        EXPECT_EQ(CSplitfrm::SizeOf(window->PaneSplitter(), 0), rowBefore) << "the row comes back at its height";
    }
}

TEST(PicturesE2E, EnglishWindowShowsThePicture) {
    vlm::test::WiredProgram program("english");
    ASSERT_TRUE(program.started());
    CSplitfrm* window = openMarkedBookMaximised(program);
    ASSERT_NE(window, nullptr);
    auto* picture = qobject_cast<CDemoView*>(window->Picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->Document().HasPicture());
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(window, "picture_row_english.png"));
}

// The attachments column is narrow, and its entries of one section share the
// section's name at their start ("Documents:summary", "Documents:plan"): a
// label too long for it keeps its end, so the entries stay apart.
TEST(PicturesE2E, AttachmentLabelsKeepTheirEndsInANarrowColumn) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        vlm::test::WiredProgram program(language);
        ASSERT_TRUE(program.started());
        Cvlm1App& app = program.app();
        const int book = markedBook(app);
        ASSERT_GT(book, 0);
        app.OpenBookAt(book, 0, 0, 0, 1);
        ASSERT_TRUE(waitFor([&] { return program.frame()->ActiveBookFrame() != nullptr; }));
        CSplitfrm* window = program.frame()->ActiveBookFrame();
        auto* pane = qobject_cast<CFehrestMolhaq*>(window->Attachments());
        ASSERT_NE(pane, nullptr);
        CListCtrlEx& list = pane->List();
        // The list is filled once the window has shown its first page.
        waitFor([&] { return list.GetItemCount() >= 3; });
        ASSERT_GE(list.GetItemCount(), 3);
        // Narrow enough that the documents' labels do not fit whole.
        pane->resize(70, pane->height());
        settle();
        std::set<QString> shown;
        bool shortened = false;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            const QString full = app.CodeToUnicode(list.GetItemText(r, 1));
            const QString text = vlm::test::shownCell(list, r, 1);
            shortened = shortened || text != full;
            EXPECT_TRUE(full.endsWith(text.right(2))) << "row " << r << " shows " << text.toStdString() << " of "
                                                      << full.toStdString();
            shown.insert(text);
        }
        EXPECT_TRUE(shortened) << "the column is narrow enough to shorten a label";
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(list.GetItemCount())) << "every entry looks different";
        QApplication::processEvents();
        EXPECT_TRUE(vlm::test::saveScreenshot(pane, QStringLiteral("attachment_labels_%1.png").arg(language)));
    }
}

// A double click on the picture shows it alone in the book window, a second
// one gives the attachments and the text rows their sizes back; the picture
// shows the hand, and the grab while the mouse drags it.
TEST(PicturesE2E, DoubleClickShowsThePictureAloneAndBack) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        vlm::test::WiredProgram program(language);
        ASSERT_TRUE(program.started());
        CSplitfrm* window = openMarkedBookMaximised(program);
        ASSERT_NE(window, nullptr);
        auto* picture = qobject_cast<CDemoView*>(window->Picture());
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->Document().HasPicture());
        QWidget* surface = picture->viewport();
        EXPECT_EQ(surface->cursor().shape(), Qt::OpenHandCursor);

        QSplitter* panes = window->PaneSplitter();
        QSplitter* columns = window->PictureSplitter();
        const QList<int> rowsBefore = panes->sizes();
        const QList<int> columnsBefore = columns->sizes();
        ASSERT_GT(rowsBefore[1], 0) << "the main text shows beside the picture";
        const QPoint middle = surface->rect().center();

        QTest::mousePress(surface, Qt::LeftButton, {}, middle);
        EXPECT_EQ(surface->cursor().shape(), Qt::ClosedHandCursor) << "the grab while the button is held";
        QTest::mouseRelease(surface, Qt::LeftButton, {}, middle);
        EXPECT_EQ(surface->cursor().shape(), Qt::OpenHandCursor);

        QTest::mouseDClick(surface, Qt::LeftButton, {}, middle);
        EXPECT_TRUE(waitFor([&] { return window->ShowsPictureAlone(); }));
        settle();
        for (int r = 1; r < 4; ++r) EXPECT_EQ(CSplitfrm::SizeOf(panes, r), 0) << "text row " << r << " is hidden";
        EXPECT_EQ(CSplitfrm::SizeOf(columns, 1), 0) << "the attachments are hidden";
        EXPECT_FALSE(window->Attachments()->isVisible() && window->Attachments()->width() > 0);
        EXPECT_GT(picture->height(), panes->height() - 20) << "the picture fills the text side";
        EXPECT_TRUE(vlm::test::saveScreenshot(window, QStringLiteral("picture_alone_%1.png").arg(language)));

        QTest::mouseDClick(picture->viewport(), Qt::LeftButton, {}, middle);
        EXPECT_TRUE(waitFor([&] { return !window->ShowsPictureAlone(); }));
        settle();
        EXPECT_EQ(panes->sizes(), rowsBefore);
        EXPECT_EQ(columns->sizes(), columnsBefore);
    }
}
