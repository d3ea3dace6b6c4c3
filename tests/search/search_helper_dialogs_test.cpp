// The search dialog's helper dialogs over the sample library: conditions
// (clauses, the distance check, the remembered choices), similar words
// (derivatives through the root files), the word picker's virtual list, the
// record filter of a list export, and screenshots of the four in Arabic.
#include "app/core/message_numbers.h"
#include "app/core/data_file_entries.h"
#include "app/core/settings_file.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "platform/asker.h"
#include "search/core/collection_word_lookup.h"
#include "search/core/library_search.h"
#include "search/core/statement_syntax.h"
#include "app/core/code_char_classes.h"
#include "search/core/word_folding.h"
#include "search/ui/condit.h"
#include "search/ui/extract.h"
#include "search/ui/file_list.h"
#include "search/ui/search_dialog_texts.h"
#include "search/ui/word_picker.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListView>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using namespace vlm::search;

// The kit over a sample library, with its word files open as the frame opens them.
struct DialogLibrary {
    // Opens the library in the kit's folder. The word lookups are built only when that open
    // succeeds, so `lookups` stays null after a failure, and the tests that use it assert `opened`
    // first.
    explicit DialogLibrary(const std::string& language) : kit(language) {
        std::string error;
        opened = library.Open(kit.folder.path(), error);
        EXPECT_TRUE(opened) << error;
        if (opened) lookups = std::make_unique<WordLookups>(library.words);
    }
    // Turns UTF-8 test text into the library's own code text through the share's UnicodeToCode, so
    // expected rows compare in the same encoding the dialogs produce.
    std::string coded(const char* utf8) const { return kit.share->UnicodeToCode(QString::fromUtf8(utf8)); }
    // Gathers everything CExtract reads: both word lookups, the derivative index, list and root
    // table paths in that order, the widths parsed from the dictionary header, and the affix table
    // path. It dereferences `lookups`, so it needs a successful open.
    ExtractSources sources() {
        ExtractSources s;
        s.library = lookups->library.get();
        s.personal = lookups->personal.get();
        s.derivativePaths = {library.tables.FilePath(vlm::entry::kDerivativeIndex), library.tables.FilePath(vlm::entry::kDerivativeList), library.tables.FilePath(vlm::entry::kRootTable)};
        s.widths = derivativeWidthsOf(vlm::test::readFile(library.tables.FilePath(vlm::entry::kDictionaryHeader)));
        s.affixTablePath = library.tables.FilePath(vlm::entry::kAffixTable);
        // The dialog gets the address of this object's `clearList`, so the sources must not
        // outlive the DialogLibrary.
        s.clearList = &clearList;
        return s;
    }

    vlm::test::KitLibrary kit;
    LibrarySearch library;
    bool opened = false;
    std::unique_ptr<WordLookups> lookups;
    // Starts at 1. Only its address leaves the struct, through `sources()`.
    std::int32_t clearList = 1;
};

// Stands in for the settings the condition dialog reads when it starts and writes back when it
// builds. `choices` hands out pointers into `s`, so a Remembered must outlive every dialog made
// from it.
struct Remembered {
    vlm::SettingsValues s;
    ConditionChoices choices(const CShare& share) {
        return {&s.conditionFirstListWords, &s.conditionFirstListSingle, &s.conditionSecondList, &s.conditionNumber,
                {share.ConditionWords, share.UnitWords}};
    }
};

