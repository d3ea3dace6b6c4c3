/*
 * Tests the message box CMess: where its buttons stand in each reading direction, which buttons
 * each type shows and what each one answers, Enter, Esc and the close box, the focus that
 * catalogue records ask for, how body lines are broken and whether they fit, the check box that
 * switches a message off, the help button, the icon of internal errors, and questions asked from a
 * worker thread. Each test first builds a KitLibrary for a language, and that language decides the
 * direction and texts of the boxes made while it lives. Geometry and controls are read only after
 * ensureInitialised or show. An answer is read from m_nResult after a click or key. Questions
 * asked through the shared services go to the asker that a ScopedAsker installs: ScriptedAsker
 * records the requests and returns scripted answers, while GuiAsker opens real boxes.
 */
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "controls/ui/gui_asker.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/mess.h"
#include "text/ui/simp_line.h"
#include "controls/core/message_line_wrap.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "controls/core/control_services.h"
#include "controls/core/help_context.h"
#include "platform/message_icons.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/stub_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// qobject_cast gives null when the control is not a button, so tests use this only for the OK, No
// and Cancel ids.
QAbstractButton* buttonOf(const CMess& m, int id) { return qobject_cast<QAbstractButton*>(m.control(id)); }

}  // namespace

// The buttons read from the reading start: Yes at the left of an English
// box, at the right of an Arabic one.
TEST(MessTest, ButtonsStandInTheInterfaceReadingOrder) {
    for (const bool english : {true, false}) {
        vlm::test::KitLibrary lib(english ? "english" : "arabic");
        SCOPED_TRACE(english ? "english" : "arabic");
        // Type 3 shows Cancel, No and OK, so all three buttons have a place to compare.
        CMess m(0, "Body", "Caption", 3, vlm::message_icon::kQuestion, 1);
        m.ensureInitialised();
        std::vector<std::pair<int, int>> byX;
        // Each pair is (x, id), so sorting puts the ids in on-screen order from left to right.
        for (int id : {CMess::IdOk, CMess::IdCancel, CMess::IdNo}) byX.push_back({m.control(id)->x(), id});
        std::sort(byX.begin(), byX.end());
        std::vector<int> shown;
        for (auto& p : byX) shown.push_back(p.second);
        const std::vector<int> rightToLeft = {CMess::IdCancel, CMess::IdNo, CMess::IdOk};
        // The English box reverses the Arabic order, giving OK, No, Cancel from left to right.
        EXPECT_EQ(shown, english ? std::vector<int>(rightToLeft.rbegin(), rightToLeft.rend()) : rightToLeft);
    }
}

TEST(MessTest, EachTypeShowsItsButtonsAndAnswers) {
    vlm::test::KitLibrary lib("arabic");
    struct Case {
        int type;
        std::vector<int> shown;  // control ids left to right (right-to-left box)
        int okAnswer, noAnswer;  // 0: the type has no such button
    };
    // Types 2 and 3 show the same three buttons but answer differently: OK gives 4 and No gives 5
    // for type 2, and 6 and 7 for type 3. Type 9 shows a No button with noAnswer 0 because that
    // button opens help and does not answer. Type 7 shows none of the three buttons.
    const Case cases[] = {
        {0, {CMess::IdOk}, 1, 0},
        {1, {CMess::IdCancel, CMess::IdOk}, 1, 0},
        {2, {CMess::IdCancel, CMess::IdNo, CMess::IdOk}, 4, 5},
        {3, {CMess::IdCancel, CMess::IdNo, CMess::IdOk}, 6, 7},
        {4, {CMess::IdNo, CMess::IdOk}, 6, 7},
        {5, {CMess::IdCancel, CMess::IdOk}, 4, 0},
        {9, {CMess::IdNo, CMess::IdOk}, 1, 0},
        {7, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<int> shown;
        {
            // Each check below builds a fresh box, so an answer given in one check cannot carry
            // into the next.
            CMess m(0, "Body", "Caption", c.type, 0, 1);
            m.ensureInitialised();
            std::vector<std::pair<int, int>> byX;
            for (int id : {CMess::IdOk, CMess::IdCancel, CMess::IdNo})
                if (m.control(id)->isVisibleTo(&m)) byX.push_back({m.control(id)->x(), id});
            std::sort(byX.begin(), byX.end());
            for (auto& p : byX) shown.push_back(p.second);
            EXPECT_EQ(shown, c.shown);
            EXPECT_GE(m.width(), 4 * 88);  // never narrower than four OK buttons
            // Types without an OK button, such as 7, skip the click.
            if (c.okAnswer) {
                buttonOf(m, CMess::IdOk)->click();
                EXPECT_EQ(m.m_nResult, c.okAnswer);
            }
        }
        if (c.noAnswer) {
            CMess m(0, "Body", "Caption", c.type, 0, 1);
            m.ensureInitialised();
            buttonOf(m, CMess::IdNo)->click();
            EXPECT_EQ(m.m_nResult, c.noAnswer);
        }
        {
            // Esc goes to a shown box and answers 2 for every type, including 7, which has no
            // buttons.
            CMess m(0, "Body", "Caption", c.type, 0, 1);
            m.ensureInitialised();
            m.show();
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&m, &esc);
            EXPECT_EQ(m.m_nResult, 2) << "Esc answers 2";
        }
        {
            // The box is shown without ensureInitialised. Closing it must still set both m_nResult
            // and result() to 2.
            CMess m(0, "Body", "Caption", c.type, 0, 1);
            m.show();
            m.close();
            EXPECT_EQ(m.m_nResult, 2) << "the close box answers 2";
            EXPECT_EQ(m.result(), 2);
        }
    }
}

