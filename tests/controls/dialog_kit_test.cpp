/*
 * Tests the dialog kit's keyboard handling, dialog openings, saved window layouts and property
 * sheets. Most tests build a CDialogNw subclass, call ensureInitialised and then BuildMnemonics,
 * and then either pass a key release straight to PreTranslateMessage through keyUp or, once the
 * dialog is the active window, send real keys with QTest. The layout record tests load a byte tail
 * into the library's records, construct windows that take saved placements or splitter positions
 * in construction order, and inspect what leaveRecords collects. The sheet tests read the stub
 * frame's message log and its okAnswer, which decides whether a modal OK ends the sheet.
 */
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/help_context.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tree_box.h"
#include "controls/ui/proppnew.h"
#include "tests/controls/kit_fixture.h"
#include "platform/le_bytes.h"
#include "tests/support/stub_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <optional>
#include <utility>

namespace {

// A dialog with three buttons whose captions carry '&' letters (program code).
class DemoDialog : public CDialogNw {
public:
    // Three image buttons with ids 1000 to 1002 and a plain QLineEdit, placed in a fixed column;
    // resizable is passed on to CDialogNw and the placement test sets it.
    DemoDialog(bool resizable = false) : CDialogNw(1300, nullptr, resizable) {
        for (int i = 0; i < 3; ++i) buttons[i] = new CImageButtonWithStyle(this, 1000 + i);
        edit = new QLineEdit(this);
        buttons[0]->setGeometry(10, 10, 80, 24);
        buttons[1]->setGeometry(10, 40, 80, 24);
        buttons[2]->setGeometry(10, 70, 80, 24);
        edit->setGeometry(10, 100, 80, 24);
    }
    // The captions are set after construction, so BuildMnemonics must run after this to see their
    // '&' letters.
    void setCaptions(const std::string& a, const std::string& b, const std::string& c) {
        buttons[0]->SetText(a);
        buttons[1]->SetText(b);
        buttons[2]->SetText(c);
    }
    CImageButtonWithStyle* buttons[3];
    QLineEdit* edit;
};

// Builds a key release carrying no text and hands it to the given PreTranslateMessage wrapper,
// returning whether the dialog consumed it.
bool keyUp(QWidget* target, bool (*pre)(QWidget*, QKeyEvent*), int key, Qt::KeyboardModifiers mods) {
    QKeyEvent e(QEvent::KeyRelease, key, mods);
    return pre(target, &e);
}

// The widget must really be of the type it is cast to; each test passes the matching wrapper.
bool dialogKey(QWidget* w, QKeyEvent* e) { return static_cast<CDialogNw*>(w)->PreTranslateMessage(e); }
bool sheetKey(QWidget* w, QKeyEvent* e) { return static_cast<CAllControlsSheet*>(w)->PreTranslateMessage(e); }

}  // namespace

