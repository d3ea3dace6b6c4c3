// Texts of the start in the interface's own way: the splash bar counts its
// steps in the interface's digits and names the file it checks as a path
// read left to right, and the count of notes an add road took (message 166,
// on a line of its own) is drawn in the interface's digits.
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/check_crc.h"
#include "controls/core/control_services.h"
#include "controls/ui/mess.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/ink.h"
#include "tests/support/line_picture.h"
#include "tests/support/screenshot.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace vlm::test {
namespace {

struct Interface {
    const char* language;
    char16_t zero;  // the interface's digit zero
};
const Interface kInterfaces[] = {{"english", u'0'}, {"arabic", u'\u0660'}, {"farsi", u'\u06F0'}};

QString inDigits(QString text, char16_t zero) {
    for (QChar& c : text)
        if (c >= u'0' && c <= u'9') c = QChar(static_cast<char16_t>(zero + (c.unicode() - u'0')));
    return text;
}

}  // namespace

TEST(StartTextsE2e, TheSplashCountsInTheInterfaceDigitsAndShowsPathsLeftToRight) {
    for (const Interface& i : kInterfaces) {
        SCOPED_TRACE(i.language);
        WiredProgram p(i.language);
        ASSERT_TRUE(p.started());
        CCheckCrc splash(p.app(), p.app());
        ASSERT_TRUE(splash.OnInitDialog());
        p.app().m_nTraceLineCounter.store(42);
        splash.DrawProgress(50);
        QString step = p.app().CodeToUnicode(p.app().UiString(ui_string::kStep));
        step.replace(QStringLiteral("%d"), inDigits(QStringLiteral("42"), i.zero));
        EXPECT_EQ(splash.BarText().toStdString(), step.toStdString());

        // The quick check names each file as it reads it: a path isolated left to right.
        ASSERT_TRUE(splash.CheckLibraryFiles());
        const QString bar = splash.BarText();
        ASSERT_GE(bar.size(), 3);
        EXPECT_EQ(bar.front(), QChar(0x2066)) << "a left-to-right isolate opens the path";
        EXPECT_EQ(bar.back(), QChar(0x2069)) << "and closes it";
        const QString path = bar.mid(1, bar.size() - 2);
        EXPECT_TRUE(path.startsWith(QString::fromStdString(p.folder.path()))) << path.toStdString();
        splash.show();
        QApplication::processEvents();
        saveScreenshot(&splash, QStringLiteral("splash_path_%1.png").arg(i.language));
    }
}

TEST(StartTextsE2e, TheCountOfRemovedNotesIsDrawnInTheInterfaceDigits) {
    for (const Interface& i : kInterfaces) {
        SCOPED_TRACE(i.language);
        WiredProgram p(i.language);
        ASSERT_TRUE(p.started());
        p.app().MessBox(message::kReferencesOfGoneBooksRemoved, "3");
        ASSERT_FALSE(p.asker.asked().empty());
        CMess box(p.asker.asked().back());
        box.ensureInitialised();
        box.show();
        QApplication::processEvents();
        ASSERT_FALSE(box.bodyLines().empty());
        const int last = static_cast<int>(box.bodyLines().size()) - 1;
        ASSERT_EQ(box.bodyLines().back(), "3") << "the count on a line of its own";
        const QImage shown = box.grab().toImage();
        const QRect countLine = box.bodyLineRect(last);
        const QFont font = controls::textStyleFont(21);
        const QImage digit = plainLinePicture(font, QFontMetrics(font).height(), QString(QChar(static_cast<char16_t>(i.zero + 3))));
        EXPECT_EQ(inkShape(shown, countLine), inkShape(digit, digit.rect())) << "the count in the interface's digits";
        // At the line's reading start: the right end in Arabic and Farsi.
        const Ink ink = inkIn(shown, countLine);
        ASSERT_TRUE(ink.any());
        if (i.zero == u'0') EXPECT_LT(ink.left - countLine.left(), countLine.right() - ink.right);
        else EXPECT_GT(ink.left - countLine.left(), countLine.right() - ink.right);
        saveScreenshot(&box, QStringLiteral("message_166_%1.png").arg(i.language));
    }
}

}  // namespace vlm::test