// Every question of the catalogue opens with a button it shows in the focus,
// and Enter answers with it. A record naming Cancel for a Yes/No box (a
// question about losing something, such as 178 on a refused file) means No.
TEST(MessTest, EnterAnswersWithAShownButtonTheRecordMeans) {
    for (const char* language : {"english", "arabic"}) {
        SCOPED_TRACE(language);
        vlm::test::KitLibrary lib(language);
        const auto messages = vlm::controls::host().messages();
        ASSERT_TRUE(messages);
        const vlm::MessageCatalogue& catalogue = messages->catalogue;
        // The refused-file message must lie inside the catalogue, because Enter is pressed on its
        // box below.
        ASSERT_GT(catalogue.count(), vlm::message::kReplaceRefusedUserFile);
        int refusalsMeantNo = 0;
        // Records are numbered from 1 to count inclusive.
        for (int n = 1; n <= catalogue.count(); ++n) {
            std::string caption;
            const auto record = catalogue.readRecord(n, &caption);
            // A record that cannot be read, or whose type shows no buttons, is skipped, because no
            // button could take the focus.
            if (!record || CMess::buttonsOfType(static_cast<int>(record->type)).empty()) continue;
            SCOPED_TRACE(n);
            // Giving a number with empty texts makes the box take its text and caption from the
            // catalogue record, unlike number 0.
            CMess m(n, {}, {}, 0, 0, 1);
            m.show();
            // Processing events lets the focus settle on a button before focusWidget is read.
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused && focused->parentWidget() == &m && focused->isVisible()) << "a shown button of the box";
            const bool cancelShown = m.control(CMess::IdCancel)->isVisibleTo(&m);
            // Type 4 shows only No and OK, so a record asking for focus on the hidden Cancel must
            // get No instead.
            if (record->focusId == CMess::IdCancel && !cancelShown && record->type == 4) {
                EXPECT_EQ(focused, m.control(CMess::IdNo));
                ++refusalsMeantNo;
            } else if (m.control(static_cast<int>(record->focusId)) &&
                       m.control(static_cast<int>(record->focusId))->isVisibleTo(&m)) {
                // A record naming a control that is absent or hidden is held only to the earlier
                // check that some shown button has the focus.
                EXPECT_EQ(focused, m.control(static_cast<int>(record->focusId)));
            }
            if (n == vlm::message::kReplaceRefusedUserFile) {
                QTest::keyClick(focused, Qt::Key_Return);
                // The refused-file question is one of those Cancel-means-No records, so Enter on
                // it answers kNo.
                EXPECT_EQ(m.m_nResult, vlm::kNo) << "Enter keeps the refused file";
            }
            m.close();
        }
        // At least one record in each language must take the Cancel-means-No path, so that branch
        // is really exercised.
        EXPECT_GT(refusalsMeantNo, 0);
    }
}

