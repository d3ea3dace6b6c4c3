// The appendices in the wired program over the Arabic sample library: the
// dialog opens from its command beside a book with appendices, lists the
// book's sections and entries, writes an entry to a file and opens one in
// the book; the stepping commands walk the book's entries; a personal book
// is exported with its appendices. Screenshots of the dialog are saved.
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "app/core/data_file_entries.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/print_destination.h"
#include "navigation/core/appendix_print_kind.h"
#include "platform/checked_format.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/list_ctrl_ex.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/appendix_commands.h"
#include "navigation/ui/molhaq.h"
#include "platform/zip/zip_reader.h"
#include "reader/core/attachment_offer.h"
#include "reader/core/demo_doc.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/fehrest_molhaq.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tools/builder/tagged_text_pieces.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace {

int markedBook(Cvlm1App& app, bool personal) {
    for (int b = 1; b <= app.g_nAllBooks; ++b)
        if (app.IsPersonalBook(b) == personal && app.g_aBooksInf[static_cast<std::size_t>(b) - 1].hasAttachments) return b;
    return 0;
}

// The first page of a printed PDF as a reader sees it: rendered, then read by
// OCR. The sample font's Latin glyphs carry no text mapping in the PDF, so
// pdftotext alone would find only the digits.
std::string readPrintedPage(const std::string& pdf) {
    const std::string png = pdf + "-page";
    QProcess render;
    render.start("pdftoppm", {"-r", "150", "-png", "-singlefile", "-f", "1", "-l", "1", QString::fromStdString(pdf),
                              QString::fromStdString(png)});
    render.waitForFinished(300000);
    // One thread: tesseract's spinning worker threads take minutes on a
    // loaded machine, and a reading cut short reads as a wrong page.
    QProcess ocr;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OMP_THREAD_LIMIT", "1");
    ocr.setProcessEnvironment(environment);
    ocr.start("tesseract", {QString::fromStdString(png + ".png"), "-"});
    ocr.waitForFinished(300000);
    return ocr.readAllStandardOutput().toStdString();
}

// The page count pdfinfo reads from a PDF file; 0 when it reads none.
int pdfPages(const std::string& pdf) {
    QProcess run;
    run.start("pdfinfo", {QString::fromStdString(pdf)});
    run.waitForFinished(60000);
    const std::string info = run.readAllStandardOutput().toStdString();
    const auto at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

struct Appendices {
    explicit Appendices(CMainFrame* frame)
        : dialog(frame->findChild<CMolhaq*>("CMolhaq")), commands(dynamic_cast<vlm::nav::AppendixCommands*>(frame->Appendices())) {}
    CMolhaq* dialog;
    vlm::nav::AppendixCommands* commands;
};

}  // namespace

