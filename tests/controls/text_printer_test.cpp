// Printing through the program's text engine into PDF files, read back with
// pdftotext: pagination with the page-number band at the top or bottom, page
// ranges, page-number texts wider than the page, margins that leave no room,
// and Arabic text that comes back as its words.
#include "app/core/share.h"
#include "controls/core/print_settings.h"
#include "controls/ui/text_printer.h"
#include "text/core/dsp_formt.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/test_kit_host.h"

#include <QPrinter>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vlm::controls;

namespace {

// The text of each page of a PDF (pdftotext's pages end in form feeds).
std::vector<std::string> pdfPages(const std::string& pdf) {
    QProcess run;
    run.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    run.waitForFinished(60000);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    QStringList pages = text.split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    std::vector<std::string> out;
    for (const QString& page : pages) out.push_back(page.toStdString());
    return out;
}

// The page's lines as read: presentation forms folded, Arabic digits as
// ASCII ones, bidi marks and blanks at the ends left out.
std::vector<std::string> linesOf(const std::string& page) {
    std::vector<std::string> lines;
    for (QString line : QString::fromStdString(page).normalized(QString::NormalizationForm_KC).split('\n')) {
        for (QChar& c : line)
            if (c.unicode() >= 0x660 && c.unicode() <= 0x669) c = QChar(u'0' + (c.unicode() - 0x660));
            else if (c.unicode() >= 0x6F0 && c.unicode() <= 0x6F9) c = QChar(u'0' + (c.unicode() - 0x6F0));
        line.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
        const QString trimmed = line.simplified();
        if (!trimmed.isEmpty()) lines.push_back(trimmed.toStdString());
    }
    return lines;
}

struct Printer {
    vlm::test::KitLibrary lib;
    CDspFormt engine{lib.share.get()};
    explicit Printer(const std::string& language = "english") : lib(language) {}

    PrintOutcome print(const std::string& pdf, const PrintSettings& settings, PrintJob job) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        return PrintTextPages(engine, printer, settings, job);
    }
    std::string file(const std::string& name) const { return lib.folder.file(name); }
};

// Arabic texts around the page number: the printer's test font carries them
// into the PDF's text (its Latin letters come back empty from pdftotext).
const QString kBefore = QString::fromUtf8("صفحة"), kAfter = QString::fromUtf8("تمت");

PrintSettings settings(std::uint32_t position = 0) {
    CShare* share = vlm::test::kitHost().share();
    PrintSettings s = DefaultPrintSettings(share->UnicodeToCode(kBefore + " "), share->UnicodeToCode(" " + kAfter));
    s.PageNumberPosition = position;
    return s;
}

std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(1000 + i) + "\n";
    return text;
}

// Lines of body text a page holds with the default settings.
int linesPerPage(Printer& p) {
    const std::string pdf = p.file("measure.pdf");
    PrintJob job;
    job.text = numberedLines(400);
    EXPECT_EQ(p.print(pdf, settings(), job), PrintOutcome::Printed);
    const auto pages = pdfPages(pdf);
    return pages.empty() ? 0 : static_cast<int>(linesOf(pages[0]).size()) - 1;
}

}  // namespace

TEST(TextPrinter, ThreePagesAreNumberedBetweenTheTwoTextsAtTheChosenPlace) {
    Printer p;
    const int perPage = linesPerPage(p);
    ASSERT_GT(perPage, 20);
    const struct {
        std::uint32_t position;
        const char* name;
    } cases[] = {{0, "top"}, {1, "bottom"}};
    for (const auto& c : cases) {
        const std::string pdf = p.file(std::string(c.name) + ".pdf");
        PrintJob job;
        job.text = numberedLines(perPage * 2 + perPage / 2);
        ASSERT_EQ(p.print(pdf, settings(c.position), job), PrintOutcome::Printed);
        const auto pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 3u) << c.name;
        int next = 1001;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto lines = linesOf(pages[i]);
            ASSERT_FALSE(lines.empty());
            // The number stands between the two texts (in the line's visual order).
            const QString band = QString::fromStdString(c.position == 0 ? lines.front() : lines.back());
            const auto at = [&band](const QString& t) { return band.indexOf(t); };
            const QString number = QString::number(i + 1);
            ASSERT_TRUE(at(kBefore) >= 0 && at(kAfter) >= 0 && at(number) >= 0) << c.name << " page " << i + 1 << ": " << band.toStdString();
            EXPECT_TRUE((at(kBefore) < at(number)) == (at(number) < at(kAfter))) << band.toStdString();
            // The body follows on without a line lost or repeated.
            if (c.position == 0) lines.erase(lines.begin());
            else lines.pop_back();
            for (const std::string& line : lines) EXPECT_EQ(line, std::to_string(next++)) << c.name;
        }
        EXPECT_EQ(next, 1001 + perPage * 2 + perPage / 2) << c.name;
    }
}