// The longest question the start asks, with the damaged file named after it,
// is drawn whole in each language: no line is wider than the place it is
// drawn in.
TEST(MessTest, EachLineOfALongQuestionFitsItsPlace) {
    for (const char* language : {"farsi", "arabic", "english"}) {
        SCOPED_TRACE(language);
        vlm::test::KitLibrary lib(language);
        // Asked as the start asks it, naming the damaged journal.
        vlm::ScriptedAsker asked({vlm::kNo});
        {
            vlm::ScopedAsker scope(asked);
            // The scripted asker records the request and answers kNo. The box is then rebuilt from
            // that recorded request.
            lib.share->MessBoxNaming(vlm::message::kRemovalJournalDamaged, "/home/reader/library/user/F5022.removal");
        }
        ASSERT_EQ(asked.asked().size(), 1u);
        // This box is built from the AskRequest, so it carries the same texts and the shown file
        // name that the start produced.
        CMess m(asked.asked().back());
        m.ensureInitialised();
        m.show();
        QApplication::processEvents();
        // Measured as the box draws them: its body font, each line in its
        // direction, with the margins and the ink of the drawing.
        QPixmap scratch(1, 1);
        QPainter painter(&scratch);
        painter.setFont(vlm::controls::textStyleFont(21));
        CSimpLine line(vlm::controls::host().share());
        line.m_nOutputOptions = 4;
        ASSERT_FALSE(m.bodyLines().empty());
        for (std::size_t i = 0; i < m.bodyLines().size(); ++i) {
            const QRect place = m.bodyLineRect(static_cast<int>(i));
            const std::string& text = m.bodyLines()[i];
            // A line is measured right to left when it holds Arabic script or when the interface
            // language is not English, so Latin path lines in Arabic or Farsi boxes are measured
            // that way too.
            line.SetRightToLeft(CMess::hasArabicScript(text) || std::string(language) != "english");
            // Each line's drawn width must not exceed its place, which it would if the box cut the
            // line's last letter.
            EXPECT_LE(line.GetDrawnWidth(&painter, text), place.width()) << "line " << i << " loses its last letter";
        }
        vlm::test::saveScreenshot(&m, QStringLiteral("message_179_%1.png").arg(language));
    }
}

TEST(MessTest, HelpTypeNoButtonOpensHelpAndStays) {
    vlm::test::KitLibrary lib("english");
    vlm::test::stubFrame().clear();
    // Type 9 is the help type, whose No button opens help.
    CMess help(0, "Text", "Caption", 9, 0, 1);
    help.ensureInitialised();
    help.show();
    // The click posts only kContextHelp to the stub frame, leaves the box visible and sets the
    // help window id to the box's template id.
    buttonOf(help, CMess::IdNo)->click();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(vlm::test::stubFrame().messages(), std::vector<int>{vlm::command::kContextHelp});
    EXPECT_EQ(g_nHelpWindowId.load(), CMess::kTemplateId);
}

TEST(MessTest, NumberZeroTakesCallersTextsAndHasNoCheckBox) {
    vlm::test::KitLibrary lib("english");
    // With number 0 the body and caption come from the arguments, and the CR LF in the body splits
    // it into two lines.
    CMess m(0, "First line\r\nSecond line", "My caption", 1, 0, 2);
    m.ensureInitialised();
    EXPECT_EQ(m.bodyLines(), (std::vector<std::string>{"First line", "Second line"}));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("My caption"));
    // A box with number 0 never shows the check box, whatever the last argument is.
    EXPECT_FALSE(m.control(CMess::IdCheck)->isVisibleTo(&m));
}

// The internal-error boxes of the shared services and of the kit show the
// error icon, not the information icon a box without one gets.
TEST(MessTest, InternalErrorsShowTheErrorIcon) {
    vlm::test::KitLibrary lib("english");
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope(asker);
    // Both error paths ask through the installed asker, so exactly two requests are recorded.
    lib.share->InternalErrorMess(" share ", " (1) ");
    vlm::controls::internalError(" kit ", " (2) ");
    ASSERT_EQ(asker.asked().size(), 2u);
    for (const vlm::AskRequest& asked : asker.asked()) {
        SCOPED_TRACE(asked.firstText);
        EXPECT_EQ(asked.iconId, vlm::message_icon::kError);
    }
}

