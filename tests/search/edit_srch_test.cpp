// The find dialog: which choices each kind of target offers, "Find Next"
// sending the chosen command to the target, diacritics dropped from the
// phrase, saving every match to a file, and screenshots in Arabic and English.
#include "app/core/ui_string_numbers.h"
#include "controls/core/find_options.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/core/control_services.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tree_box.h"
#include "platform/asker.h"
#include "search/ui/edit_srch.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace vlm::controls;

namespace {

// Keeps the application-wide find options of one test from the next.
class KeptOptions {
public:
    // Copies the application-wide options, then resets them to defaults, so each test starts
    // clean. The destructor puts the copy back. Declared after the library, it is destroyed before
    // the library.
    KeptOptions() : saved_(findOptions()) { findOptions() = {}; }
    ~KeptOptions() { findOptions() = saved_; }

private:
    FindOptions saved_;
};

// The file the save-to-file choice asks for.
class SaveFileChoice : public ListDialogs {
public:
    // Counts every request and always reports plain text. An empty path acts as a cancelled file
    // choice.
    std::optional<std::string> ChooseSaveFile(QWidget*, bool& html) override {
        ++asked;
        html = false;
        return path;
    }
    // Records which file the dialog shows after an export, so a test can check that it is the
    // saved file.
    void ShowExportedFile(const std::string& shown) override { exported = shown; }
    std::optional<std::string> path;
    std::string exported;
    int asked = 0;
};

bool enabled(const CEditSrch& d, int id) { return d.control(id)->isEnabled(); }

// Item texts are turned back into code form with toCode. This lets them be compared with uiString
// results and with the plain column captions.
std::vector<std::string> comboTexts(QWidget* combo) {
    std::vector<std::string> out;
    auto* c = static_cast<CColorComboBox*>(combo);
    for (int i = 0; i < c->count(); ++i) out.push_back(vlm::controls::toCode(c->itemText(i)));
    return out;
}

}  // namespace