TEST(AppendicesE2E, DialogListsTheBooksEntriesWritesOneAndOpensOne) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame* frame = program.frame();
    Cvlm1App& app = program.app();
    Appendices a(frame);
    ASSERT_NE(a.dialog, nullptr);
    ASSERT_NE(a.commands, nullptr);
    EXPECT_FALSE(a.dialog->isVisible());
    EXPECT_TRUE(frame->CommandEnabled(kAppendices));
    EXPECT_FALSE(frame->CommandEnabled(kFirstAttachment));  // no book window

    // With no book window every section is listed, and the filter cannot be used.
    ASSERT_TRUE(frame->OnCommand(kAppendices));
    QApplication::processEvents();
    EXPECT_TRUE(a.dialog->isVisible());
    EXPECT_EQ(a.dialog->SectionList()->GetItemCount(), 2);
    EXPECT_FALSE(a.dialog->Control(CMolhaq::kBookFilter)->isEnabled());
    a.dialog->hide();

    const int book = markedBook(app, false);
    ASSERT_GT(book, 0);
    app.OpenBookAt(book, 0, 0, 0, 1);
    QApplication::processEvents();
    CSplitfrm* window = frame->ActiveBookFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(frame->CommandEnabled(kFirstAttachment));
    EXPECT_TRUE(frame->CommandEnabled(kNextAttachmentButton));
    EXPECT_FALSE(frame->CommandEnabled(kExportPersonalBook));  // a library book is not exported

    // The book view's context menu carries the command.
    bool inMenu = false;
    for (QAction* action : frame->BookViewMenu(false)->actions()) inMenu |= action->data().toUInt() == kAppendices;
    EXPECT_TRUE(inMenu);
    ASSERT_TRUE(frame->OnCommand(kAppendices));
    QApplication::processEvents();
    auto* filter = static_cast<CCustomCheck*>(a.dialog->Control(CMolhaq::kBookFilter));
    EXPECT_TRUE(filter->isEnabled());
    filter->click();  // the book filter on: the book's sections only
    QApplication::processEvents();
    EXPECT_EQ(a.dialog->m_bBookFilter, 1);
    ASSERT_EQ(a.dialog->SectionList()->GetItemCount(), 2);
    a.dialog->SelectSectionRow(1);  // the documents
    ASSERT_EQ(a.dialog->EntryList()->GetItemCount(), 4);
    a.dialog->EntryList()->Rows().SelectOnly(2);
    a.dialog->EntryList()->Rows().SetFocus(2);
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(a.dialog, "appendices_dialog_arabic.png"));

    // File writes the entry's bytes, the slice of its data file.
    vlm::test::TempFolder out;
    const std::string target = out.file("summary.pdf");
    a.dialog->m_chooseFile = [&](const std::string& name) {
        // The place of the entry, then its name, as one file name.
        EXPECT_EQ(name.substr(name.size() - 14), " - summary.pdf");
        EXPECT_EQ(name.find('/'), std::string::npos);
        return std::optional<std::string>(target);
    };
    std::string shown;
    a.dialog->m_showFile = [&](const std::string& path) { shown = path; };
    EXPECT_EQ(a.dialog->OnFile(), 1);
    EXPECT_EQ(shown, target);
    const auto key = vlm::parseAppendixKey(a.dialog->EntryList()->GetItemText(2, 0));
    ASSERT_TRUE(key);
    const std::string data = vlm::test::readFile(app.FilePath(vlm::entry::kFirstAppendixData + 1));
    EXPECT_EQ(vlm::test::readFile(target), data.substr(key->dataOffset, key->size));
    EXPECT_EQ(vlm::test::readFile(target).rfind("%PDF-1.4", 0), 0u);
    // Print prints each document as what it is, into a PDF file here; a
    // kind without a printer is said so.
    EXPECT_TRUE(a.dialog->Control(CMolhaq::kPrint)->isEnabled());
    for (int row = 0; row < a.dialog->EntryList()->GetItemCount(); ++row) {
        const std::string entryName = a.dialog->EntryList()->GetItemText(row, 1).substr(2);
        SCOPED_TRACE(entryName);
        const std::string pdf = out.file("printed" + std::to_string(row) + ".pdf");
        vlm::controls::printDestination() = {vlm::controls::PrintTarget::PdfFile, pdf};
        const std::size_t askedBefore = program.asker.asked().size();
        a.dialog->EntryList()->Rows().SelectOnly(row);
        a.dialog->EntryList()->Rows().SetFocus(row);
        a.dialog->OnPrint();
        vlm::controls::printDestination() = {};
        switch (vlm::nav::appendixPrintKind(entryName)) {
        case vlm::nav::AppendixPrintKind::Text:
        {
            const std::string page = readPrintedPage(pdf);
            EXPECT_NE(page.find(" Book 3"), std::string::npos) << page;
        }
            break;
        case vlm::nav::AppendixPrintKind::Pdf:
        case vlm::nav::AppendixPrintKind::Picture:
            EXPECT_EQ(pdfPages(pdf), 1) << "the document's one page";
            break;
        case vlm::nav::AppendixPrintKind::Unprintable: {
            ASSERT_EQ(program.asker.asked().size(), askedBefore + 1);
            const std::string said = program.asker.asked().back().firstText;
            EXPECT_EQ(said, vlm::formatChecked(app.UiString(vlm::ui_string::kKindCannotBePrinted),
                                               {vlm::AppendixFileName(entryName)}));
            EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
            break;
        }
        }
    }
    // A picture of the pictures section, printed as the picture view prints it.
    a.dialog->SelectSectionRow(0);
    ASSERT_GT(a.dialog->EntryList()->GetItemCount(), 0);
    a.dialog->EntryList()->Rows().SelectOnly(0);
    const std::string picturePdf = out.file("picture.pdf");
    vlm::controls::printDestination() = {vlm::controls::PrintTarget::PdfFile, picturePdf};
    a.dialog->OnPrint();
    vlm::controls::printDestination() = {};
    EXPECT_EQ(pdfPages(picturePdf), 1);
    a.dialog->SelectSectionRow(1);
    a.dialog->EntryList()->Rows().SelectOnly(2);

    // Study opens the entry's place and hides the dialog.
    a.dialog->OnOK();
    QApplication::processEvents();
    EXPECT_FALSE(a.dialog->isVisible());
    EXPECT_EQ(frame->ActiveBookFrame()->MainView()->m_nCaretPos, key->positionValue);
    EXPECT_GT(key->positionValue, 0);
}

