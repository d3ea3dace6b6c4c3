/*
 * Drives the kit's owner-drawn controls under Qt with gtest: image buttons, the colour combo box,
 * the custom static, the colour menu, the progress and message boxes, the control sheet and the
 * dialog base. Each test first builds a KitLibrary for an interface language, so the controls read
 * their settings, records and message file from it. Key clicks go through QTest, and short qWait
 * pauses run the event loop so queued updates, layout and painting finish before the checks.
 * SystemMessages collects reported system messages through a hook. CountingPage logs the splitter
 * offsets the sheet applies, and the stub frame logs what the sheet sends or posts to its owner.
 */
#include "app/core/message_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/frame_link.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/color_menu.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/dialog_nw.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/mess.h"
#include "controls/ui/prog.h"
#include "controls/ui/proppnew.h"
#include "platform/system_message.h"
#include "tests/controls/kit_fixture.h"
#include "platform/le_bytes.h"
#include "tests/support/screenshot.h"
#include "tests/support/stub_frame.h"
#include "tests/support/test_kit_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStyleOptionMenuItem>
#include <QTest>

#include <filesystem>
#include <thread>

namespace {

// Keeps each system message text reported while an instance lives; create it before the code under
// test, since only later reports reach the hook.
class SystemMessages {
public:
    SystemMessages() {
        // The first argument of the hook is ignored; only the texts are kept, in the order they
        // arrive.
        vlm::setSystemMessageHook([this](const std::string&, const std::string& t) { texts.push_back(t); });
    }
    // Puts an empty hook back, so messages reported after the instance is gone are not written
    // into a destroyed vector.
    ~SystemMessages() { vlm::setSystemMessageHook({}); }
    std::vector<std::string> texts;
};

}  // namespace

TEST(ImageButtonTest, ArrowKeysMoveTheFocusLikeTab) {
    vlm::test::KitLibrary lib("english");
    CDialogNw d(1300, nullptr, false);
    CImageButtonWithStyle* b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = new CImageButtonWithStyle(&d, 1000 + i);
        b[i]->setGeometry(10, 10 + 30 * i, 80, 24);
    }
    d.show();
    // Focus changes and key clicks only reach widgets in the active window, so focusWidget would
    // stay null without this.
    QApplication::setActiveWindow(&d);
    // Each case starts on the middle of three stacked buttons so both neighbours exist: Up and
    // Right move back to button 0, Down and Left move on to button 2, as Shift+Tab and Tab would.
    const struct {
        int key;
        int from, to;
    } cases[] = {{Qt::Key_Up, 1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Down, 1, 2}, {Qt::Key_Left, 1, 2}};
    for (const auto& c : cases) {
        b[c.from]->setFocus();
        QTest::keyClick(b[c.from], static_cast<Qt::Key>(c.key));
        EXPECT_EQ(QApplication::focusWidget(), b[c.to]) << c.key;
    }
}

TEST(ImageButtonTest, TakingTheFocusSends1901) {
    vlm::test::KitLibrary lib("english");
    QWidget w;
    auto* b = new CImageButtonWithStyle(&w, 1);
    auto* other = new CImageButtonWithStyle(&w, 2);
    w.show();
    QApplication::setActiveWindow(&w);
    // The focus goes to the other button first, so the later setFocus on b is a real change that
    // emits focusTaken.
    other->setFocus();
    int command = 0;
    // Connected after the first focus move, so only b's gain of the focus is recorded.
    QObject::connect(b, &CImageButtonWithStyle::focusTaken, [&](int c) { command = c; });
    b->setFocus();
    EXPECT_EQ(command, 1901);
}