TEST(MessTest, CheckBoxSwitchesMessageOffAndOkClearsShowAll) {
    vlm::test::KitLibrary lib("english");
    CShare& s = *lib.share;
    ASSERT_GE(s.MessageShowFlags.size(), 36u);
    struct Case {
        int clicks;            // on the check box before OK
        std::uint8_t flag;     // show byte after
        int showAll;           // option after OK
    };
    // Each case is {clicks, show byte, option}. One click ticks the box, so OK clears the show
    // byte and ShowAllMessages. Two clicks untick it, and no click leaves it clear. In both of
    // those cases both values stay 1.
    for (const Case c : {Case{1, 0, 0}, Case{2, 1, 1}, Case{0, 1, 1}}) {
        // The show bytes are indexed from zero, so message 36 uses index 35. Both values are reset
        // before each case.
        s.MessageShowFlags[35] = 1;
        s.ShowAllMessages = 1;
        CMess m(36, {}, {}, 0, 0, 1);  // message 36 offers the check box
        m.ensureInitialised();
        auto* box = qobject_cast<QAbstractButton*>(m.control(CMess::IdCheck));
        ASSERT_TRUE(box->isVisibleTo(&m));
        EXPECT_FALSE(box->isChecked()) << "its caption says \"don't show again\": clear while shown";
        for (int i = 0; i < c.clicks; ++i) box->click();
        // A ticked box means the message will not be shown again, so ticked must match a show byte
        // of 0.
        EXPECT_EQ(box->isChecked(), c.flag == 0);
        if (c.clicks == 1) {
            m.show();
            vlm::test::saveScreenshot(&m, QStringLiteral("message_box_ticked_not_shown_again_english.png"));
        }
        buttonOf(m, CMess::IdOk)->click();
        EXPECT_EQ(s.MessageShowFlags[35], c.flag) << c.clicks;
        EXPECT_EQ(s.ShowAllMessages, c.showAll) << c.clicks;
    }
}