// One input word, with a remembered distance of 12 and second list 1. These show up as the spin
// value and `m_nDirection`. Clauses are then added, refused, taken back and built into the output.
TEST(CondItDialog, ClausesDistanceCheckAndRememberedChoices) {
    DialogLibrary lib("english");
    vlm::ScriptedAsker asker;
    const vlm::ScopedAsker scoped(asker);
    Remembered r;
    r.s.conditionNumber = 12;
    r.s.conditionSecondList = 1;
    CCondit d(r.choices(*lib.kit.share), lib.library.tables.FilePath(vlm::entry::kAffixTable));
    d.m_aInputs = {{"alpha", false}};
    d.ensureInitialised();
    // One-word inputs offer the three keyword choices only.
    EXPECT_EQ(static_cast<QComboBox*>(d.control(CCondit::IdKind))->count(), 3);
    EXPECT_EQ(d.distanceEdit()->value(), 12);
    EXPECT_EQ(d.m_nDirection, 1);

    // An empty second operand is refused without a word.
    EXPECT_FALSE(d.OnOK());
    d.operandEdit()->SetWideText(QStringLiteral("beta"));
    d.distanceEdit()->setValue(2001);
    EXPECT_FALSE(d.OnOK());
    // The single question comes from the 2001 value, outside 0..2000. The earlier empty-operand
    // refusal asked nothing.
    ASSERT_EQ(asker.asked().size(), 1u);
    EXPECT_EQ(asker.asked()[0].number, vlm::message::kGivenText);
    EXPECT_EQ(asker.asked()[0].firstText, uiStringWithNumbers(vlm::ui_string::kEnterNumberBetween, {0, 2000}));
    d.distanceEdit()->setValue(0);
    EXPECT_TRUE(d.OnOK());  // 0 passes the check; the spin itself steps from 1
    d.distanceEdit()->setValue(7);
    EXPECT_TRUE(d.OnOK());
    // Adding the same clause again is refused, so the list keeps two rows: distance 0 and distance
    // 7.
    EXPECT_FALSE(d.OnOK());  // the same clause again
    ASSERT_EQ(d.clauseList()->GetItemCount(), 2);
    // The second row is the near clause with direction 1, distance 7 and operand "beta", rendered
    // with the interface keyword texts.
    EXPECT_EQ(d.Clauses()[1], ConditionClause(kChoiceNear, 1, 7, "beta", interfaceClauseTexts(r.choices(*lib.kit.share).keywords)));

    // Edit takes the first row back into the controls.
    d.OnEdit();
    EXPECT_EQ(d.clauseList()->GetItemCount(), 1);
    // Distance 0 shows that the first row, the 0 clause, came back into the controls. This leaves
    // the distance 7 clause as `Clauses()[0]`.
    EXPECT_EQ(d.distanceEdit()->value(), 0);
    EXPECT_EQ(d.operandEdit()->wideText(), QStringLiteral("beta"));

    d.OnBuild();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(d.m_aOutputs.size(), 1u);
    // The input is wrapped in the open and close tokens, and the remaining clause text follows.
    // The input is then marked used.
    EXPECT_EQ(d.m_aOutputs[0], kTokenOpen + " alpha " + kTokenClose + d.Clauses()[0]);
    EXPECT_TRUE(d.m_aInputs[0].used);
    // Building writes the current controls back through the remembered pointers: the distance
    // taken back by Edit (0) and the single-word list choice (0).
    EXPECT_EQ(r.s.conditionNumber, 0);
    EXPECT_EQ(r.s.conditionFirstListSingle, 0);
}

// Three words give six kinds instead of three, and the remembered orderings kind is chosen with
// the distance disabled. Building yields all 3! = 6 permutations, with the trailing blank kept.
// Twelve words exceed the cap, whose message cites 7 words and 5040 (7!) orderings.
TEST(CondItDialog, OrderingsAndTheirCap) {
    DialogLibrary lib("english");
    vlm::ScriptedAsker asker;
    const vlm::ScopedAsker scoped(asker);
    Remembered r;
    r.s.conditionFirstListWords = kChoiceOrderings;
    {
        CCondit d(r.choices(*lib.kit.share), lib.library.tables.FilePath(vlm::entry::kAffixTable));
        d.m_aInputs = {{"one two three ", false}};
        d.ensureInitialised();
        EXPECT_EQ(static_cast<QComboBox*>(d.control(CCondit::IdKind))->count(), 6);
        EXPECT_EQ(d.m_nKind, kChoiceOrderings);
        EXPECT_FALSE(d.distanceEdit()->isEnabled());
        d.OnBuild();
        EXPECT_EQ(d.m_aOutputs, (std::vector<std::string>{"one two three ", "one three two ", "two one three ",
                                                           "two three one ", "three one two ", "three two one "}));
        EXPECT_TRUE(asker.asked().empty());
    }
    CCondit d(r.choices(*lib.kit.share), lib.library.tables.FilePath(vlm::entry::kAffixTable));
    d.m_aInputs = {{"a b c d e f g h i j k l", false}};
    d.ensureInitialised();
    d.OnBuild();
    // Over the cap the dialog is not accepted and produces nothing.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.m_aOutputs.empty());
    ASSERT_EQ(asker.asked().size(), 1u);
    EXPECT_EQ(asker.asked()[0].firstText, uiStringWithNumbers(vlm::ui_string::kOrderingsLimit, {7, 5040}));
}