TEST(DialogNwTest, MnemonicsClickInEachTypingLanguage) {
    vlm::test::KitLibrary lib("arabic");
    // Arabic letters of the keys J (teh) and H (alef), and a Latin F.
    DemoDialog d;
    // The letter after each '&' is the mnemonic: F, the second byte of the second caption, and the
    // byte before 'x' in the third.
    d.setCaptions("&File", "\xCA&\xCA", "&\xC7x");
    d.ensureInitialised();
    d.BuildMnemonics();
    // letters() holds one byte per button, in button order.
    EXPECT_EQ(d.mnemonics().letters(), std::string("F\xCA\xC7"));
    QSignalSpy file(d.buttons[0], &QPushButton::clicked), teh(d.buttons[1], &QPushButton::clicked),
        alef(d.buttons[2], &QPushButton::clicked);

    struct Case {
        std::uint8_t typing;
        int key;
        Qt::KeyboardModifiers mods;
        int fileClicks, tehClicks, alefClicks;
        bool consumed;
    };
    // Each row sets the typing language, the key and modifiers, the expected clicks on the three
    // buttons, and whether the key is consumed.
    const Case cases[] = {
        {vlm::kLangEnglish, Qt::Key_F, Qt::NoModifier, 1, 0, 0, true},      // either case in English
        {vlm::kLangEnglish, Qt::Key_F, Qt::ShiftModifier, 1, 0, 0, true},
        {vlm::kLangArabic, Qt::Key_J, Qt::NoModifier, 0, 1, 0, true},       // the mapped byte
        {vlm::kLangFarsi, Qt::Key_H, Qt::NoModifier, 0, 0, 1, true},
        {vlm::kLangArabic, Qt::Key_F, Qt::NoModifier, 0, 0, 0, false},      // F types beh: no match
        {vlm::kLangFarsi, Qt::Key_J, Qt::AltModifier, 0, 1, 0, true},       // Alt with the Farsi keyboard
        {vlm::kLangEnglish, Qt::Key_F, Qt::ControlModifier, 0, 0, 0, false},// Ctrl never clicks
        {vlm::kLangEnglish, Qt::Key_Return, Qt::NoModifier, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The typing language decides which letter a key code stands for, so Key_J matches in the
        // Arabic and Farsi rows but Key_F does not in Arabic.
        lib.share->TypingLanguage = c.typing;
        // The spies are cleared for each row, so the counts belong to that key alone.
        file.clear();
        teh.clear();
        alef.clear();
        EXPECT_EQ(keyUp(&d, dialogKey, c.key, c.mods), c.consumed) << c.key << " lang " << int(c.typing);
        EXPECT_EQ(file.count(), c.fileClicks) << c.key;
        EXPECT_EQ(teh.count(), c.tehClicks) << c.key;
        EXPECT_EQ(alef.count(), c.alefClicks) << c.key;
    }
}

TEST(DialogNwTest, SameLetterClicksFirstAndDisabledBeeps) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    DemoDialog d;
    d.setCaptions("&Open", "&Other", "&Last");
    d.ensureInitialised();
    d.BuildMnemonics();
    // Two buttons share O; the first in button order is the one that gets clicked.
    EXPECT_EQ(d.mnemonics().letters(), "OOL");
    QSignalSpy first(d.buttons[0], &QPushButton::clicked), second(d.buttons[1], &QPushButton::clicked);
    EXPECT_TRUE(keyUp(&d, dialogKey, Qt::Key_O, Qt::NoModifier));
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 0);
    // Once the first O button is disabled, the letter is not consumed and is not passed on to the
    // second O button.
    d.buttons[0]->setEnabled(false);
    EXPECT_FALSE(keyUp(&d, dialogKey, Qt::Key_O, Qt::NoModifier));  // beeps, clicks nothing
    EXPECT_EQ(second.count(), 0);
}

// A control out of sight, hidden itself or inside a hidden part of its
// window, runs by its letter no more than a disabled one: neither the plain
// letter nor Alt with it clicks it.
TEST(DialogNwTest, AHiddenControlsLetterClicksNothing) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    struct Case {
        const char* name;
        bool hideButton, hideContainer;
        Qt::KeyboardModifiers mods;
        int clicks;
    };
    const Case cases[] = {
        {"shown, plain letter", false, false, Qt::NoModifier, 1},
        {"shown, Alt", false, false, Qt::AltModifier, 1},
        {"hidden, plain letter", true, false, Qt::NoModifier, 0},
        {"hidden, Alt", true, false, Qt::AltModifier, 0},
        {"in a hidden part, plain letter", false, true, Qt::NoModifier, 0},
        {"in a hidden part, Alt", false, true, Qt::AltModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a new dialog because visibility is changed after show and must not
        // carry over.
        DemoDialog d;
        d.setCaptions("&Keep", "&Last", "&Next");
        auto* part = new QWidget(&d);
        part->setGeometry(100, 10, 120, 40);
        auto* browse = new CImageButtonWithStyle(part, 1010);
        browse->setGeometry(0, 0, 100, 24);
        // The mnemonic is a lower-case o inside parentheses; in English, Key_O matches it.
        browse->SetText("Select Path (&o)");
        d.ensureInitialised();
        d.BuildMnemonics();
        d.show();
        // Hiding after show leaves the control built and its letter registered, but out of sight.
        browse->setVisible(!c.hideButton);
        part->setVisible(!c.hideContainer);
        // The focus is put on a button so that the letter is not typed into an edit.
        d.buttons[0]->setFocus();
        QSignalSpy clicked(browse, &QPushButton::clicked);
        keyUp(&d, dialogKey, Qt::Key_O, c.mods);
        EXPECT_EQ(clicked.count(), c.clicks);
    }
}