TEST(MessTest, SwitchedOffMessageAnswersTwoWithoutDialog) {
    vlm::test::KitLibrary lib("english");
    vlm::controls::GuiAsker asker;
    vlm::ScopedAsker scope(asker);
    // With the message's show byte cleared, MessBox answers 2 at once and no modal box is opened.
    lib.share->MessageShowFlags[35] = 0;
    EXPECT_EQ(lib.share->MessBox(vlm::message::kSelectSubjectFirst), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(MessTest, ArabicScriptLinesAreRightToLeft) {
    const struct {
        const char* line;
        bool rtl;
    } cases[] = {
        {"Plain Latin 123", false},
        {"\xC7\xE1\xDF\xCA\xC7\xC8", true},  // Arabic letters
        {"Mixed \xE3 letter", true},
        {"\x81", true},                      // Farsi peh
        {"\xD7\xDC\xE0", false},             // multiplication, tatweel, a-grave: not letters
        {"", false},
    };
    // The lines are in the program's single-byte code. Only letters of Arabic script count, and
    // the empty line has none.
    for (const auto& c : cases) EXPECT_EQ(CMess::hasArabicScript(c.line), c.rtl) << c.line;
}

// A name the program's code cannot hold gets a line of its own, as wide as
// it needs, after the message's text.
TEST(MessTest, AShownNameTakesALineOfItsOwn) {
    vlm::test::KitLibrary lib("arabic");
    vlm::AskRequest r;
    r.caption = "Caption";
    r.body = "Body";
    CMess plain(r);
    plain.ensureInitialised();
    // A name holding a character outside the program's code, followed by sixty letters, must widen
    // the box beyond the name's width in the body font and add height below the body.
    r.shownName = "\u4E66 " + std::string(60, 'x') + ".txt";
    CMess named(r);
    named.ensureInitialised();
    EXPECT_GT(named.height(), plain.height());
    EXPECT_GT(named.width(), QFontMetrics(vlm::controls::textStyleFont(21)).horizontalAdvance(QString::fromStdString(r.shownName)));
    vlm::test::saveScreenshot(&named, QStringLiteral("message_shown_name_arabic.png"));
}

// The longest messages are written as one line: the box breaks it at blanks
// so that the box and its buttons stay on the screen, and loses no word.
TEST(MessTest, ALongMessageIsBrokenIntoLinesThatFitTheScreen) {
    for (const char* language : {"english", "arabic", "farsi"}) {
        SCOPED_TRACE(language);
        vlm::test::KitLibrary lib(language);
        // Type 3 shows OK, No and Cancel, so this checks that a full row of buttons stays within
        // the screen width as well.
        CMess m(vlm::message::kCollectionInstalledContinue, {}, {}, 3, vlm::message_icon::kQuestion, 1);
        m.ensureInitialised();
        const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        EXPECT_LE(m.width(), screenWidth);
        EXPECT_GT(m.bodyLines().size(), 2u);
        std::string joined;
        // Joining the lines with single blanks must give back the catalogue text exactly, so the
        // breaks fell only at blanks and no word was lost.
        for (const auto& line : m.bodyLines()) joined += (joined.empty() ? "" : " ") + line;
        EXPECT_EQ(joined, lib.share->Messages.text(vlm::message::kCollectionInstalledContinue));
        // Each button's right edge must lie within the box's width, or the button would be cut off
        // at the screen edge.
        for (int id : {CMess::IdOk, CMess::IdNo})
            EXPECT_LE(m.control(id)->geometry().right(), m.width()) << "the buttons stay inside the box";
        vlm::test::saveScreenshot(&m, QStringLiteral("message_long_%1.png").arg(language));
    }
}

TEST(MessTest, LinesBreakAtBlanksOutsideFramedPaths) {
    // Width is measured as a count of characters, so the cases can state their widths in letters.
    const auto byLetters = [](const std::string& s) { return static_cast<int>(s.size()); };
    // The path is framed by left-to-right marks at both ends, and the blanks inside it must not
    // become breaks.
    const std::string framed = std::string(1, vlm::kLeftToRightMarkCode) + "/a b/c d" + vlm::kLeftToRightMarkCode;
    const struct {
        const char* name;
        std::string line;
        int width;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a line that fits stays", "one two", 7, {"one two"}},
        {"broken at the last blank that fits", "one two three four", 9, {"one two", "three", "four"}},
        {"a word wider than the box stands alone", "a verylongword b", 5, {"a", "verylongword", "b"}},
        {"blanks in a row break once", "one  two", 4, {"one", "two"}},
        {"a framed path is never broken", "see " + framed + " now", 6, {"see", framed, "now"}},
        {"nothing in, one empty line out", "", 3, {""}},
    };
    // For example, "one two three four" at width 9: "one two" is 7 and fits, but adding " three"
    // would make 13, so the line breaks before "three".
    for (const auto& c : cases)
        EXPECT_EQ(vlm::controls::wrapMessageLine(c.line, c.width, byLetters), c.pieces) << c.name;
}

TEST(MessTest, QuestionFromWorkerRunsOnGuiThread) {
    vlm::test::KitLibrary lib("english");
    vlm::controls::GuiAsker asker;
    vlm::ScopedAsker scope(asker);
    std::atomic<bool> dialogOnGuiThread{false};
    // The timer runs on the GUI thread. Every 5 ms it looks for a modal CMess, records whether the
    // box lives on the GUI thread, and clicks No.
    QTimer clicker;
    clicker.setInterval(5);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (auto* m = qobject_cast<CMess*>(QApplication::activeModalWidget())) {
            dialogOnGuiThread = QThread::currentThread() == qApp->thread() && m->thread() == qApp->thread();
            buttonOf(*m, CMess::IdNo)->click();
        }
    });
    clicker.start();
    std::atomic<int> answer{0};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        // Type 4's No button answers 7, so 7 proves the worker received the click's answer.
        answer = lib.share->MessBox(vlm::message::kGivenText, "Go on?", "Question", 4, 0, 1);
        done = true;
    });
    // This waits up to 2000 × 5 ms, about ten seconds, while running the event loop so the box can
    // open and the timer can fire. Joining the worker first would block the GUI thread that must
    // show the box.
    for (int i = 0; i < 2000 && !done; ++i) QTest::qWait(5);
    worker.join();
    EXPECT_TRUE(dialogOnGuiThread.load());
    EXPECT_EQ(answer.load(), 7);
}