TEST(ExtractDialog, DerivativesThroughTheRootTable) {
    DialogLibrary lib("arabic");
    ASSERT_TRUE(lib.opened);
    CExtract d(lib.sources());
    d.m_aStatements = {lib.coded("المتعلم"), lib.coded("الصبر")};
    d.ensureInitialised();
    d.OnDerivatives();
    // The second statement's rows come first.
    std::vector<std::string> expected;
    for (const char* w : {"يصبر", "الصبر", "علم", "العلم", "عالم", "العلماء", "المتعلم", "التعلم", "بعلمه", "تعالى"})
        expected.push_back(lib.coded(w) + " ");
    // Every row ends with a blank. The first statement's derivatives come from the root table, so
    // they include forms such as "علم" and "تعالى".
    EXPECT_EQ(d.Rows(), expected);
    EXPECT_TRUE(d.OnOK());
    // OK puts the rows into `m_aResult` without their trailing blank.
    EXPECT_EQ(d.m_aResult.front(), lib.coded("يصبر"));

    // A word that is neither a root nor in the root table keeps itself.
    CExtract other(lib.sources());
    other.m_aStatements = {lib.coded("الرسالة")};
    other.ensureInitialised();
    other.OnDerivatives();
    // The only row is the word itself plus the blank.
    EXPECT_EQ(other.Rows(), std::vector<std::string>{lib.coded("الرسالة") + " "});
}

TEST(ExtractDialog, SuffixesFromTheAffixTable) {
    DialogLibrary lib("arabic");
    ASSERT_TRUE(lib.opened);
    CExtract d(lib.sources());
    d.m_aStatements = {lib.coded("كتاب")};
    d.ensureInitialised();
    d.OnSuffixes();
    const auto rows = d.Rows();
    // "كتابه" occurs in the sample books: found although the table holds "ه" without a blank.
    EXPECT_NE(std::find(rows.begin(), rows.end(), lib.coded("كتابه") + " "), rows.end());
    // The bare word always heads the suffix rows.
    EXPECT_EQ(rows.front(), lib.coded("كتاب") + " ");
}

// The picker's model is virtual over both word lists: its row count is the sum of the library and
// personal list counts. The current row starts at 0.
TEST(WordPickerDialog, VirtualListOfBothWordLists) {
    DialogLibrary lib("arabic");
    ASSERT_TRUE(lib.opened);
    CWord d(*lib.lookups->library, lib.lookups->personal.get());
    d.ensureInitialised();
    const auto& words = lib.library.words;
    // More than two entries are needed, because row 2 is selected further down.
    ASSERT_GT(words.WordListCount, 2u);
    EXPECT_EQ(d.model()->rowCount(), static_cast<int>(words.WordListCount + words.UserWordListCount));
    EXPECT_EQ(d.wordList()->currentIndex().row(), 0);
    // Every entry of both lists once, words first: Arabic and Farsi, then
    // Latin (each read left to right), then signs and numbers.
    std::vector<std::string> listed, expected;
    for (std::uint32_t r = 0; r < words.WordListCount; ++r) expected.push_back(lib.library.words.libraryFiles().wordList.record(r));
    for (std::uint32_t r = 0; r < words.UserWordListCount; ++r) expected.push_back(lib.library.words.personalFiles()->wordList.record(r));
    // Sorts an entry by its first byte: 0 for a letter (kLetterNoJoiner or the 0xC1 byte), 1 for
    // ASCII Latin, 2 for anything else.
    const auto kindOf = [](const std::string& e) {
        const unsigned char c = static_cast<unsigned char>(e[0]);
        if (vlm::chars::kLetterNoJoiner(e[0]) || c == 0xC1) return 0;  // hamza too
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? 1 : 2;
    };
    // Along the rows the kind may only grow. `leftToRight` must hold exactly for the Latin kind.
    int lastKind = 0;
    for (int r = 0; r < d.model()->rowCount(); ++r) {
        const std::string e = d.model()->entry(r);
        ASSERT_FALSE(e.empty());
        listed.push_back(e);
        const int kind = kindOf(e);
        EXPECT_GE(kind, lastKind) << r << ": " << e;
        EXPECT_EQ(d.model()->leftToRight(r), kind == 1) << e;
        lastKind = kind;
    }
    EXPECT_EQ(kindOf(listed.front()), 0) << "a word comes first";
    // Sorting both sides turns the comparison into a multiset check: each record of both lists
    // appears once, whatever the display order.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    // OK with rows selected but none sent sends them first.
    d.wordList()->selectionModel()->select(d.model()->index(0), QItemSelectionModel::Select);
    d.wordList()->selectionModel()->select(d.model()->index(2), QItemSelectionModel::Select);
    EXPECT_TRUE(d.OnOK());
    EXPECT_EQ(d.chosenList()->GetItemCount(), 2);
    // Statements are the chosen entries with their blanks trimmed, in row order: row 0, then row
    // 2.
    EXPECT_EQ(d.m_aStatements, (std::vector<std::string>{trimBlanks(d.model()->entry(0)), trimBlanks(d.model()->entry(2))}));
    // Sending the same word again gives a second row.
    d.OnSend();
    EXPECT_EQ(d.chosenList()->GetItemCount(), 4);
}