TEST(ComboBoxTest, TypeAheadUsesTheLetterOfTheKey) {
    vlm::test::KitLibrary lib("farsi");
    struct Case {
        std::uint8_t typing;
        char16_t typed;
        std::vector<int> selections;  // after each of the keystrokes
    };
    // Each case types one key several times into a fresh combo whose current index is 0, and lists
    // the index after each keystroke; items 1 and 2 begin with the same byte, so repeating the key
    // moves between them.
    const Case cases[] = {
        {vlm::kLangFarsi, u'j', {1, 2, 1}},   // teh on the J key
        {vlm::kLangArabic, u'J', {1, 2, 1}},  // upper case is lowered first
        {vlm::kLangFarsi, u'f', {0, 0}},      // beh: the first item, again and again
        {vlm::kLangFarsi, u'5', {0, 0}},      // no item begins with it: the selection stays
        {vlm::kLangEnglish, u'x', {3, 3}},
    };
    for (const auto& c : cases) {
        // The typing language decides which letter a key stands for, so it is set on the shared
        // settings before the keys are typed.
        lib.share->TypingLanguage = c.typing;
        CColorComboBox combo(nullptr, 1978);
        for (const char* item : {"\xC8\xC7\xC8", "\xCA\xC7", "\xCA\xD1", "xyz"}) combo.addCodeItem(item);
        combo.setCurrentIndex(0);
        int notes = 0;
        QObject::connect(&combo, &CColorComboBox::typedAhead, [&](int code) { notes += code == 1; });
        std::vector<int> got;
        for (std::size_t i = 0; i < c.selections.size(); ++i) {
            combo.OnChar(c.typed);
            got.push_back(combo.currentIndex());
        }
        EXPECT_EQ(got, c.selections) << int(c.typing) << " " << char(c.typed);
    }
}

TEST(StaticTest, TextFromAWorkerArrivesQueued) {
    vlm::test::KitLibrary lib("arabic");
    CustomStatic label(nullptr, 1825);
    // The join makes SetText return before the check, so an empty caption shows that the text was
    // queued and not set at once from the worker.
    std::thread([&] { label.SetText("\xC7\xE1\xCA\xDE\xCF\xE3"); }).join();
    EXPECT_TRUE(label.caption().empty());
    // Running the event loop delivers the queued text to the label.
    QTest::qWait(10);
    EXPECT_EQ(label.caption(), "\xC7\xE1\xCA\xDE\xCF\xE3");
}

TEST(MenuTest, KindsAndSizesOfItems) {
    vlm::test::KitLibrary lib("arabic");
    // stripKind drops a leading Bar, Nested or Popup from an item text; any other text is returned
    // unchanged.
    EXPECT_EQ(CColorMenu::stripKind("BarFile"), "File");
    EXPECT_EQ(CColorMenu::stripKind("NestedItem"), "Item");
    EXPECT_EQ(CColorMenu::stripKind("PopupMore"), "More");
    EXPECT_EQ(CColorMenu::stripKind("Plain"), "Plain");
    CColorMenu menu;
    auto* sub = new CColorMenu(&menu);
    sub->AppendItem(20901, "Nested\xC7\xE1\xDF\xCA\xC7\xC8");
    menu.AppendItem(20402, "\xDD\xCA\xCD\tCtrl+O");
    menu.AppendItem(CColorMenu::kSeparatorId, {});
    // Id 0 together with a submenu makes a popup item, whose action carries sub as its menu.
    menu.AppendItem(0, "Popup\xC7\xE1\xE3\xD2\xED\xCF", sub);
    // AppendItem returns the new action, so the item can be disabled in place.
    menu.AppendItem(20403, "\xC5\xDB\xE1\xC7\xDE")->setEnabled(false);
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(CColorMenu::commandOf(menu.actions()[0]), 20402);
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
    EXPECT_EQ(menu.actions()[2]->menu(), sub);
    // With the Arabic library the menu is laid out right to left.
    EXPECT_EQ(menu.layoutDirection(), Qt::RightToLeft);
    // The menu has to be shown and laid out before actionGeometry gives real sizes; each item that
    // is not a separator is then at least 24 pixels high.
    menu.popup(QPoint(0, 0));
    QTest::qWait(10);
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) EXPECT_GE(menu.actionGeometry(a).height(), 24);
    EXPECT_TRUE(vlm::test::saveScreenshot(&menu, QStringLiteral("menu-arabic.png")));
    menu.hide();
}