TEST(AppendicesE2E, SteppingWalksTheEntriesAndKeepsTheFilter) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame* frame = program.frame();
    Cvlm1App& app = program.app();
    Appendices a(frame);
    ASSERT_NE(a.commands, nullptr);
    const int book = markedBook(app, false);
    app.OpenBookAt(book, 0, 0, 0, 1);
    QApplication::processEvents();
    CPageA pages(app, &app);
    ASSERT_EQ(pages.ReadBook(book), 1);
    const int page0 = static_cast<int>(pages.m_aPages[0].firstChar);
    const int page1 = static_cast<int>(pages.m_aPages[1].firstChar);
    const int filter = a.dialog->m_bBookFilter;
    CSplitfrm* window = frame->ActiveBookFrame();
    auto* pane = qobject_cast<CFehrestMolhaq*>(window->Attachments());
    auto* picture = qobject_cast<CDemoView*>(window->Picture());
    ASSERT_TRUE(pane && picture);
    std::vector<std::string> offered;
    pane->m_offer = [&](const std::string& path) {
        offered.push_back(path);
        return true;
    };
    const auto caret = [&] { return frame->ActiveBookFrame()->MainView()->m_nCaretPos; };
    // What the reader sees: the pane's selected row and the picture shown.
    const auto selectedRow = [&] { return pane->List().Rows().FirstSelected(); };
    const auto shownPicture = [&] {
        return picture->Document().HasPicture() ? picture->Document().PictureName() : std::string("(none)");
    };

    ASSERT_TRUE(frame->OnCommand(kFirstAttachment));  // first: the first page's picture and its two documents
    EXPECT_EQ(caret(), page0);
    ASSERT_EQ(pane->Entries().size(), 3u);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(shownPicture(), pane->Entries()[0].name);
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(window, "appendix_first_arabic.png"));
    ASSERT_TRUE(frame->OnCommand(kNextAttachment));  // next attachment of the same place: a document, offered
    EXPECT_EQ(selectedRow(), 1);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(vlm::reader::AttachmentExtension(pane->Entries()[1].name), offered.back().substr(offered.back().rfind('.') + 1));
    ASSERT_TRUE(frame->OnCommand(kNextAttachment));
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(caret(), page0);
    ASSERT_TRUE(frame->OnCommand(kNextAttachmentButton));  // the next entry, the second page's picture
    EXPECT_EQ(caret(), page1);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(pane->Entries()[0].name, "plate.jpg");
    EXPECT_EQ(shownPicture(), "plate.jpg");
    ASSERT_TRUE(frame->OnCommand(kPreviousAttachment));  // previous: back to the first page's last attachment
    EXPECT_EQ(caret(), page0);
    EXPECT_EQ(selectedRow(), 2);
    ASSERT_TRUE(frame->OnCommand(kLastAttachmentButton));  // last entry: its last attachment, a document, offered
    const int lastRow = static_cast<int>(pane->Entries().size()) - 1;
    EXPECT_EQ(caret(), page1);
    EXPECT_EQ(selectedRow(), lastRow);
    const vlm::MolhaqArray& lastEntry = pane->Entries()[static_cast<std::size_t>(lastRow)];
    EXPECT_NE(lastEntry.section, 0);
    EXPECT_EQ(shownPicture(), "(none)") << "a document shows no picture";
    EXPECT_EQ(vlm::reader::AttachmentExtension(lastEntry.name), offered.back().substr(offered.back().rfind('.') + 1));
    // Back through the page's attachments to its picture, the plate.
    while (selectedRow() > 0) ASSERT_TRUE(frame->OnCommand(kPreviousAttachment));
    EXPECT_EQ(caret(), page1);
    EXPECT_EQ(shownPicture(), "plate.jpg");
    QApplication::processEvents();
    EXPECT_TRUE(vlm::test::saveScreenshot(window, "appendix_last_arabic.png"));
    // A row the entries list does not have moves nothing (not to the book's start).
    EXPECT_FALSE(a.commands->GoToEntryRow(99));
    EXPECT_EQ(caret(), page1);

    // A row the reader clicks is where the next step starts.
    ASSERT_TRUE(frame->OnCommand(kFirstAttachment));
    CListCtrlEx& list = pane->List();
    const int rowHeight = list.RowHeight();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 2 * rowHeight + rowHeight / 2));
    ASSERT_EQ(selectedRow(), 2) << "the click selected the third row";
    ASSERT_TRUE(frame->OnCommand(kPreviousAttachment));  // previous from the clicked row
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(caret(), page0);

    ASSERT_TRUE(frame->OnCommand(kFirstAttachment));
    ASSERT_TRUE(frame->OnCommand(kPreviousAttachment));  // before the first entry nothing moves
    EXPECT_EQ(caret(), page0);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(shownPicture(), pane->Entries()[0].name);
    EXPECT_EQ(a.dialog->m_bBookFilter, filter);
    EXPECT_FALSE(a.dialog->isVisible());

    // A book without appendices: the commands stay disabled.
    for (int b = 1; b <= app.g_nLibraryBooks; ++b)
        if (!app.g_aBooksInf[static_cast<std::size_t>(b) - 1].hasAttachments) {
            app.OpenBookAt(b, 0, 0, 0, 1);
            break;
        }
    QApplication::processEvents();
    EXPECT_FALSE(frame->CommandEnabled(kNextAttachment));
    EXPECT_FALSE(frame->OnCommand(kNextAttachment));
}