// A list of three text columns and one hidden column, as a page exports it.
void setupExportList(CListCtrlEx& list) {
    list.setGeometry(0, 0, 400, 300);
    list.m_nColumnCount = 4;
    list.InitColumns();
    const int kinds[] = {vlm::controls::kColText, vlm::controls::kColText, vlm::controls::kColHidden, vlm::controls::kColText};
    for (int c = 0; c < 4; ++c) {
        list.Column(c).caption = "C" + std::to_string(c);
        list.Column(c).width = 80;
        list.Column(c).kind = kinds[c];
    }
    list.SetupList(1200, 0);
    for (const char* text : {"r0", "r1", "r2"}) {
        const int r = list.InsertItem(-1, text);
        for (int c = 1; c < 4; ++c) list.SetItemText(r, c, std::string(text) + "c" + std::to_string(c));
    }
}

// The dialog lists only the three shown columns, last first (3, 1, 0), all ticked "1" even though
// column 1 started with exportFlag 0. When accepted, each column's exportFlag becomes its tick,
// and the record choice becomes 0 after OnAllRecords. The second dialog opens from that saved 0,
// so radio 1852 is checked instead of 1853. It is then rejected, leaving flags and `listRecords`
// untouched.
TEST(FileListDialog, ColumnsLastFirstTicksAndTheRecordChoice) {
    vlm::test::KitLibrary lib("english");
    QWidget page;
    CListCtrlEx list(&page);
    setupExportList(list);
    list.Column(1).exportFlag = 0;  // an earlier choice: every text column starts ticked again
    std::int32_t listRecords = 1;
    {
        CFileList d(&list, listRecords);
        d.ensureInitialised();
        CListCtrlEx* rows = d.columnList();
        ASSERT_EQ(rows->GetItemCount(), 3);
        for (int r = 0; r < 3; ++r) {
            // Row r holds column 3, 1 and 0 for r = 0, 1, 2.
            EXPECT_EQ(rows->GetItemText(r, CFileList::kIndexColumn), std::to_string(std::array{3, 1, 0}[r]));
            EXPECT_EQ(rows->GetItemText(r, CFileList::kTickColumn), "1");
        }
        EXPECT_EQ(rows->GetItemText(0, CFileList::kTextColumn), "C3");
        EXPECT_TRUE(d.radio(1853)->isChecked());
        // Row 2 is column 0, so its exportFlag becomes 0. Row 0 is column 3 and takes the tick
        // value 2.
        rows->SetItemText(2, CFileList::kTickColumn, "0");  // column 0
        rows->SetItemText(0, CFileList::kTickColumn, "2");  // column 3
        d.OnAllRecords();
        d.accept();
    }
    EXPECT_EQ(list.Column(0).exportFlag, 0);
    EXPECT_EQ(list.Column(1).exportFlag, 1);
    EXPECT_EQ(list.Column(3).exportFlag, 2);
    EXPECT_EQ(listRecords, 0);
    {
        CFileList d(&list, listRecords);
        d.ensureInitialised();
        EXPECT_TRUE(d.radio(1852)->isChecked());
        d.columnList()->SetItemText(1, CFileList::kTickColumn, "0");
        d.OnSelectedRecords();
        d.reject();
    }
    EXPECT_EQ(list.Column(1).exportFlag, 1);  // Cancel changes nothing
    EXPECT_EQ(listRecords, 0);
}

// A save of the list runs the installed filter: the unticked column and the
// unselected rows stay out of the file.
class SavePath : public vlm::controls::ListDialogs {
public:
    // A ListDialogs override that answers the save prompt with a fixed path and plain text (html
    // false), and always reports enough free space. This lets OnSaveAs run with no user.
    explicit SavePath(std::string path) : m_path(std::move(path)) {}
    std::optional<std::string> ChooseSaveFile(QWidget*, bool& html) override {
        html = false;
        return m_path;
    }
    bool CheckFreeSpace(const std::string&) override { return true; }

private:
    std::string m_path;
};