TEST(EditSrch, ChoicesOfferedForEachKindOfTarget) {
    vlm::test::KitLibrary lib("english");
    const KeptOptions kept;
    QWidget page;
    CSimpview text(&page), items(&page), editable(&page);
    // Marks this text as showing its parent's items; the cases show this enables Include and Save
    // to File.
    items.m_bParentItems = true;
    editable.m_bEditable = 1;
    CListCtrlEx list(&page);
    list.setGeometry(0, 0, 400, 300);
    list.m_nColumnCount = 3;
    list.InitColumns();
    const char* captions[] = {"Name", "Check", "Data"};
    // The third column is a data column. The expected combo entries hold only the other two
    // columns, after the all-columns entry and in reverse order.
    const int kinds[] = {kColText, kColCheck, kColData3};
    for (int c = 0; c < 3; ++c) {
        list.Column(c).caption = captions[c];
        list.Column(c).kind = kinds[c];
        list.Column(c).width = 100;
    }
    list.SetupList(1200, 0);
    CTreeBox tree(&page);
    tree.SetupTreeColumns("Subjects", 300);
    tree.SetupList(1300, 0);

    struct Case {
        const char* name;
        QWidget* target;
        bool include, saveToFile, order, match, firstAndLast;
        std::vector<std::string> includeTexts;
    };
    const std::string all = vlm::controls::uiString(vlm::ui_string::kAllItems),
                      current = vlm::controls::uiString(vlm::ui_string::kCurrentItemOnly);
    const Case cases[] = {
        {"a text alone", &text, false, false, false, false, true, {all, current}},
        {"a text showing the parent's items", &items, true, true, false, false, true, {all, current}},
        {"an editable text", &editable, false, false, false, false, false, {all, current}},
        {"a list: its columns drawn as text, last first",
         &list,
         true,
         true,
         true,
         true,
         true,
         {vlm::controls::uiString(vlm::ui_string::kAllColumns), "Check", "Name"}},
        {"a tree",
         &tree,
         true,
         true,
         true,
         true,
         true,
         {vlm::controls::uiString(vlm::ui_string::kNodeTexts), vlm::controls::uiString(vlm::ui_string::kNodeKeys)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A save with a path is preset before each dialog starts, so every case shows whether its
        // target keeps the save or drops it.
        findOptions().saveToFile = true;
        findOptions().outputPath = "/tmp/kept.txt";
        // A new dialog is made in each case, so its initialisation reads that case's options and
        // target.
        CEditSrch d;
        d.m_pTarget = c.target;
        // Builds the controls without showing the dialog.
        d.ensureInitialised();
        EXPECT_EQ(enabled(d, CEditSrch::IdInclude), c.include);
        EXPECT_EQ(enabled(d, CEditSrch::IdSaveToFile), c.saveToFile);
        EXPECT_EQ(enabled(d, CEditSrch::IdOrder), c.order);
        EXPECT_EQ(enabled(d, CEditSrch::IdMatch), c.match);
        // No direction is chosen while every match is being saved.
        const bool directions = c.firstAndLast && !findOptions().saveToFile;
        EXPECT_EQ(enabled(d, CEditSrch::IdFirst), directions);
        EXPECT_EQ(enabled(d, CEditSrch::IdLast), directions);
        EXPECT_EQ(comboTexts(d.control(CEditSrch::IdInclude)), c.includeTexts);
        // A target that cannot save drops a save chosen before.
        if (!c.saveToFile) EXPECT_TRUE(findOptions().outputPath.empty());
        // The second include entry: a list's column ("Check", column 1), or
        // the choice itself for a tree or a text.
        emit static_cast<QComboBox*>(d.control(CEditSrch::IdInclude))->activated(1);
        const bool isList = c.target == &list;
        // For the list, picking entry 1 sets chosenColumn to 2 and leaves include at 0. The tree
        // and the texts keep column 0 and set include to 1.
        EXPECT_EQ(findOptions().chosenColumn, isList ? 2 : 0);
        EXPECT_EQ(findOptions().include, isList ? 0 : 1);
        // Resets the options so this case's choices do not reach the next one. The preset save is
        // applied again at the top of the loop.
        findOptions() = {};
    }
}

TEST(EditSrch, FindNextSendsTheChosenCommandAndStaysOpen) {
    vlm::test::KitLibrary lib("english");
    const KeptOptions kept;
    CSimpview text;
    text.resize(300, 100);
    // "beta" starts at characters 6 and 17, which the steps below move between.
    text.m_strText = "alpha beta gamma beta";
    text.UpdateText();
    vlm::ScriptedAsker asker;
    const vlm::ScopedAsker scoped(asker);

    CEditSrch d;
    d.m_pTarget = &text;
    d.show();
    d.m_pPhrase->SetWideText(QStringLiteral("BETA"));
    struct Step {
        int radio;
        int selectedAt;
    };
    // Last, then Previous from there, then First, then Next.
    for (const Step s : {Step{CEditSrch::IdLast, 17}, Step{CEditSrch::IdPrevious, 6}, Step{CEditSrch::IdFirst, 6},
                         Step{CEditSrch::IdNext, 17}}) {
        SCOPED_TRACE(s.radio);
        static_cast<QAbstractButton*>(d.control(s.radio))->click();
        d.m_pOk->click();
        EXPECT_EQ(text.m_nSelStart, s.selectedAt);
        EXPECT_EQ(text.SelectedText(), "beta");
        EXPECT_TRUE(d.isVisible());
    }
    // The phrase is stored in the shared options as it was typed.
    EXPECT_EQ(findOptions().phrase, "BETA");
    // No message box was raised during the finds.
    EXPECT_TRUE(asker.askedNumbers().empty());

    // A command read from damaged settings becomes Next.
    findOptions().command = 0;
    {
        CEditSrch again;
        again.m_pTarget = &text;
        again.ensureInitialised();
        EXPECT_EQ(findOptions().command, kFindNext);
        EXPECT_TRUE(static_cast<QAbstractButton*>(again.control(CEditSrch::IdNext))->isChecked());
    }

    // An empty phrase sends nothing.
    text.m_nSelStart = text.m_nSelEnd = 0;
    d.m_pPhrase->SetWideText(QString());
    d.m_pOk->click();
    EXPECT_EQ(text.m_nSelStart, text.m_nSelEnd);
    EXPECT_TRUE(asker.askedNumbers().empty());
}

// Enter in the phrase is "Find Next" once: the phrase's own notice, not
// the default button as well.
TEST(EditSrch, ReturnInThePhraseFindsOnce) {
    vlm::test::KitLibrary lib("english");
    const KeptOptions kept;
    CSimpview text;
    text.resize(300, 100);
    text.m_strText = "alpha beta gamma beta";
    text.UpdateText();
    vlm::ScriptedAsker asker;
    const vlm::ScopedAsker scoped(asker);

    CEditSrch d;
    d.m_pTarget = &text;
    d.show();
    // The dialog must be the active window for the key click to reach the focused phrase field.
    QApplication::setActiveWindow(&d);
    // Next from a selection at 0 finds the first "beta" at 6. If Return triggered the default
    // button as well, a second find would move the selection to 17.
    static_cast<QAbstractButton*>(d.control(CEditSrch::IdNext))->click();
    d.m_pPhrase->SetWideText(QStringLiteral("beta"));
    d.m_pPhrase->setFocus();
    QTest::keyClick(d.m_pPhrase, Qt::Key_Return);
    EXPECT_EQ(text.m_nSelStart, 6);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(asker.askedNumbers().empty());
}

TEST(EditSrch, TopicSearchListsTheTopicsAndCloses) {
    vlm::test::KitLibrary lib("english");
    const KeptOptions kept;
    struct Topics : FoundTopics {
        void ClearFoundTopics() override { positions.clear(); }
        void AddFoundTopicAt(int position) override { positions.push_back(position); }
        void FillFoundList() override { filled = true; }
        std::vector<int> positions;
        bool filled = false;
    } topics;
    CSimpview help;
    help.resize(300, 100);
    // Topic hits are reported to this object instead of being selected in the text.
    help.m_pFoundTopics = &topics;
    help.m_strText = "first topic\nsecond topic";
    help.UpdateText();
    findOptions().findTopics = true;
    CEditSrch d;
    d.m_pTarget = &help;
    d.show();
    // A topic search lists every hit, so no direction and no save to file is offered.
    EXPECT_FALSE(enabled(d, CEditSrch::IdNext));
    EXPECT_FALSE(enabled(d, CEditSrch::IdSaveToFile));
    d.m_pPhrase->SetWideText(QStringLiteral("topic"));
    d.m_pOk->click();
    // Each reported position is the end of a match. "topic" starts at 6 and 19, and with 5
    // characters the positions are 11 and 24.
    EXPECT_EQ(topics.positions, (std::vector<int>{11, 24}));
    EXPECT_TRUE(topics.filled);
    // Unlike Find Next, a topic search closes the dialog once the list is filled.
    EXPECT_FALSE(d.isVisible());
}

TEST(EditSrch, DiacriticsLeaveThePhraseUnlessMatched) {
    vlm::test::KitLibrary lib("arabic");
    const KeptOptions kept;
    CSimpview text;
    text.resize(300, 100);
    // In code form, the plain word starts at 0 and the marked word at 4, after three letters and a
    // space.
    text.m_strText = lib.share->UnicodeToCode(QString::fromUtf16(u"\u0643\u062a\u0628 \u0643\u064e\u062a\u064e\u0628"));
    text.UpdateText();
    vlm::ScriptedAsker asker;
    const vlm::ScopedAsker scoped(asker);
    const QString typed = QString::fromUtf16(u"\u0643\u064e\u062a\u064e\u0628");
    struct Case {
        bool matchDiacritics;
        QString phraseAfter;
        int selectedAt;
    };
    // Without diacritic matching, the marks are stripped from the phrase itself and the plain word
    // at 0 is found first. With matching on, the phrase keeps its marks and only the marked word
    // at 4 matches.
    for (const Case c : {Case{false, QString::fromUtf16(u"\u0643\u062a\u0628"), 0}, Case{true, typed, 4}}) {
        SCOPED_TRACE(c.matchDiacritics);
        findOptions() = {};
        findOptions().matchDiacritics = c.matchDiacritics;
        // First searches from the start of the text, so the result does not depend on the
        // selection left by the previous case.
        findOptions().command = kFindFirst;
        CEditSrch d;
        d.m_pTarget = &text;
        d.ensureInitialised();
        d.m_pPhrase->SetWideText(typed);
        // OnOK runs the find directly; the dialog is never shown.
        d.OnOK();
        EXPECT_EQ(d.m_pPhrase->wideText(), c.phraseAfter);
        EXPECT_EQ(text.m_nSelStart, c.selectedAt);
    }
}

TEST(EditSrch, SaveToFileWritesEveryMatchOnceAndIsAskedForEachTime) {
    vlm::test::KitLibrary lib("english");
    const KeptOptions kept;
    vlm::test::TempFolder folder;
    SaveFileChoice choice;
    auto* const previousDialogs = &listDialogs();
    // The list dialogs are application-wide, so the test installs its own and puts the previous
    // ones back at the end.
    setListDialogs(&choice);
    CSimpview text;
    text.resize(300, 100);
    text.m_bParentItems = true;
    text.m_strText = "one beta";
    text.UpdateText();
    vlm::ScriptedAsker asker;
    const vlm::ScopedAsker scoped(asker);

    CEditSrch d;
    d.m_pTarget = &text;
    d.ensureInitialised();
    d.m_pPhrase->SetWideText(QStringLiteral("beta"));
    auto* save = static_cast<QAbstractButton*>(d.control(CEditSrch::IdSaveToFile));

    // A cancelled file choice leaves the option off.
    save->click();
    EXPECT_FALSE(findOptions().saveToFile);
    EXPECT_TRUE(findOptions().outputPath.empty());
    EXPECT_FALSE(save->isChecked());

    choice.path = folder.path() + "/found.txt";
    // With a path returned, the option turns on and the direction choices are disabled.
    save->click();
    EXPECT_TRUE(findOptions().saveToFile);
    EXPECT_FALSE(enabled(d, CEditSrch::IdNext)) << "no direction while saving";
    d.m_pOk->click();
    // The one match is written once, with CRLF line ends around it.
    EXPECT_EQ(vlm::test::readFile(*choice.path), "\r\none beta\r\n\r\n");
    EXPECT_EQ(choice.exported, *choice.path);
    // After saving, the option is turned off and the path cleared, so Next is offered again.
    EXPECT_FALSE(findOptions().saveToFile);
    EXPECT_TRUE(findOptions().outputPath.empty());
    EXPECT_TRUE(enabled(d, CEditSrch::IdNext));
    // Both clicks asked for a file. The path from the second ask is not reused for a later save.
    EXPECT_EQ(choice.asked, 2);
    setListDialogs(previousDialogs);
}

TEST(EditSrch, ScreenshotsInArabicAndEnglish) {
    struct Case {
        const char* language;
        const char* file;
        const char* phrase;
    };
    // The Arabic phrase is given as UTF-8 bytes.
    for (const Case c : {Case{"arabic", "find_dialog_arabic.png", "\xD8\xA7\xD9\x84\xD8\xB1\xD8\xAD\xD9\x85\xD9\x86"},
                         Case{"english", "find_dialog_english.png", "mercy"}}) {
        SCOPED_TRACE(c.language);
        vlm::test::KitLibrary lib(c.language);
        const KeptOptions kept;
        // The phrase is stored in code form, as the options hold it. The dialog must show it back
        // as Unicode text in the phrase field.
        findOptions().phrase = lib.share->UnicodeToCode(QString::fromUtf8(c.phrase));
        findOptions().matchAlefHamza = true;
        CSimpview text;
        text.m_bParentItems = true;
        CEditSrch d;
        d.m_pTarget = &text;
        d.ensureInitialised();
        // grab renders the dialog into an image without showing it.
        const QImage image = d.grab().toImage();
        // The test stops if the image cannot be written, because later cases would then produce no
        // screenshot either.
        ASSERT_TRUE(image.save(vlm::test::screenshotPath(QString::fromLatin1(c.file))));
        EXPECT_EQ(d.m_pPhrase->wideText(), QString::fromUtf8(c.phrase));
        // Right-to-left dialogs put the phrase label on the right.
        const QRect label = d.control(CEditSrch::IdPhraseLabel)->geometry();
        // The label's centre must lie right of the middle for Arabic and left of it for English.
        EXPECT_EQ(label.center().x() > d.width() / 2, std::string(c.language) == "arabic");
        // The restored phrase keeps the input beside its label.
        EXPECT_EQ(d.m_pPhrase->geometry().top(), label.top());
    }
}