TEST(AppendicesE2E, PersonalBookIsExportedWithItsAppendices) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CMainFrame* frame = program.frame();
    Cvlm1App& app = program.app();
    Appendices a(frame);
    const int book = markedBook(app, true);
    ASSERT_GT(book, app.g_nLibraryBooks);
    app.OpenBookAt(book, 0, 0, 0, 1);
    QApplication::processEvents();
    ASSERT_TRUE(frame->CommandEnabled(kExportPersonalBook));

    vlm::test::TempFolder out;
    const std::string target = out.file("book.txt");
    vlm::test::writeFile(out.file("book.zip"), "an older archive");
    a.commands->m_chooseExportFile = [&](const std::string&) { return std::optional<std::string>(target); };
    int asked = 0;
    a.commands->m_confirmReplace = [&](const std::string&) { return ++asked > 0; };
    std::string shown;
    a.commands->m_showFile = [&](const std::string& path) { shown = path; };
    ASSERT_TRUE(frame->OnCommand(kExportPersonalBook));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown, target);
    EXPECT_TRUE(a.commands->m_strLastError.empty()) << a.commands->m_strLastError;

    std::string main;
    ASSERT_TRUE(app.ReadPartText(book, 0, main));
    const std::string text = vlm::test::readFile(target);
    // The book's tagged text: its first page tag first, no title line, CR LF line ends.
    const std::string firstPage = "< " + vlm::builder::kPageTag + " > ";
    EXPECT_EQ(text.rfind(firstPage, 0), 0u) << text;
    EXPECT_EQ(text.find(app.g_aBookTable[static_cast<std::size_t>(book) - 1][1] + "\r\n"), std::string::npos);
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', lf + 1))
        EXPECT_TRUE(lf > 0 && text[lf - 1] == '\r') << "line feed at " << lf;

    auto zip = vlm::OpenZip(out.file("book.zip"));
    ASSERT_TRUE(zip);
    std::vector<std::string> names;
    for (int i = 0; i < zip->Count(); ++i) {
        vlm::ZipEntryInfo e;
        ASSERT_TRUE(zip->GetZipItem(i, e));
        names.push_back(e.name);
    }
    // The second "figure.png" (another section) is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"figure.png", "plate.jpg", "introduction.txt", "sources.txt", "summary.pdf",
                                               "plan.svg"}));
    EXPECT_EQ(names, a.commands->m_lastArchive);
    // The dialog's filter stays on, on the exported book.
    EXPECT_EQ(a.dialog->m_bBookFilter, 1);
    EXPECT_EQ(a.dialog->m_nCurrentBook, book - 1);
}