TEST(TextPrinter, PagesTwoToThreeAreThoseOfTheWholePrint) {
    Printer p;
    const int perPage = linesPerPage(p);
    ASSERT_GT(perPage, 20);
    PrintJob job;
    job.text = numberedLines(perPage * 5 - 3);
    ASSERT_EQ(p.print(p.file("all.pdf"), settings(), job), PrintOutcome::Printed);
    job.firstPage = 2;
    job.lastPage = 3;
    ASSERT_EQ(p.print(p.file("part.pdf"), settings(), job), PrintOutcome::Printed);
    const auto all = pdfPages(p.file("all.pdf"));
    const auto part = pdfPages(p.file("part.pdf"));
    ASSERT_EQ(all.size(), 5u);
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(linesOf(part[0]), linesOf(all[1]));
    EXPECT_EQ(linesOf(part[1]), linesOf(all[2]));
}

TEST(TextPrinter, APageNumberTextWiderThanThePageBreaksAtBlanks) {
    Printer p;
    PrintSettings s = settings();
    const QString word = QString::fromUtf8("كلمة");
    QString words;
    for (int i = 0; i < 40; ++i) words += word + QString::number(i) + " ";
    s.TextBeforeNumber = p.lib.share->UnicodeToCode(words);
    s.TextAfterNumber = "";
    PrintJob job;
    job.text = "12345\n";
    ASSERT_EQ(p.print(p.file("wide.pdf"), s, job), PrintOutcome::Printed);
    const auto pages = pdfPages(p.file("wide.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    const auto lines = linesOf(pages[0]);
    ASSERT_GE(lines.size(), 3u) << "the band takes several lines";
    EXPECT_EQ(lines.back(), "12345");
    // Every word of the band arrives whole: the pieces end at blanks.
    int whole = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        for (const QString& token : QString::fromStdString(lines[i]).split(' ', Qt::SkipEmptyParts)) {
            if (!token.contains(word.at(0))) continue;
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d*") + word + QStringLiteral("\\d*$")).match(token).hasMatch())
                << token.toStdString();
            ++whole;
        }
    EXPECT_EQ(whole, 40);
}

TEST(TextPrinter, MarginsThatLeaveNoRoomPrintNothing) {
    Printer p;
    const struct {
        const char* name;
        std::uint32_t left, right, top, bottom;
    } cases[] = {
        {"left and right", 100, 100, 10, 10},
        {"top and bottom beyond the page", 10, 10, 100000, 100000},
    };
    for (const auto& c : cases) {
        PrintSettings s = settings();
        s.MarginLeft = c.left;
        s.MarginRight = c.right;
        s.MarginTop = c.top;
        s.MarginBottom = c.bottom;
        // A page too narrow for 100 mm on each side.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A5));
        EXPECT_FALSE(PageHasRoom(printer, s)) << c.name;
        const std::string pdf = p.file(std::string(c.name) + ".pdf");
        printer.setOutputFileName(QString::fromStdString(pdf));
        PrintJob job;
        job.text = "Text\n";
        EXPECT_EQ(PrintTextPages(p.engine, printer, s, job), PrintOutcome::NoRoom) << c.name;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf))) << c.name;
    }
    // A band that fills the page leaves no room either: the loop ends.
    PrintSettings s = settings();
    s.LineSpacing = 100;
    s.MarginTop = s.MarginBottom = 100;
    std::string words;
    for (int i = 0; i < 200; ++i) words += "number ";
    s.TextBeforeNumber = words;
    PrintJob job;
    job.text = "Text\n";
    EXPECT_EQ(p.print(p.file("band.pdf"), s, job), PrintOutcome::NoRoom);
}

TEST(TextPrinter, EmptyTextOrRangeStartsNoDocument) {
    Printer p;
    PrintJob job;
    EXPECT_EQ(p.print(p.file("empty.pdf"), settings(), job), PrintOutcome::Empty);
    job.text = "abc\n";
    job.firstChar = job.endChar = 2;
    EXPECT_EQ(p.print(p.file("empty.pdf"), settings(), job), PrintOutcome::Empty);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(p.file("empty.pdf"))));
}

TEST(TextPrinter, ArabicTextReadsBackAsItsWords) {
    Printer p("arabic");
    ASSERT_TRUE(p.lib.fontsLoaded);
    // Words without the ligature of the divine name, whose glyph has no text in the PDF.
    const QString source = QString::fromUtf8("بسم الرحمن الرحيم\nالحمد رب العالمين\n");
    PrintJob job;
    job.text = p.lib.share->UnicodeToCode(source);
    ASSERT_EQ(p.print(p.file("arabic.pdf"), settings(), job), PrintOutcome::Printed);
    const auto pages = pdfPages(p.file("arabic.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    const QString read = QString::fromStdString(pages[0]).normalized(QString::NormalizationForm_KC);
    for (const QString& word : source.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        EXPECT_TRUE(read.contains(word)) << word.toStdString() << " in\n" << pages[0];
}
