// Printing in the running program: Print Setup from its command writes the
// settings file, a card export with Arabic text is printed through the
// preview (screenshot saved) and into a PDF file, which reads back as the
// cards' words.
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/control_services.h"
#include "controls/core/print_settings.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/print_destination.h"
#include "controls/ui/psetup.h"
#include "notes/core/card_export.h"
#include "notes/core/card_key.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vlm::command;

using namespace vlm::test;

namespace {


// A card export of two subjects with Arabic titles, written as the print file.
std::string writeCardExport(WiredProgram& p, const std::vector<QString>& titles) {
    // Both subject names go through UnicodeToCode, as the card titles do, so the whole export is
    // in the program's own code and not in UTF-8.
    vlm::notes::SubjectWithCards first{p.app().UnicodeToCode(QString::fromUtf8("الصلاة")), {}};
    vlm::notes::SubjectWithCards second{p.app().UnicodeToCode(QString::fromUtf8("الصوم")), {}};
    // Titles alternate between the subjects by index: even ones go to the first, odd ones to the
    // second. With three titles, indices 0 and 2 land under the first subject and 1 under the
    // second. Every card gets the same key.
    for (std::size_t i = 0; i < titles.size(); ++i)
        (i % 2 ? second : first).cards.push_back({*vlm::notes::formatCardKey({1, 0, 0, 0, 0}), p.app().UnicodeToCode(titles[i])});
    vlm::notes::CardExportServices services;
    // The lambda holds p by reference, so the services are only good while p lives; they are used
    // only inside this call.
    services.uiString = [&p](int n) { return p.app().UiString(n); };
    services.header = vlm::controls::exportHeader(true);
    services.footer = vlm::controls::exportFooter(true);
    services.separator = p.app().DialogStyles.exportSplitterText;
    // The rows keep the subjects in the order first, second, and the export text is written to the
    // file byte for byte.
    const std::string text = vlm::notes::ExportCards(vlm::notes::RowsOfSubjects({first, second}), true, {}, services).text;
    const std::string path = p.userFile(104);
    QFile file(QString::fromStdString(path));
    // EXPECT rather than ASSERT: if the open fails, the failure is recorded but the path is still
    // returned, and the later prints read a missing or empty file.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

// Runs pdftotext with "-" so the text comes on standard output, waiting up to 60 seconds. NFKC
// folds Arabic presentation-form glyphs back into base letters, so the title words can be matched.
// If the tool is missing or times out, the text is empty and every word check fails.
QString pdfText(const std::string& pdf) {
    QProcess run;
    run.start("pdftotext", {QString::fromStdString(pdf), "-"});
    run.waitForFinished(60000);
    return QString::fromUtf8(run.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

}  // namespace

TEST(PrintingEndToEnd, PrintSetupFromItsCommandWritesTheSettings) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    const std::string path = p.userFile(CPsetup::kSettingsEntry);
    // The old settings file is removed first, so the parse below can only see what this dialog's
    // OK wrote.
    QFile::remove(QString::fromStdString(path));
    bool shown = false;
    // The single shot fires inside the modal loop that OnCommand enters. If the active modal
    // widget is not a CPsetup, the callback returns and shown stays false.
    QTimer::singleShot(100, [&] {
        auto* setup = qobject_cast<CPsetup*>(QApplication::activeModalWidget());
        if (!setup) return;
        shown = true;
        setup->findChild<QSpinBox*>("value1962")->setValue(25);  // left margin
        setup->grab().save(vlm::test::screenshotPath(QStringLiteral("print_setup_arabic.png")));
        // OnOK saves the settings and closes the dialog, which lets OnCommand below return.
        setup->OnOK();
    });
    // OnCommand blocks until the dialog closes, so the timer must be armed before this call.
    EXPECT_TRUE(p.frame()->OnCommand(kPrintSetup));
    ASSERT_TRUE(shown) << "the dialog opened";
    const auto read = vlm::controls::ParsePrintSettings(readFile(path));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->MarginLeft, 25u);
    // Only the margin was changed, so the saved text before the page number must equal the
    // interface string for it.
    EXPECT_EQ(read->TextBeforeNumber, p.app().UiString(vlm::ui_string::kBeforePageNumber));
}

TEST(PrintingEndToEnd, AnArabicCardExportIsPreviewedAndPrintedToPdf) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    // Titles without lam-alef or the divine name: their ligature glyphs carry no text into the PDF.
    const std::vector<QString> titles{QString::fromUtf8("أوقات الفجر الخمس"), QString::fromUtf8("صيام شهر رمضان"),
                                      QString::fromUtf8("الطهارة قبل الفجر")};
    const std::string printFile = writeCardExport(p, titles);
    // exportType() is a process-wide setting reached by reference; it is set before either print.
    vlm::controls::exportType() = 1;

    // The preview shows the pages; the test keeps a picture of it.
    vlm::controls::printDestination() = {};
    bool previewed = false;
    QTimer::singleShot(300, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        previewed = true;
        EXPECT_EQ(preview->windowTitle(), QString::fromUtf8("معاينة الطباعة")) << "a preview says it is one";
        // Resizing and then processing events lets the pages lay out again before the grab.
        preview->resize(900, 1000);
        QApplication::processEvents();
        EXPECT_TRUE(preview->grab().save(vlm::test::screenshotPath(QStringLiteral("print_preview_cards_arabic.png"))));
        preview->reject();
    });
    vlm::controls::listDialogs().PrintTextFile(printFile);
    EXPECT_TRUE(previewed);

    const std::string pdf = p.folder.file("cards.pdf");
    vlm::controls::printDestination() = {vlm::controls::PrintTarget::PdfFile, pdf};
    vlm::controls::listDialogs().PrintTextFile(printFile);
    // The destination is global, so it is reset for any later print in this process.
    vlm::controls::printDestination() = {};
    const QString text = pdfText(pdf);
    // Each title is split on spaces and every word must occur in the PDF text; three titles of
    // three words each give nine checks.
    for (const QString& title : titles)
        for (const QString& word : title.split(' '))
            EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in\n" << text.toStdString();
}