// A checked item's mark stands out from the menu's background as its caption
// does, at the reading start of the item, in every interface language.
TEST(MenuTest, ACheckMarkIsVisibleOnTheMenuInEveryLanguage) {
    for (const char* language : {"arabic", "english", "farsi"}) {
        SCOPED_TRACE(language);
        vlm::test::KitLibrary lib(language);
        CColorMenu menu;
        QAction* checked = menu.AppendItem(20402, "\xC5\xCE\xDD\xC7\xC1 Hits");
        checked->setCheckable(true);
        checked->setChecked(true);
        menu.popup(QPoint(0, 0));
        QTest::qWait(10);
        const QImage picture = menu.grab().toImage();
        const QRect item = menu.actionGeometry(checked);
        const bool english = vlm::controls::englishInterface();
        // The mark is looked for in a column 24 pixels wide at the start of reading: 2 pixels in
        // from the left in English, or ending 3 pixels in from the right otherwise; for an item
        // whose right edge is 199 the column runs from x 173 to 196.
        const QRect column = english ? QRect(item.left() + 2, item.top(), 24, item.height())
                                     : QRect(item.right() - 26, item.top(), 24, item.height());
        const QColor background = vlm::controls::textStyleBackground(17);
        int marked = 0;
        for (int y = column.top(); y <= column.bottom(); ++y)
            for (int x = column.left(); x <= column.right(); ++x)
                if (std::abs(qGray(picture.pixel(x, y)) - qGray(background.rgb())) > 96) ++marked;
        EXPECT_GT(marked, 12) << "the mark differs from the background as the caption does";
        menu.hide();
    }
}

TEST(ProgressTest, SearchWindowWithoutParentReportsAndStillWorks) {
    vlm::test::KitLibrary lib("english");
    SystemMessages messages;
    CProg prog(nullptr);
    // Exactly one message is expected; the blanks around " prog " and " (18) " keep them from
    // matching inside longer words or numbers.
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(" prog "), std::string::npos);
    EXPECT_NE(messages.texts[0].find(" (18) "), std::string::npos);
    EXPECT_EQ(prog.windowTitle(), QStringLiteral("Ratio of search"));
}

TEST(MessTest, MissingMessageFileShowsNotFoundAndAnEmptyCaption) {
    vlm::test::KitLibrary lib("english");
    SystemMessages messages;
    // The message file is removed after the library is set up and before the box is initialised,
    // so the box meets a missing file.
    std::filesystem::remove(lib.share->Messages.path());
    CMess m(14, "detail", {}, 0, 0, 1);
    m.ensureInitialised();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "File " + lib.share->Messages.path() + " not found");
    EXPECT_TRUE(m.windowTitle().isEmpty());
    // The OK button stays visible, so the box can still be closed without its file.
    EXPECT_TRUE(m.control(CMess::IdOk)->isVisibleTo(&m));
}

TEST(MessTest, NumberOutsideTheFileShowsTheCallersTextOnly) {
    vlm::test::KitLibrary lib("english");
    SystemMessages messages;
    // One past the file's count is the first number the file does not hold; no message is reported
    // and the body is the caller's text alone.
    CMess m(lib.share->Messages.count() + 1, "detail", {}, 3, 0, 1);
    m.ensureInitialised();
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(m.bodyLines(), std::vector<std::string>{"detail"});
}

TEST(MessTest, NeverNarrowerThanItsCaption) {
    vlm::test::KitLibrary lib("english");
    const std::string longCaption(120, 'W');
    // The box's width has to grow to fit a 120-character caption measured in text style 18.
    CMess m(0, "x", longCaption, 0, 0, 1);
    m.ensureInitialised();
    const QFontMetrics fm(vlm::controls::textStyleFont(18));
    EXPECT_GE(m.width(), fm.horizontalAdvance(QString::fromStdString(longCaption)));
}

namespace {

// A page that records each splitter offset the sheet asks it to apply, instead of moving a real
// splitter.
class CountingPage : public CProppnew {
public:
    CountingPage(int caption) : CProppnew(1600 + caption, 0, true, false) {
        m_nCaptionNumber = caption;
        // The child with control id 1983 stands at y 100, the position the saved values are
        // measured against.
        splitter = new QWidget(this);
        splitter->setProperty("controlId", 1983);
        splitter->setGeometry(0, 100, 200, 4);
    }
    void MoveSplitter1983() override {
        offsets.push_back(m_nSplitterOffset);
        // The stored splitter rectangle is moved by the same offset, so later reads of it see the
        // new place.
        m_rectSplitter1983.translate(0, m_nSplitterOffset);
    }
    QWidget* splitter;
    std::vector<int> offsets;
};

}  // namespace