TEST(DialogNwTest, LettersReachAnEditWithTheFocus) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    DemoDialog d;
    d.setCaptions("&Open", "&Keep", "&Last");
    auto* newEdit = new CNewEdit(&d);
    newEdit->setGeometry(100, 10, 120, 24);
    d.ensureInitialised();
    d.BuildMnemonics();
    d.show();
    // The dialog must be the active window for QApplication::focusWidget to report the edit.
    QApplication::setActiveWindow(&d);
    QSignalSpy open(d.buttons[0], &QPushButton::clicked);
    for (QWidget* edit : {static_cast<QWidget*>(d.edit), static_cast<QWidget*>(newEdit)}) {
        edit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        // The same key goes first to the plain line edit and then to the kit's edit; neither click
        // may press Open.
        QTest::keyClick(edit, Qt::Key_O);
        EXPECT_EQ(open.count(), 0) << edit->metaObject()->className();
    }
    // Each edit received exactly one 'o'.
    EXPECT_EQ(d.edit->text(), QStringLiteral("o"));
    EXPECT_EQ(newEdit->wideText(), QStringLiteral("o"));
}

// A letter typed with the focus on one of the kit's controls is the
// control's: no mnemonic is clicked, and only the header swallows the
// character itself.
TEST(DialogNwTest, KitControlsTakeLettersAndClickNothing) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    DemoDialog d;
    d.setCaptions("&Open", "&Keep", "&Last");
    struct Case {
        QWidget* control;
        bool charSwallowed;
    };
    // The controls are parented to the dialog before ensureInitialised and BuildMnemonics run;
    // only the header is expected to swallow the press.
    const Case cases[] = {
        {new CNewEdit(&d), false},
        {new CListCtrlEx(&d), false},
        {new CTreeBox(&d), false},
        {new CSimpview(&d), false},
        {new CListCtrlHd(&d), true},
    };
    d.ensureInitialised();
    d.BuildMnemonics();
    d.show();
    QApplication::setActiveWindow(&d);
    QSignalSpy open(d.buttons[0], &QPushButton::clicked);
    for (const Case& c : cases) {
        // StrongFocus lets setFocus land on controls that might not take focus otherwise.
        c.control->setFocusPolicy(Qt::StrongFocus);
        c.control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.control);
        // The press carries the text "o"; the release is the event mnemonics act on, and it must
        // not be consumed for any control.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
        const char* name = c.control->metaObject()->className();
        EXPECT_EQ(d.PreTranslateMessage(&press), c.charSwallowed) << name;
        EXPECT_FALSE(d.PreTranslateMessage(&release)) << name;
        EXPECT_EQ(open.count(), 0) << name;
    }
}

// Keys typed the moment a dialog opens can reach it before the window system
// has made it the active window. A letter then goes to the dialog's edit as
// it would a moment later, instead of clicking the button it is a mnemonic of
// (typing a search word could start the search).
TEST(DialogNwTest, LettersTypedBeforeTheDialogIsActiveGoToItsEdit) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    DemoDialog d;
    d.setCaptions("&Open", "&Keep", "&Last");
    auto* edit = new CNewEdit(&d);
    edit->setFocusPolicy(Qt::StrongFocus);
    d.ensureInitialised();
    d.BuildMnemonics();
    d.show();
    QWidget elsewhere;
    elsewhere.show();
    // Making another window active leaves the edit as the dialog's focus widget but not the
    // application's.
    QApplication::setActiveWindow(&elsewhere);
    edit->setFocus();
    ASSERT_EQ(d.focusWidget(), edit);
    ASSERT_NE(QApplication::focusWidget(), edit) << "the dialog is not active yet";
    QSignalSpy open(d.buttons[0], &QPushButton::clicked), keep(d.buttons[1], &QPushButton::clicked);
    // Both 'o' and 'k' are mnemonics here (Open, Keep), so one typed word covers two buttons.
    QTest::keyClicks(edit, "ok");
    EXPECT_EQ(open.count() + keep.count(), 0);
    std::string typed;
    edit->GetText(typed);
    EXPECT_EQ(typed, "ok");
}

