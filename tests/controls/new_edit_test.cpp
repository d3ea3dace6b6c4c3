// The one-line input: typing through the keyboards of the typing languages,
// the length limit and its message, pasting lines, the caret keys in
// right-to-left text, the disabled look and its screenshot.
#include "app/core/message_numbers.h"
#include "app/core/share.h"
#include "controls/ui/new_edit.h"
#include "platform/asker.h"
#include "platform/key_layer.h"
#include "tests/controls/kit_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

using vlm::controls::NewEditLine;

namespace {

// Sends only a key press, synchronously, with no release. That is enough for the edit's key
// handling.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
}

struct TypingCase {
    const char* name;
    std::uint8_t language;
    std::uint16_t virtualKey;
    bool shift;
    // An empty expected string means the key types nothing.
    const char16_t* expected;  // empty: the key types nothing
};

}  // namespace

TEST(NewEdit, KeysTypeTheLettersOfTheTypingLanguage) {
    vlm::test::KitLibrary lib("arabic");
    // The same virtual key gives different letters per typing language. In Arabic, 'B' types two
    // letters, lam then alef. In Farsi, 'B' types zal. Letter keys give lower case in English
    // unless shift is held.
    const TypingCase cases[] = {
        {"arabic sheen", vlm::kLangArabic, 'A', false, u"\u0634"},
        {"arabic lam-alef gives two letters", vlm::kLangArabic, 'B', false, u"\u0644\u0627"},
        {"arabic waw with hamza", vlm::kLangArabic, 'C', false, u"\u0624"},
        {"arabic shifted alef with hamza", vlm::kLangArabic, 'H', true, u"\u0623"},
        {"farsi zal on the lam-alef key", vlm::kLangFarsi, 'B', false, u"\u0630"},
        {"farsi zain", vlm::kLangFarsi, 'C', false, u"\u0632"},
        {"farsi alef", vlm::kLangFarsi, 'H', false, u"\u0627"},
        {"english letter", vlm::kLangEnglish, 'H', false, u"h"},
        {"english shifted letter", vlm::kLangEnglish, 'H', true, u"H"},
        {"key below 32 types nothing", vlm::kLangArabic, 0x1B, false, u""},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The typing language is set on the shared services before each edit is made.
        lib.share->TypingLanguage = c.language;
        CNewEdit edit;
        edit.resize(200, 24);
        // The virtual key goes straight to the edit, bypassing Qt key events. The caret must then
        // stand after all the typed letters.
        edit.typeVirtualKey(c.virtualKey, c.shift);
        EXPECT_EQ(edit.wideText(), QString::fromUtf16(c.expected));
        EXPECT_EQ(edit.line().caret(), edit.line().length());
    }
}