TEST(SheetTest, SavedSplittersReachPagesNeverShown) {
    vlm::test::KitLibrary lib("english");
    std::string saved;
    vlm::appendU32(saved, 140);  // first page
    vlm::appendU32(saved, 100);  // second page: where it is already
    vlm::appendU32(saved, 90);   // third page
    // The loaded records hold one 32-bit value per page, in page order, for RestoreLayout to read.
    lib.records.load(saved);
    CAllControlsSheet sheet({}, false, nullptr, 0);
    auto* pages = new CountingPage*[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new CountingPage(94 + i);
        sheet.AddPage(pages[i]);
    }
    sheet.m_bModeless = true;
    sheet.ensureInitialised();
    sheet.RestoreLayout();
    // Each offset is the saved value minus the splitter's y of 100: 140 - 100 = 40, 90 - 100 =
    // -10; the second page is already at 100, so it gets no call at all.
    EXPECT_EQ(pages[0]->offsets, std::vector<int>{40});
    EXPECT_TRUE(pages[1]->offsets.empty());
    EXPECT_EQ(pages[2]->offsets, std::vector<int>{-10});
    EXPECT_EQ(sheet.activeIndex(), 0) << "the page that was active stays active";
    sheet.hide();
    // Hiding the sheet stores each page's splitter position, and the restored values of 140 and 90
    // come back.
    EXPECT_EQ(pages[0]->m_nSavedSplitter1983, 140);
    EXPECT_EQ(pages[2]->m_nSavedSplitter1983, 90);
    delete[] pages;
}

TEST(SheetTest, ModelessActivationIsReported) {
    vlm::test::KitLibrary lib("english");
    CAllControlsSheet sheet({}, false, nullptr, 0);
    sheet.m_bModeless = true;
    sheet.AddPage(new CountingPage(94));
    QWidget other;
    sheet.show();
    other.show();
    // The log is cleared after the windows are shown, so only the activation changes below are
    // counted.
    vlm::test::stubFrame().clear();
    QApplication::setActiveWindow(&sheet);
    QTest::qWait(10);
    QApplication::setActiveWindow(&other);
    QTest::qWait(10);
    std::vector<vlm::test::FrameLogEntry::Kind> kinds;
    std::vector<int> messages;
    for (const auto& e : vlm::test::stubFrame().log()) {
        messages.push_back(e.message);
        kinds.push_back(e.kind);
    }
    // Activation sent at once, deactivation posted; the platform may move the
    // activation back and forth, but each gain has its loss.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), vlm::controls::UM_ACTIVE_BOOK_CHANGED);
    int gained = 0, lost = 0;
    // Every logged entry has to be either a sent activation or a posted deactivation.
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (messages[i] == vlm::controls::UM_ACTIVE_BOOK_CHANGED) {
            ++gained;
            EXPECT_EQ(kinds[i], vlm::test::FrameLogEntry::Sent);
        } else {
            ++lost;
            EXPECT_EQ(messages[i], vlm::controls::UM_SHEET_DEACTIVATED);
            EXPECT_EQ(kinds[i], vlm::test::FrameLogEntry::Posted);
        }
    }
    EXPECT_EQ(gained, lost);

    // While a list is being filled the loss of activation goes unreported.
    vlm::test::stubFrame().clear();
    vlm::controls::g_bFillingList = 1;
    QApplication::setActiveWindow(&sheet);
    QTest::qWait(10);
    QApplication::setActiveWindow(&other);
    QTest::qWait(10);
    // The global flag is set back to 0, or later tests would also lose their deactivation
    // messages.
    vlm::controls::g_bFillingList = 0;
    for (const auto& e : vlm::test::stubFrame().log()) EXPECT_NE(e.message, vlm::controls::UM_SHEET_DEACTIVATED);
}

TEST(DialogNwTest, AltLetterClicksANativeCaptionOnce) {
    vlm::test::KitLibrary lib("english");
    lib.share->TypingLanguage = vlm::kLangEnglish;
    CDialogNw d(1300, nullptr, false);
    auto* box = new CCustomCheck(&d, 1849);
    box->SetText("&Keep");
    box->setGeometry(10, 10, 120, 24);
    auto* other = new CImageButtonWithStyle(&d, 1);
    other->setGeometry(10, 40, 80, 24);
    d.ensureInitialised();
    // The mnemonics are built after the caption with "&Keep" is set, so the K is found; the focus
    // is then put on another control so the Alt key has to reach the check box through the dialog.
    d.BuildMnemonics();
    d.show();
    QApplication::setActiveWindow(&d);
    other->setFocus();
    int toggles = 0;
    QObject::connect(box, &QCheckBox::toggled, [&] { ++toggles; });
    QTest::keyClick(other, Qt::Key_K, Qt::AltModifier);
    QTest::qWait(250);  // a platform shortcut would click after its animation
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(box->isChecked());
}