// Enter and Esc with the focus on a list or a tree end the dialog as OK and
// Cancel, with or without a default button.
TEST(DialogNwTest, EnterAndEscInAListAreOkAndCancel) {
    vlm::test::KitLibrary lib("english");
    struct Case {
        const char* name;
        bool tree;
        int key;
        bool okDefault;
        int okClicks;
        QDialog::DialogCode result;
    };
    const Case cases[] = {
        {"Enter in a list", false, Qt::Key_Return, false, 1, QDialog::Accepted},
        {"keypad Enter in a tree", true, Qt::Key_Enter, false, 1, QDialog::Accepted},
        {"Enter with a default OK", false, Qt::Key_Return, true, 1, QDialog::Accepted},
        {"Esc in a list", false, Qt::Key_Escape, false, 0, QDialog::Rejected},
        {"Esc in a tree", true, Qt::Key_Escape, false, 0, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain CDialogNw with an OK of id 1 wired to accept, and either a list or a tree
        // holding the focus.
        CDialogNw d(1300, nullptr, false);
        d.resize(300, 200);
        auto* ok = new CImageButtonWithStyle(&d, 1);
        ok->setGeometry(10, 160, 80, 24);
        ok->setDefault(c.okDefault);
        QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        // A CTreeBox is stored through a CListCtrlEx pointer, so the tree cases run the same code
        // path.
        CListCtrlEx* list = c.tree ? new CTreeBox(&d) : new CListCtrlEx(&d);
        list->setGeometry(10, 10, 280, 140);
        QSignalSpy clicks(ok, &QPushButton::clicked);
        d.show();
        QApplication::setActiveWindow(&d);
        list->setFocus();
        // A result of -1 matches neither Accepted nor Rejected, so the check proves the key set
        // the result.
        d.setResult(-1);
        // Keypad Enter is sent with KeypadModifier, the way a real keypad reports it.
        QTest::keyClick(list, static_cast<Qt::Key>(c.key), c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(clicks.count(), c.okClicks);
        EXPECT_EQ(d.result(), c.result);
        EXPECT_FALSE(d.isVisible());
    }
}

// Enter presses only the button the user aims at: the focused one, else the
// dialog's OK; a window without OK presses none, never its first button.
TEST(DialogNwTest, EnterPressesNoButtonTheUserDidNotAimAt) {
    vlm::test::KitLibrary lib("english");
    enum class Focus { List, Other };
    struct Case {
        const char* name;
        bool withOk;
        Focus focus;
        int otherClicks, okClicks;
    };
    const Case cases[] = {
        {"Enter in a list, OK after another button", true, Focus::List, 0, 1},
        {"Enter in a list, no OK", false, Focus::List, 0, 0},
        {"Enter on the focused button", true, Focus::Other, 1, 0},
        {"Enter on the focused button, no OK", false, Focus::Other, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogNw d(1300, nullptr, false);
        d.resize(300, 200);
        // The other button is created before OK, so "first button" and "OK" are different buttons.
        auto* other = new CImageButtonWithStyle(&d, 1902);
        other->setGeometry(10, 160, 80, 24);
        CImageButtonWithStyle* ok = c.withOk ? new CImageButtonWithStyle(&d, 1) : nullptr;
        if (ok) ok->setGeometry(100, 160, 80, 24);
        auto* list = new CListCtrlEx(&d);
        list->setGeometry(10, 10, 280, 140);
        QSignalSpy otherClicks(other, &QPushButton::clicked);
        // OK may not exist, so its spy is built only when it does and counts as 0 otherwise.
        std::optional<QSignalSpy> okClicks;
        if (ok) okClicks.emplace(ok, &QPushButton::clicked);
        d.show();
        QApplication::setActiveWindow(&d);
        QWidget* target = c.focus == Focus::List ? static_cast<QWidget*>(list) : other;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(otherClicks.count(), c.otherClicks);
        EXPECT_EQ(okClicks ? okClicks->count() : 0, c.okClicks);
    }
}

TEST(DialogNwTest, CaptionsAndContextHelp) {
    vlm::test::KitLibrary lib("farsi");
    DemoDialog d;
    d.m_nCaptionNumber = 10;
    d.ensureInitialised();
    // Before show the title is the English caption of caption 10; after show it is the Farsi one.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Ratio of search"));  // the English caption first
    d.show();
    EXPECT_EQ(d.windowTitle(), lib.share->CodeToUnicode(lib.share->Caption(10)));
    EXPECT_NE(d.windowTitle(), QStringLiteral("Ratio of search"));

    vlm::test::stubFrame().clear();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 is consumed and sends one context help message to the frame, recording the dialog's id
    // 1300 and control id 0.
    EXPECT_TRUE(d.PreTranslateMessage(&f1));
    EXPECT_EQ(vlm::test::stubFrame().messages(), std::vector<int>{vlm::command::kContextHelp});
    EXPECT_EQ(g_nHelpWindowId.load(), 1300);
    EXPECT_EQ(g_nHelpControlId.load(), 0);

    vlm::test::stubFrame().clear();
    // A right click sends nothing, and the recorded help window id stays 1300.
    QTest::mouseClick(&d, Qt::RightButton, {}, QPoint(200, 200));
    EXPECT_TRUE(vlm::test::stubFrame().messages().empty());  // a right click shows nothing by itself
    EXPECT_EQ(g_nHelpWindowId.load(), 1300);
}

namespace {

// Counts its openings; a laid-out edit whose text it sets at each one.
class OpeningsDialog : public CDialogNw {
public:
    // A label above a fixed-size edit in a column, so the edit's place comes from the layout.
    OpeningsDialog() : CDialogNw(1300, nullptr, false) {
        auto* column = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("label"), this);
        column->addWidget(label);
        edit = new CNewEdit(this);
        edit->setFixedSize(200, 24);
        column->addWidget(edit);
    }
    // The base OnInitDialog runs first; then the opening count goes up and the edit shows "opening
    // N".
    void OnInitDialog() override {
        CDialogNw::OnInitDialog();
        ++openings;
        // The text is set with a rectangle at (0, 0); the test checks that this does not move the
        // edit from its layout place.
        edit->SetText(QRect(0, 0, 200, 24), "opening " + std::to_string(openings));
    }
    int openings = 0;
    QLabel* label;
    CNewEdit* edit;
};

}  // namespace

// A modal run makes the window anew: its opening steps run at each run (once,
// also when the caller ran them first to fill the controls); a modeless
// window keeps what its one opening set. Setting the text again never moves
// a laid-out control out of its place.
TEST(DialogNwTest, OpeningStepsRunAtEveryModalRunAndTextKeepsTheLayoutPlace) {
    vlm::test::KitLibrary lib("english");
    OpeningsDialog d;
    std::vector<QRect> places;
    std::vector<std::string> texts;
    // A zero timer runs once exec's event loop has started; it records the edit's place and text,
    // then rejects to end the run.
    const auto runOnce = [&] {
        QTimer::singleShot(0, &d, [&] {
            QApplication::processEvents();
            places.push_back(d.edit->geometry());
            std::string t;
            d.edit->GetText(t);
            texts.push_back(t);
            d.reject();
        });
        d.exec();
    };
    runOnce();
    runOnce();
    // Running the opening steps before the run counts as opening 3, and the exec that follows must
    // not run them again.
    d.ensureInitialised();  // the caller fills the controls before the run
    EXPECT_EQ(d.openings, 3);
    runOnce();
    EXPECT_EQ(d.openings, 3) << "the run does not repeat what the caller ran";
    // The third run's text is still "opening 3", proving exec skipped a fourth opening.
    EXPECT_EQ(texts, (std::vector<std::string>{"opening 1", "opening 2", "opening 3"}));
    ASSERT_EQ(places.size(), 3u);
    for (const QRect& r : places) {
        EXPECT_EQ(r, places[0]);
        EXPECT_GT(r.top(), d.label->geometry().top()) << "below its label";
    }

    // A modeless dialog shown and hidden twice runs its opening steps only once.
    OpeningsDialog modeless;
    for (int i = 0; i < 2; ++i) {
        modeless.show();
        QApplication::processEvents();
        modeless.hide();
    }
    EXPECT_EQ(modeless.openings, 1);
}

TEST(LayoutRecordsTest, PlacementsRoundTripInConstructionOrder) {
    vlm::test::KitLibrary lib("english");
    std::string saved;
    vlm::controls::PlacementRecord a, b;
    // Record a: width 410 - 10 = 400 and height 320 - 20 = 300, which RestoreWindowState turns
    // into QRect(10, 20, 400, 300); record b is maximized.
    a.left = 10; a.top = 20; a.right = 410; a.bottom = 320;
    b.left = 50; b.top = 60; b.right = 650; b.bottom = 560; b.showCmd = vlm::controls::PlacementRecord::kShowMaximized;
    a.append(saved);
    b.append(saved);
    lib.records.load(saved);
    {
        // Each window takes the next saved record in construction order: first gets a, second gets
        // b.
        DemoDialog first(true), second(true);
        EXPECT_EQ(first.placement(), a);
        EXPECT_EQ(second.placement(), b);
        first.ensureInitialised();
        first.RestoreWindowState();
        EXPECT_EQ(first.geometry(), QRect(10, 20, 400, 300));
    }
    // Destroyed in reverse order, the records still follow the construction
    // order, which is the order the next start hands them out in.
    lib.records.leaveRecords();
    // Two records of 44 bytes each give 88; b is parsed at offset 44.
    ASSERT_EQ(lib.records.collected().size(), 88u);
    EXPECT_EQ(vlm::controls::PlacementRecord::parse(lib.records.collected(), 0), a);
    EXPECT_EQ(vlm::controls::PlacementRecord::parse(lib.records.collected(), 44), b);
}

TEST(LayoutRecordsTest, ShortOrDamagedTailNeverMisplaces) {
    struct Case {
        const char* name;
        std::string tail;
        int placed;  // windows that get a saved record
    };
    vlm::controls::PlacementRecord good;
    good.left = 1; good.top = 2; good.right = 300; good.bottom = 200;
    std::string one;
    good.append(one);
    std::string damaged = one;
    // Damaging the first byte makes the first record unreadable even though a good one follows.
    damaged[0] = 7;  // not a 44-byte record
    const Case cases[] = {
        {"missing", "", 0},
        {"short", one.substr(0, 30), 0},
        {"one of two", one, 1},
        {"one and a half", one + one.substr(0, 20), 1},
        {"damaged first", damaged + one, 0},
    };
    for (const auto& c : cases) {
        vlm::controls::MemoryLayoutRecords records;
        records.load(c.tail);
        int placed = 0;
        // Three requests ask for more than any tail holds, so every case runs past its end.
        for (int i = 0; i < 3; ++i)
            if (records.takePlacement()) ++placed;
        // Reading stops at the first short or damaged record: one and a half records give 1, and a
        // damaged first record gives 0 despite the good one after it.
        EXPECT_EQ(placed, c.placed) << c.name;
        EXPECT_FALSE(records.takeSplitter()) << c.name << ": nothing after the tail ran short";
    }
}

namespace {

class SplitterPage : public CProppnew {
public:
    // The page id is 1400 plus the caption; the two extra flags give this page the saved splitter
    // positions the next test checks.
    SplitterPage(int caption) : CProppnew(1400 + caption, 0, true, true) { m_nCaptionNumber = caption; }
};

}  // namespace

TEST(LayoutRecordsTest, PagesReadAndWriteTwoSplittersFirst1983) {
    vlm::test::KitLibrary lib("english");
    std::string saved;
    // Two little-endian u32 values, one per splitter of a single page.
    vlm::appendU32(saved, 120);
    vlm::appendU32(saved, 340);
    lib.records.load(saved);
    {
        SplitterPage page(90);
        EXPECT_EQ(page.m_nSavedSplitter1983, 120);
        EXPECT_EQ(page.m_nSavedSplitter1984, 340);
        // The second page finds the tail used up and gets -1 for both splitters.
        SplitterPage unsaved(91);
        EXPECT_EQ(unsaved.m_nSavedSplitter1983, -1);
        EXPECT_EQ(unsaved.m_nSavedSplitter1984, -1);
        // leaveRecords runs while both pages exist; what they write is collected when they are
        // destroyed at the end of the scope.
        lib.records.leaveRecords();
    }
    const std::string& out = lib.records.collected();
    // Two pages times two u32 values gives 16 bytes.
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(vlm::LeReader(out, 0).u32(), 120u);  // never shown: the positions it was given
    EXPECT_EQ(vlm::LeReader(out, 4).u32(), 340u);
    // The unsaved page's -1 is written as the u32 0xFFFFFFFF.
    EXPECT_EQ(vlm::LeReader(out, 8).u32(), 0xFFFFFFFFu);
    EXPECT_EQ(vlm::LeReader(out, 12).u32(), 0xFFFFFFFFu);
}

TEST(SheetTest, ButtonsAndActivationReachTheFrameInOrder) {
    vlm::test::KitLibrary lib("english");
    vlm::test::StubFrame& frame = vlm::test::stubFrame();
    // The handle is kept so each logged message can be matched to this sheet after it is
    // destroyed.
    std::uintptr_t handle = 0;
    {
        CAllControlsSheet sheet({}, false, nullptr, 0);
        handle = sheet.handle();
        sheet.m_nCaptionNumber = 10;
        sheet.m_bModeless = true;
        sheet.AddPage(new SplitterPage(94));
        sheet.AddPage(new SplitterPage(95));
        sheet.ensureInitialised();
        sheet.show();
        sheet.setActivePage(1);
        // The log is cleared after show and the page switch, so only the button and close messages
        // are left.
        frame.clear();
        sheet.OnButtonApply();
        sheet.OnButtonOk();
        EXPECT_TRUE(sheet.isVisible()) << "OK never ends a modeless sheet";
        sheet.OnButtonCancel();
        EXPECT_FALSE(sheet.isVisible()) << "Cancel hides a modeless sheet";
        sheet.show();
        sheet.close();
        EXPECT_FALSE(sheet.isVisible());
    }
    std::vector<vlm::test::FrameLogEntry> log;
    for (const auto& e : frame.log())  // activation comes and goes with the platform's focus
        if (e.message != vlm::controls::UM_ACTIVE_BOOK_CHANGED && e.message != vlm::controls::UM_SHEET_DEACTIVATED)
            log.push_back(e);
    ASSERT_EQ(log.size(), 4u);
    using namespace vlm::controls;
    EXPECT_EQ(log[0].message, UM_SHEET_APPLY);
    EXPECT_EQ(log[1].message, UM_SHEET_OK);
    EXPECT_EQ(log[2].message, UM_SHEET_CANCEL);
    EXPECT_EQ(log[3].message, UM_SHEET_CLOSED);  // the close box hides without a message
    // Apply, OK and Cancel carry the active page index, 1 after setActivePage(1).
    for (int i = 0; i < 3; ++i) EXPECT_EQ(log[static_cast<std::size_t>(i)].value, 1) << "active page index";
    for (const auto& e : log) EXPECT_EQ(e.sender, handle);
}

TEST(SheetTest, ModalOkEndsOnlyWhenTheFrameAgrees) {
    vlm::test::KitLibrary lib("english");
    for (long long answer : {0LL, 1LL}) {
        // The frame's answer decides OK: 0 keeps the sheet open with result 0, and 1 accepts and
        // hides it.
        vlm::test::stubFrame().okAnswer = answer;
        CAllControlsSheet sheet({}, false, nullptr, 0);
        sheet.AddPage(new SplitterPage(94));
        sheet.ensureInitialised();
        sheet.show();
        sheet.OnButtonOk();
        EXPECT_EQ(sheet.isVisible(), answer == 0);
        EXPECT_EQ(sheet.result(), answer ? QDialog::Accepted : 0);
    }
    // The default answer of 1 is put back so later tests are not affected.
    vlm::test::stubFrame().okAnswer = 1;
}

TEST(SheetTest, ButtonLettersFollowTheInterfaceAndTypingLanguage) {
    struct Case {
        const char* language;
        std::uint8_t typing;
        int key;
        int clickedButton;  // 0 none
    };
    const Case cases[] = {
        {"farsi", vlm::kLangFarsi, Qt::Key_J, CAllControlsSheet::IdOk},
        {"farsi", vlm::kLangArabic, Qt::Key_H, CAllControlsSheet::IdCancel},
        {"farsi", vlm::kLangEnglish, Qt::Key_J, 0},  // j or J: none of the letters
        {"english", vlm::kLangEnglish, Qt::Key_C, CAllControlsSheet::IdCancel},
        {"arabic", vlm::kLangArabic, Qt::Key_G, CAllControlsSheet::IdCancel},  // lam
        {"arabic", vlm::kLangArabic, Qt::Key_Apostrophe, CAllControlsSheet::IdApply},  // tah
    };
    for (const auto& c : cases) {
        vlm::test::KitLibrary lib(c.language);
        lib.share->TypingLanguage = c.typing;
        CAllControlsSheet sheet({}, false, nullptr, 0);
        sheet.m_bModeless = true;
        sheet.AddPage(new SplitterPage(94));
        sheet.ensureInitialised();
        sheet.show();
        std::map<int, int> clicks;
        // Each of the four button ids asked of the sheet counts its clicks in the map.
        for (int id : {1, 2, 9, 12321})
            QObject::connect(sheet.button(id), &QPushButton::clicked, [&clicks, id] { ++clicks[id]; });
        // Alt with the key is consumed in every case, even the one that clicks nothing.
        EXPECT_TRUE(keyUp(&sheet, sheetKey, c.key, Qt::AltModifier)) << c.language;
        int clicked = 0;
        // The clicked id is the last id in map order that got any click, and 0 when none did.
        for (auto [id, n] : clicks)
            if (n) clicked = id;
        EXPECT_EQ(clicked, c.clickedButton) << c.language << " typing " << int(c.typing);
    }
}

namespace {

// A dialog whose only row is the standard button row.
class ButtonRowDialog : public CDialogNw {
public:
    using CDialogNw::DialogButtons;
    using CDialogNw::HelpButton;
    using CDialogNw::OkLook;
    ButtonRowDialog(HelpButton help, std::optional<OkLook> ok) : CDialogNw(1300, nullptr, false) {
        auto* column = new QVBoxLayout(this);
        // With no OkLook the row uses the default OK; otherwise OK takes the given UI string and
        // image.
        buttons = ok ? AddDialogButtons(column, help, {}, *ok) : AddDialogButtons(column, help);
    }
    DialogButtons buttons;
};

}  // namespace

// The row's captions are the interface's UI strings 0, 1 and 2 (OK's own
// when the dialog gives one), with their images, and they are shown again at
// every opening over whatever was set in between.
TEST(DialogNwTest, ButtonRowCaptionsComeFromTheInterfaceTextsAtEveryOpening) {
    struct Case {
        const char* language;
        ButtonRowDialog::HelpButton help;
        // When present, the pair is OK's UI string and image index; without it OK uses UI string 0
        // and image 0.
        std::optional<std::pair<int, int>> ok;  // UI string, image
    };
    const Case cases[] = {
        {"english", ButtonRowDialog::HelpButton::Last, std::nullopt},
        {"arabic", ButtonRowDialog::HelpButton::Middle, std::pair{vlm::ui_string::kClose, 0}},
        {"farsi", ButtonRowDialog::HelpButton::Last, std::pair{vlm::ui_string::kAddToSearch, 25}},
        {"arabic", ButtonRowDialog::HelpButton::None, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.ok ? " own OK" : ""));
        vlm::test::KitLibrary lib(c.language);
        // The dialog is built in place inside an optional because the two constructor forms differ
        // per case.
        std::optional<ButtonRowDialog> d;
        if (c.ok) d.emplace(c.help, ButtonRowDialog::OkLook{c.ok->first, c.ok->second});
        else d.emplace(c.help, std::nullopt);
        const int okText = c.ok ? c.ok->first : 0, okImage = c.ok ? c.ok->second : 0;
        // Before each of two openings OK's caption and Cancel's image are changed, and
        // OnInitDialog must restore both.
        for (int opening = 0; opening < 2; ++opening) {
            d->buttons.ok->SetText("changed");
            d->buttons.cancel->setImageIndex(-1);
            d->OnInitDialog();
            EXPECT_EQ(d->buttons.ok->caption(), lib.share->UiString(okText));
            EXPECT_EQ(d->buttons.ok->imageIndex(), okImage);
            EXPECT_EQ(d->buttons.cancel->caption(), lib.share->UiString(vlm::ui_string::kCancel));
            // Cancel always shows the Cancel UI string with image 1.
            EXPECT_EQ(d->buttons.cancel->imageIndex(), 1);
            // A help button exists unless the case asks for HelpButton::None.
            EXPECT_EQ(d->buttons.help != nullptr, c.help != ButtonRowDialog::HelpButton::None);
            if (d->buttons.help) {
                EXPECT_EQ(d->buttons.help->caption(), lib.share->UiString(vlm::ui_string::kHelp));
            }
        }
    }
}