TEST(NewEdit, KeyEventsTypeThroughTheKeyLayer) {
    vlm::test::KitLibrary lib("arabic");
    lib.share->TypingLanguage = vlm::kLangArabic;
    CNewEdit edit;
    edit.resize(200, 24);
    // A Qt key event for A and then B must give the same letters as the virtual keys 'A' and 'B'
    // in Arabic.
    press(&edit, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    press(&edit, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    EXPECT_EQ(edit.wideText(), QString::fromUtf16(u"\u0634\u0644\u0627"));
    std::string code;
    edit.GetText(code);
    // GetText gives the program's code, and converting it back must give the same wide text.
    EXPECT_EQ(edit.wideText(), lib.share->CodeToUnicode(code));
}

TEST(NewEdit, TheCharacterPastTheMaximumShowsTheMessageAndInsertsNothing) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    // One scripted answer is given for each of the three limit messages this test expects.
    vlm::ScriptedAsker asker({1, 1, 1});
    vlm::ScopedAsker scoped(asker);
    CNewEdit edit;
    edit.resize(200, 24);
    // The text is filled to the default maximum, so any further character is past the limit.
    edit.SetWideText(QString(NewEditLine::kDefaultMaxLength, QChar(u'x')));
    edit.typeVirtualKey(vlm::keys::kEnd, false);  // not a character key: nothing
    // The virtual End key is not a character and types nothing. The End key event moves the caret
    // to the end before 'H' is typed.
    press(&edit, Qt::Key_End);
    edit.typeVirtualKey('H', false);
    EXPECT_EQ(edit.line().length(), 1024);
    ASSERT_EQ(asker.asked().size(), 1u);
    EXPECT_EQ(asker.asked()[0].number, vlm::message::kGivenText);
    // The single limit message is a given-text message whose body names the limit, 1024.
    EXPECT_NE(asker.asked()[0].body.find("1024"), std::string::npos) << asker.asked()[0].body;

    // Shift+Enter's line-break mark and a paste meet the same limit.
    press(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::clipboard()->setText(QStringLiteral("y"));
    press(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.line().length(), 1024);
    // Shift+Enter and the paste each raise the message again, making three in all, and neither
    // changes the length.
    EXPECT_EQ(asker.asked().size(), 3u);

    // With a selection the typed character replaces it and fits; in
    // right-to-left text Right steps back from the end.
    press(&edit, Qt::Key_Right, Qt::ShiftModifier);
    // Shift+Right in right-to-left text selects the last character, so the selection starts at
    // 1023.
    EXPECT_EQ(edit.line().selectionStart(), 1023);
    edit.typeVirtualKey('H', false);
    // The typed character replaces the one selected character, so the length stays at the limit
    // without a message.
    EXPECT_EQ(edit.line().length(), 1024);
    EXPECT_TRUE(edit.wideText().contains(QChar(u'h')));
}

TEST(NewEdit, LineEditsOnTheModel) {
    struct Case {
        const char* name;
        QString start;
        int caret;
        std::function<void(NewEditLine&)> edit;
        QString text;
        int caretAfter;
    };
    // Two pasted lines, "first" and "second", each followed by a line break, become "first second
    // " with the breaks turned into blanks. That makes 13 characters, with the caret after them. A
    // NewEditLine starts right to left, so only the one case that sets rightToLeft to false steps
    // the other way.
    const Case cases[] = {
        {"two pasted lines become one", "", 0, [](NewEditLine& l) { l.paste("first\r\nsecond\n"); },
         "first second ", 13},
        {"paste at the caret", "ad", 1, [](NewEditLine& l) { l.paste("bc"); }, "abcd", 3},
        {"backspace takes a CR LF pair at once", "a\r\nb", 3, [](NewEditLine& l) { l.backspace(); }, "ab", 1},
        {"delete takes a CR LF pair at once", "a\r\nb", 1, [](NewEditLine& l) { l.deleteForward(); }, "ab", 1},
        {"backspace at the start does nothing", "ab", 0, [](NewEditLine& l) { l.backspace(); }, "ab", 0},
        {"delete at the end does nothing", "ab", 2, [](NewEditLine& l) { l.deleteForward(); }, "ab", 2},
        {"read-only refuses typing", "ab", 1,
         [](NewEditLine& l) {
             // With readOnly set, insert, backspace and paste all leave the text and caret as they
             // were.
             l.readOnly = true;
             l.insert("x");
             l.backspace();
             l.paste("y");
         },
         "ab", 1},
        {"right-to-left Left moves forward", "abc", 1, [](NewEditLine& l) { l.moveLeft(false, false); }, "abc", 2},
        {"right-to-left Right moves back", "abc", 1, [](NewEditLine& l) { l.moveRight(false, false); }, "abc", 0},
        {"left-to-right Left moves back", "abc", 1,
         [](NewEditLine& l) {
             l.rightToLeft = false;
             // In left-to-right text, Left moves back.
             l.moveLeft(false, false);
         },
         "abc", 0},
        {"control runs to the next blank", "ab cd", 0, [](NewEditLine& l) { l.moveLeft(false, true); }, "ab cd", 2},
        {"control runs back to the previous blank", "ab cd", 5, [](NewEditLine& l) { l.moveRight(false, true); },
         "ab cd", 3},
        {"a step passes a CR LF pair", "a\r\nb", 1, [](NewEditLine& l) { l.moveLeft(false, false); }, "a\r\nb", 3},
        {"home and end", "abc", 1, [](NewEditLine& l) { l.end(false); }, "abc", 3},
    };
    // Every case works on a bare line model, with no widget, shared services or language.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewEditLine line;
        line.setText(c.start);
        // Passing false places the caret without starting a selection.
        line.setCaret(c.caret, false);
        c.edit(line);
        EXPECT_EQ(line.text(), c.text);
        EXPECT_EQ(line.caret(), c.caretAfter);
        // None of these edits may leave a selection behind.
        EXPECT_FALSE(line.hasSelection());
    }
}

TEST(NewEdit, ShiftHomeAndEndSelectFromTheOldCaret) {
    NewEditLine line;
    line.setText("abcdef");
    line.setCaret(2, false);
    // Shift+End from caret 2 selects "cdef". Shift+Home then selects from the old caret 2 back to
    // 0, giving "ab".
    line.end(true);
    EXPECT_EQ(line.selectedText(), "cdef");
    line.home(true);
    EXPECT_EQ(line.selectedText(), "ab");
    // Home without shift drops the selection.
    line.home(false);
    EXPECT_FALSE(line.hasSelection());
}

TEST(NewEdit, EndScrollsTheStartOfLongRightToLeftTextOutAndHomeBringsItBack) {
    vlm::test::KitLibrary lib("arabic");
    CNewEdit edit;
    edit.resize(120, 24);
    // Twelve repeats of the phrase are far wider than the 120-pixel edit, so End must scroll the
    // start out of view.
    edit.SetWideText(QString::fromUtf16(u"\u0628\u0633\u0645 \u0627\u0644\u0644\u0647 ").repeated(12));
    press(&edit, Qt::Key_End);
    EXPECT_EQ(edit.line().caret(), edit.line().length());
    EXPECT_GT(edit.scrollOffset(), 0);
    press(&edit, Qt::Key_Home);
    EXPECT_EQ(edit.line().caret(), 0);
    EXPECT_EQ(edit.scrollOffset(), 0);
}

TEST(NewEdit, DisabledControlRefusesTypingAndPasteButCopies) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    CNewEdit edit;
    edit.resize(200, 24);
    edit.SetWideText(QStringLiteral("keep"));
    edit.setEnabled(false);
    // The disabled edit refuses both the typed key and the paste, yet copying its selected text
    // still fills the clipboard.
    edit.typeVirtualKey('H', false);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    edit.paste();
    EXPECT_EQ(edit.wideText(), "keep");
    edit.SelectAll();
    edit.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "keep");
    edit.setEnabled(true);
    // The whole text is still selected, so the character typed once the edit is enabled replaces
    // "keep".
    edit.typeVirtualKey('H', false);
    EXPECT_EQ(edit.wideText(), "h");
}