TEST(MessTest, EnterPushesTheButtonWithTheFocus) {
    vlm::test::KitLibrary lib("english");
    const struct {
        int type, focusId, answer;
    } cases[] = {{1, 1, 1}, {1, 2, 2}, {4, 7, 7}, {3, 1, 6}};
    for (const auto& c : cases) {
        CMess m(0, "Body", "Caption", c.type, 0, c.focusId);
        m.show();
        QApplication::setActiveWindow(&m);
        QTest::qWait(5);
        // If the focus is not on the expected button, the case stops here, since Enter would press
        // another button.
        ASSERT_EQ(QApplication::focusWidget(), m.control(c.focusId)) << c.type;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(m.m_nResult, c.answer) << c.type << " focus " << c.focusId;
    }
}

TEST(MessTest, QuestionBeforeTheLanguageFilesShowsTheCallersText) {
    // No KitLibrary is made in this test, so no language files are loaded; a share left over from
    // an earlier test would change the texts checked below.
    ASSERT_EQ(vlm::test::kitHost().share(), nullptr);
    vlm::AskRequest r;
    r.number = vlm::message::kFileNotCreated;
    r.firstText = "/library/data/F012";
    r.type = 2;
    // With type 2 and no language files, the box falls back to the caller's text and to the
    // built-in button captions "&Retry" and "Cancel".
    CMess m(r);
    m.ensureInitialised();
    EXPECT_EQ(m.bodyLines(), std::vector<std::string>{"/library/data/F012"});
    const auto* retry = qobject_cast<CImageButtonWithStyle*>(m.control(CMess::IdOk));
    EXPECT_EQ(retry->caption(), "&Retry");
    EXPECT_EQ(qobject_cast<CImageButtonWithStyle*>(m.control(CMess::IdCancel))->caption(), "Cancel");
}

namespace {

class SizedDialog : public CDialogNw {
public:
    SizedDialog() : CDialogNw(1310, nullptr, true) {}
};

}  // namespace

TEST(LayoutRecordsTest, FirstStartCapturesThePlacementAndLeavesIt) {
    for (const bool accepts : {true, false}) {
        vlm::test::KitLibrary lib("english");
        lib.records.setAcceptsRecords(accepts);
        {
            SizedDialog d;  // nothing was loaded: no record taken
            d.setGeometry(30, 40, 320, 240);
            d.show();
            QTest::qWait(5);
        }
        lib.records.leaveRecords();
        // When records are refused, nothing is collected, even though the dialog was shown.
        if (!accepts) {
            EXPECT_TRUE(lib.records.collected().empty());
            continue;
        }
        const auto p = vlm::controls::PlacementRecord::parse(lib.records.collected(), 0);
        ASSERT_TRUE(p);
        EXPECT_EQ(lib.records.collected().size(), vlm::controls::PlacementRecord::kSize);
        EXPECT_EQ(p->showCmd, vlm::controls::PlacementRecord::kShowNormal);
        // The captured placement holds the 320 × 240 size that was set, in the normal show state.
        EXPECT_EQ(p->right - p->left, 320);
        EXPECT_EQ(p->bottom - p->top, 240);
    }
}

TEST(SheetTest, TooSmallASizeLeavesTheLayout) {
    vlm::test::KitLibrary lib("english");
    CAllControlsSheet sheet({}, true, nullptr, 0);
    sheet.AddPage(new CountingPage(94));
    sheet.show();
    sheet.resize(400, 300);
    QTest::qWait(5);
    const QRect ok = sheet.button(CAllControlsSheet::IdOk)->geometry();
    // A size of 90 × 140 is too small for the layout, so the OK button keeps the place it had at
    // 400 × 300.
    sheet.resize(90, 140);
    QTest::qWait(5);
    EXPECT_EQ(sheet.button(CAllControlsSheet::IdOk)->geometry(), ok);
    sheet.resize(500, 350);
    QTest::qWait(5);
    // Growing the height from 300 to 350 moves the OK button's bottom down by the same 50 pixels.
    EXPECT_EQ(sheet.button(CAllControlsSheet::IdOk)->geometry().bottom(), ok.bottom() + 50);
}