// The filter runner unticks column 1 and accepts with `listRecords` at 1, so not all rows are
// exported. Only the selected row 1 is written. Its shown columns come last first and are joined
// by '|': column 3, then column 0, giving "r1c3|r1\r\n". Column 2 is hidden and column 1 is
// unticked.
TEST(FileListDialog, ListExportWritesTheChosenRecordsAndColumns) {
    vlm::test::KitLibrary lib("english");
    vlm::test::TempFolder out;
    SavePath dialogs(out.file("list.txt"));
    // The previous dialogs are kept and put back straight after the save, so later tests see them
    // again.
    auto* const previousDialogs = &vlm::controls::listDialogs();
    vlm::controls::setListDialogs(&dialogs);
    std::int32_t listRecords = 1;
    int asked = 0;
    vlm::controls::setRecordFilterRunner([&](QWidget* list, bool& allRows) {
        ++asked;
        CFileList d(qobject_cast<CListCtrlEx*>(list), listRecords);
        d.ensureInitialised();
        d.columnList()->SetItemText(1, CFileList::kTickColumn, "0");  // column 1
        d.accept();
        // All rows are exported only when the dialog's record choice is 0.
        allRows = d.m_nRecords == 0;
        return true;
    });
    QWidget page;
    CListCtrlEx list(&page);
    setupExportList(list);
    list.Rows().SetSelected(1, true);
    list.OnSaveAs();
    // The runner is cleared before any expectation, so no later save calls this lambda.
    vlm::controls::setRecordFilterRunner(nullptr);
    vlm::controls::setListDialogs(previousDialogs);
    EXPECT_EQ(asked, 1);
    const std::string text = vlm::test::readFile(out.file("list.txt"));
    EXPECT_NE(text.find("r1c3|r1\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("r1c1"), std::string::npos) << text;
    EXPECT_EQ(text.find("r0"), std::string::npos) << text;
    EXPECT_EQ(text.find("r2"), std::string::npos) << text;
}

// Each of the four dialogs is filled in as a user would leave it, shown, and saved as a picture.
// The two layout checks compare horizontal centres to confirm the right-to-left arrangement.
TEST(SearchHelperDialogs, ScreenshotsInArabic) {
    DialogLibrary lib("arabic");
    ASSERT_TRUE(lib.opened);
    Remembered r;
    r.s.conditionFirstListWords = kChoiceNear;
    {
        CCondit d(r.choices(*lib.kit.share), lib.library.tables.FilePath(vlm::entry::kAffixTable));
        d.m_aInputs = {{lib.coded("طالب العلم"), false}, {lib.coded("آداب المتعلم"), false}};
        d.ensureInitialised();
        // The operand goes in as a QString, so it skips `coded`. OnOK then adds the clause, which
        // gives the list a row to show.
        d.operandEdit()->SetWideText(QString::fromUtf8("العلم"));
        d.OnOK();
        d.show();
        ASSERT_TRUE(vlm::test::saveScreenshot(&d, QStringLiteral("conditions_dialog_arabic.png")));
        // Right to left: the labels stand on the right of their controls.
        EXPECT_GT(d.control(1751)->geometry().center().x(), d.control(CCondit::IdKind)->geometry().center().x());
    }
    {
        CExtract d(lib.sources());
        d.m_aStatements = {lib.coded("المتعلم"), lib.coded("الصبر")};
        d.ensureInitialised();
        d.OnDerivatives();
        d.show();
        ASSERT_TRUE(vlm::test::saveScreenshot(&d, QStringLiteral("similar_words_dialog_arabic.png")));
    }
    {
        CWord d(*lib.lookups->library, lib.lookups->personal.get());
        d.ensureInitialised();
        d.show();
        // The Arabic words come first.
        const int arabic = 0;
        d.wordList()->scrollTo(d.model()->index(arabic), QAbstractItemView::PositionAtTop);
        d.wordList()->setCurrentIndex(d.model()->index(arabic));
        // Row 2 is added to the selection. The send then fills the chosen list for the picture.
        d.wordList()->selectionModel()->select(d.model()->index(arabic + 2), QItemSelectionModel::Select);
        d.OnSend();
        ASSERT_TRUE(vlm::test::saveScreenshot(&d, QStringLiteral("word_picker_arabic.png")));
        // Right to left, the word list stands to the right of the chosen list's container.
        EXPECT_GT(d.wordList()->geometry().center().x(), d.chosenList()->parentWidget()->geometry().center().x());
    }
    {
        QWidget page;
        CListCtrlEx list(&page);
        setupExportList(list);
        // The hidden column keeps an empty caption. The other three are coded so they are shown as
        // Arabic.
        const char* captions[] = {"الكتاب", "المؤلف", "", "الرقم"};
        for (int c = 0; c < 4; ++c) list.Column(c).caption = lib.coded(captions[c]);
        std::int32_t listRecords = 1;
        CFileList d(&list, listRecords);
        d.ensureInitialised();
        d.show();
        ASSERT_TRUE(vlm::test::saveScreenshot(&d, QStringLiteral("record_filter_arabic.png")));
    }
}

}  // namespace