TEST(NewEdit, EnterAndEscapeReachTheParent) {
    vlm::test::KitLibrary lib("english");
    CNewEdit edit;
    int enters = 0, escapes = 0;
    QObject::connect(&edit, &CNewEdit::enterPressed, [&] { ++enters; });
    QObject::connect(&edit, &CNewEdit::escapePressed, [&] { ++escapes; });
    press(&edit, Qt::Key_Return);
    press(&edit, Qt::Key_Escape);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(escapes, 1);
    // Enter and Escape each emit their signal once and insert nothing into the text.
    EXPECT_TRUE(edit.wideText().isEmpty());
}

// The caret stands in the gap at the end of the typed word, clear of its
// last letter's ink, in right-to-left and in left-to-right text.
TEST(NewEdit, CaretAtTheEndStaysClearOfTheLastLetter) {
    vlm::test::KitLibrary lib("arabic");
    struct Case {
        const char16_t* text;
        bool rightToLeft;
    };
    for (const Case& c : {Case{u"\u0627\u0644\u0639\u0644\u0645", true}, Case{u"search", false}}) {
        SCOPED_TRACE(c.rightToLeft ? "right to left" : "left to right");
        // A parent window lets the edit become active and take keyboard focus, so that the caret
        // is drawn.
        QWidget window;
        window.resize(300, 60);
        CNewEdit edit(&window);
        edit.setGeometry(10, 10, 260, 30);
        edit.SetRightToLeft(c.rightToLeft);
        edit.SetWideText(QString::fromUtf16(c.text));
        press(&edit, Qt::Key_End);
        window.show();
        QApplication::setActiveWindow(&window);
        edit.clearFocus();
        // The images are grabbed without and then with focus. The only difference between them is
        // the caret.
        const QImage plain = edit.grab().toImage();
        edit.setFocus();
        if (!edit.hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
        const QImage withCaret = edit.grab().toImage();
        int caretX = -1;
        // Columns and rows within 2 pixels of the edge are skipped. The first column, from the
        // left, where the two images differ is taken as the caret's x.
        for (int x = 2; x < plain.width() - 2 && caretX < 0; ++x)
            for (int y = 2; y < plain.height() - 2; ++y)
                if (plain.pixel(x, y) != withCaret.pixel(x, y)) {
                    caretX = x;
                    break;
                }
        ASSERT_GE(caretX, 0) << "the caret is drawn";
        // In the unfocused image every pixel of the caret's column must be light, with a gray of
        // at least 200, so no letter's ink lies where the caret stands.
        for (int y = 2; y < plain.height() - 2; ++y)
            EXPECT_GE(qGray(plain.pixel(caretX, y)), 200) << "ink under the caret at y " << y;
    }
}
