// The book list page, the record editor and the groups dialogs over a
// prepared wizard state: rows added, edited and deleted through the page,
// the editor's file choice and OK, the groups dialog's add, rename and
// delete, the questions of Previous and Cancel. Screenshots of the page and
// the editor in Arabic go to screenshots/ beside the test program.
#include "app/core/ui_string_numbers.h"
#include "import/ui/karbar_d3_1.h"
#include "import/ui/karbar_d3_2.h"
#include "import/ui/karbar_d3_3.h"

#include "controls/core/control_services.h"
#include "controls/ui/color_combo_box.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "app/core/share_texts.h"
#include "import/core/book_list_rows.h"
#include "import/core/karbar_data.h"
#include "navigation/ui/book_data.h"
#include "platform/asker.h"
#include "platform/checked_format.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

// Program code (code page 1256) of a few Arabic words.
const std::string kTitle = "\xC7\xE1\xDE\xD1\xC2\xE4";            // القرآن
const std::string kAuthor = "\xC7\xE1\xD8\xC8\xD1\xED";           // الطبري
const std::string kGroup = "\xC7\xE1\xCA\xDD\xD3\xED\xD1";        // التفسير
const std::string kLanguage = "\xC7\xE1\xDA\xD1\xC8\xED\xC9";     // العربية

// Each test runs once per parameter, "arabic" and "english"; the parameter names the kit library
// and sets context.uiLanguage to 2 for english and 0 otherwise, the index of the group-name list
// the page shows.
class BookListPageTest : public ::testing::TestWithParam<const char*> {
protected:
    // Members are built in declaration order, so lib exists before texts is taken from its share,
    // and asker exists before scope is given it.
    BookListPageTest() : lib(GetParam()), texts(*lib.share), scope(asker) {
        // The wizard's state gets the program's texts (and code table) as the wiring hands them over.
        karbar.m_services.texts = &texts;
        // Each of the three languages gets library groups G1, kGroup and G3, so group 2 is kGroup,
        // matching the GroupNo "2" and Group kGroup that Book() writes.
        for (int lang = 0; lang < 3; ++lang) {
            auto& list = karbar.m_saGroupNames[static_cast<std::size_t>(lang)];
            for (int i = 1; i <= 3; ++i) list.push_back(i == 2 ? kGroup : "G" + std::to_string(i));
        }
        // Index 0 is kLanguage, the language Book() gives every row through ZabanNo "0".
        karbar.m_saTextLanguages = {kLanguage, "Farsi", "English"};
        // Groups 1 to 3 are library groups; the personal groups the tests add (4 by hand, 5
        // through the dialog) come above them.
        context.libraryGroupCount = 3;
        context.groupCount = 3;
        context.uiLanguage = std::string(GetParam()) == "english" ? 2 : 0;
        // Modal dialogs never really run here: a CDialogNw is initialised so its controls exist,
        // then onDialog plays the user and returns the result; without onDialog every dialog
        // counts as Rejected.
        context.runDialog = [this](QDialog& dialog) {
            auto* d = dynamic_cast<CDialogNw*>(&dialog);
            if (d) d->ensureInitialised();
            return onDialog ? onDialog(dialog) : static_cast<int>(QDialog::Rejected);
        };
        context.chooseFile = [this](QWidget*, const QString&) { return chosenFile; };
        context.showBookInfo = [this](QWidget*, int book, const std::string& text) {
            infoBook = book;
            infoText = text;
        };
        // Text and zip files the tests write go here, and Book() points each row's NameFile into
        // this folder.
        books = lib.folder.path() + "/books/";
        fs::create_directories(books);
    }

    // A row in library group 2 and language 0 whose file is books + file; Book(5, "a.txt") gives
    // number "5", title kTitle + " 5" and SaleVafat "310".
    BookTableKarbar Book(int number, const std::string& file, const std::string& joz = "") const {
        BookTableKarbar row;
        row[GroupNo] = "2";
        row[Group] = kGroup;
        row[ZabanNo] = "0";
        row[Zaban] = kLanguage;
        row[RealPageNo] = "1";
        row[RealPage] = vlm::controls::uiString(vlm::ui_string::kChoiceYes);
        row[MakhtutNo] = "0";
        row[Makhtut] = vlm::controls::uiString(vlm::ui_string::kChoiceNo);
        row[Molaf] = file;
        row[NameFile] = books + file;
        row[NameMoalef] = kAuthor;
        row[NameKetab] = kTitle + " " + std::to_string(number);
        row[Joz] = joz;
        row[SaleVafat] = "310";
        row[ShomareKetab] = std::to_string(number);
        return row;
    }

    // Replaces the selection with items and focuses the first of them, or no row (-1) when items
    // is empty.
    void Select(CKarbarD3_1& page, std::vector<int> items) {
        page.list()->Rows().ClearSelection();
        for (const int item : items) page.list()->Rows().SetSelected(item, true);
        page.list()->Rows().SetFocus(items.empty() ? -1 : items.front());
    }

    vlm::test::KitLibrary lib;
    vlm::ShareTexts texts;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope;
    CKarbarData karbar;
    BookListContext context;
    std::function<int(QDialog&)> onDialog;
    std::optional<std::string> chosenFile;
    std::string books;
    int infoBook = -1;
    std::string infoText;
};

// With no rows only Add Book is enabled.
TEST_P(BookListPageTest, AnEmptyListOffersOnlyAddBook) {
    CKarbarD3_1 page(karbar, context);
    page.show();
    EXPECT_FALSE(page.Control(CKarbarD3_1::IdEditRecord)->isEnabled());
    EXPECT_FALSE(page.Control(CKarbarD3_1::IdDeleteRecord)->isEnabled());
    EXPECT_FALSE(page.Control(CKarbarD3_1::IdNext)->isEnabled());
    EXPECT_TRUE(page.Control(CKarbarD3_1::IdAddBook)->isEnabled());
    // Previous without rows asks nothing.
    page.OnBnClickedPrevious();
    EXPECT_TRUE(asker.asked().empty());
    EXPECT_EQ(page.m_nResult, CKarbarD3_1::ResultPrevious);
}

TEST_P(BookListPageTest, AddBookCopiesTheSelectedRowAndTheEditorTakesTheTextFile) {
    // The rows are out of number order (5, 12, 7) so the sort done by Next can be seen; book 12
    // carries volume "3".
    karbar.m_aRows = {Book(5, "a.txt"), Book(12, "b.txt", "3"), Book(7, "c.txt")};
    // A zip with the text file's stem beside it is expected to become the added row's FileMolhaq
    // and MasirFileMolhaq.
    vlm::test::writeFile(books + "Tafsir.txt", "text");
    vlm::test::writeFile(books + "Tafsir.zip", "PK");
    CKarbarD3_1 page(karbar, context);
    page.resize(900, 520);
    page.show();
    QApplication::processEvents();
    vlm::test::saveScreenshot(&page, QString::fromStdString(std::string("book_list_") + GetParam() + ".png"));
    EXPECT_EQ(page.list()->GetItemCount(), 3);
    EXPECT_EQ(page.list()->GetItemText(1, ShomareKetab), "12");
    // kRowIndexColumn shows the row's position counted from 0.
    EXPECT_EQ(page.list()->GetItemText(2, kRowIndexColumn), "2");

    // Add Book with row 1 focused opens the editor on a copy of it: number 12 is offered as 13,
    // volume 3 as 4, the file is cleared, and OK stays disabled until a text file is taken.
    Select(page, {1});
    bool edited = false;
    onDialog = [&](QDialog& dialog) {
        auto& editor = dynamic_cast<CKarbarD3_2&>(dialog);
        std::string number, volume, file;
        editor.edit(ShomareKetab)->GetText(number);
        editor.edit(Joz)->GetText(volume);
        editor.edit(Molaf)->GetText(file);
        EXPECT_EQ(number, "13");
        EXPECT_EQ(volume, "4");
        EXPECT_TRUE(file.empty());
        EXPECT_FALSE(editor.Control(CKarbarD3_2::IdOk)->isEnabled());
        EXPECT_EQ(editor.combo(CKarbarD3_2::IdGroupCombo)->currentIndex(), 1);
        editor.show();
        QApplication::processEvents();
        // The geometries are taken before the file is chosen so the checks below can show that
        // taking it moves neither field.
        const QRect fileField = editor.edit(Molaf)->geometry(), pathField = editor.edit(NameFile)->geometry();
        EXPECT_TRUE(editor.TakeTextFile(books + "Tafsir.txt"));
        EXPECT_TRUE(editor.Control(CKarbarD3_2::IdOk)->isEnabled());
        EXPECT_EQ(editor.edit(Molaf)->geometry(), fileField) << "the chosen file shows in its own field";
        EXPECT_EQ(editor.edit(NameFile)->geometry(), pathField);
        // The spaces round the title are expected to be trimmed by OK, since the added row holds
        // "New title".
        editor.edit(NameKetab)->SetWideText(QStringLiteral("  New title  "));
        editor.resize(editor.sizeHint());
        editor.show();
        QApplication::processEvents();
        vlm::test::saveScreenshot(&editor, QString::fromStdString(std::string("book_editor_") + GetParam() + ".png"));
        editor.OnBnClickedOk();
        edited = true;
        // The editor's result after OK is what the page receives back from runDialog.
        return editor.result();
    };
    page.OnBnClickedAddBook();
    ASSERT_TRUE(edited);
    ASSERT_EQ(karbar.m_aRows.size(), 4u);
    const BookTableKarbar& added = karbar.m_aRows[3];
    EXPECT_EQ(added[ShomareKetab], "13");
    EXPECT_EQ(added[Joz], "4");
    EXPECT_EQ(added[NameKetab], "New title");
    EXPECT_EQ(added[Molaf], "Tafsir.txt");
    EXPECT_EQ(added[NameFile], books + "Tafsir.txt");
    EXPECT_EQ(added[FileMolhaq], "Tafsir.zip");
    EXPECT_EQ(added[MasirFileMolhaq], books + "Tafsir.zip");
    EXPECT_EQ(added[Group], kGroup);
    EXPECT_EQ(page.list()->GetItemCount(), 4);
    EXPECT_EQ(page.list()->Rows().FocusedRow(), 3);

    // Book information of the focused row.
    page.OnBookInfo();
    // 13 comes from the focused row's ShomareKetab.
    EXPECT_EQ(infoBook, 13);
    EXPECT_NE(infoText.find("New title"), std::string::npos);

    // Next sorts by number.
    page.OnBnClickedNext();
    // The expected order 5, 7, 12, 13 is numeric; a string sort would put "12" and "13" before
    // "5".
    EXPECT_EQ(page.m_nResult, CKarbarD3_1::ResultNext);
    std::vector<std::string> numbers;
    for (const auto& row : karbar.m_aRows) numbers.push_back(row[ShomareKetab]);
    EXPECT_EQ(numbers, (std::vector<std::string>{"5", "7", "12", "13"}));
}

// Add Book on the first of two books numbered 1 and 2 offers 3, and the
// list then numbers its three books apart.
TEST_P(BookListPageTest, AddBookOffersANumberNoOtherBookHas) {
    karbar.m_aRows = {Book(1, "a.txt"), Book(2, "b.txt")};
    vlm::test::writeFile(books + "c.txt", "text");
    CKarbarD3_1 page(karbar, context);
    page.show();
    Select(page, {0});
    std::string offered;
    onDialog = [&](QDialog& dialog) {
        auto& editor = dynamic_cast<CKarbarD3_2&>(dialog);
        editor.edit(ShomareKetab)->GetText(offered);
        EXPECT_TRUE(editor.TakeTextFile(books + "c.txt"));
        editor.edit(NameKetab)->SetWideText(QStringLiteral("Third"));
        editor.OnBnClickedOk();
        return editor.result();
    };
    page.OnBnClickedAddBook();
    EXPECT_EQ(offered, "3");
    std::set<std::string> numbers;
    // Collected into a set because only the numbers, not their row order, are checked.
    for (int item = 0; item < page.list()->GetItemCount(); ++item)
        numbers.insert(page.list()->GetItemText(item, ShomareKetab));
    EXPECT_EQ(numbers, (std::set<std::string>{"1", "2", "3"}));
}

TEST_P(BookListPageTest, TheEditorRefusesEmptyAndOverlongTextFiles) {
    karbar.m_EditRow = Book(1, "");
    CKarbarD3_2 editor(karbar, context);
    editor.ensureInitialised();
    struct Case {
        const char* name;
        std::uintmax_t size;
        bool taken;
    } cases[] = {{"empty.txt", 0, false}, {"limit.txt", 30000000, true}, {"over.txt", 30000001, false}};
    for (const Case& c : cases) {
        // Each file is created empty and then resized, which gives the wanted size without writing
        // its contents.
        std::ofstream(books + c.name).close();
        fs::resize_file(books + c.name, c.size);
        // Counting before each case checks that a refusal asks exactly one question and a taken
        // file asks none.
        const std::size_t before = asker.asked().size();
        EXPECT_EQ(editor.TakeTextFile(books + c.name), c.taken) << c.name;
        EXPECT_EQ(asker.asked().size(), before + (c.taken ? 0 : 1)) << c.name;
        if (!c.taken)
            EXPECT_EQ(asker.asked().back().firstText,
                      vlm::formatChecked(vlm::controls::uiString(vlm::ui_string::kTextFileSizeLimit), {30LL}));
    }
}

// The file fields are 8-bit: an Arabic or Farsi name goes in through the
// code table (the path keeps the file system's bytes, so the file still
// opens, and shows as the user sees it); a name the table cannot hold is
// refused with message 164, which shows the name as it is.
TEST_P(BookListPageTest, TheEditorTakesFileNamesThroughTheCodeTable) {
    const struct {
        const char* name;
        std::string utf8Stem, codeStem;  // codeStem empty: refused
    } cases[] = {
        {"Arabic", "تفسير", "\xCA\xDD\xD3\xED\xD1"},
        {"Farsi", "گزیده", "\x90\xD2\xED\xCF\xE5"},  // ی is held as ي
        {"outside the table", "书", ""},
    };
    // Each case starts from a fresh editor over a blank Book(1, "") row, so one case's choice
    // cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        karbar.m_EditRow = Book(1, "");
        CKarbarD3_2 editor(karbar, context);
        editor.ensureInitialised();
        const std::string text = books + c.utf8Stem + ".txt", zip = books + c.utf8Stem + ".zip";
        vlm::test::writeFile(text, "text");
        vlm::test::writeFile(zip, "zip");
        const std::size_t before = asker.asked().size();
        // The row is copied before the attempt so a refusal can be checked to leave it exactly as
        // it was.
        const BookTableKarbar earlier = karbar.m_EditRow;
        const bool taken = editor.TakeTextFile(text);
        if (c.codeStem.empty()) {
            EXPECT_FALSE(taken);
            ASSERT_EQ(asker.asked().size(), before + 1);
            EXPECT_EQ(asker.askedNumbers().back(), 164);
            EXPECT_EQ(asker.asked().back().shownName, c.utf8Stem + ".txt") << "the name as the user sees it";
            EXPECT_EQ(karbar.m_EditRow, earlier) << "nothing of the refused file is kept";
            continue;
        }
        ASSERT_TRUE(taken);
        EXPECT_EQ(asker.asked().size(), before);
        editor.edit(NameKetab)->SetWideText(QStringLiteral("Title"));
        editor.OnBnClickedOk();
        const BookTableKarbar& row = karbar.m_EditRow;
        EXPECT_EQ(row[Molaf], c.codeStem + ".txt");
        EXPECT_EQ(row[FileMolhaq], c.codeStem + ".zip");
        EXPECT_EQ(row[NameFile], text) << "the path still opens the file";
        EXPECT_EQ(row[MasirFileMolhaq], zip);
        std::string shown;
        editor.edit(Molaf)->GetText(shown);
        EXPECT_EQ(shown, c.codeStem + ".txt") << "no mojibake in the editor";
        // NameFile's 8-bit text is checked only for the code-table name inside it, and its wide
        // text for the whole UTF-8 path.
        editor.edit(NameFile)->GetText(shown);
        EXPECT_NE(shown.find(c.codeStem + ".txt"), std::string::npos) << "the path shows its name in letters";
        EXPECT_EQ(editor.edit(NameFile)->wideText(), QString::fromStdString(text)) << "the path as the user sees it";
        EXPECT_EQ(editor.edit(MasirFileMolhaq)->wideText(), QString::fromStdString(zip));
    }
}

// Rows 0 and 2 (books 1 and 3) are selected; a No to question 42 keeps all four rows, and a Yes
// removes both, leaving books 2 and 4.
TEST_P(BookListPageTest, DeleteAsksAndRemovesTheSelectedRows) {
    karbar.m_aRows = {Book(1, "a.txt"), Book(2, "b.txt"), Book(3, "c.txt"), Book(4, "d.txt")};
    CKarbarD3_1 page(karbar, context);
    page.show();
    Select(page, {0, 2});
    asker.push(vlm::kNo);
    page.OnBnClickedDeleteRecord();
    EXPECT_EQ(karbar.m_aRows.size(), 4u);
    Select(page, {0, 2});
    asker.push(vlm::kYes);
    page.OnBnClickedDeleteRecord();
    ASSERT_EQ(karbar.m_aRows.size(), 2u);
    EXPECT_EQ(karbar.m_aRows[0][ShomareKetab], "2");
    EXPECT_EQ(karbar.m_aRows[1][ShomareKetab], "4");
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{42, 42}));

    // Cancel and Previous ask; only Yes leaves.
    asker.push(vlm::kNo);
    page.OnCancel();
    EXPECT_EQ(page.m_nResult, 0);
    asker.push(vlm::kNo);
    page.OnBnClickedPrevious();
    EXPECT_EQ(page.m_nResult, 0);
    asker.push(vlm::kYes);
    page.OnCancel();
    EXPECT_EQ(page.m_nResult, CKarbarD3_1::ResultCancel);
    // askedNumbers holds every question since the test began: two deletes (42), Cancel (97),
    // Previous (104), Cancel again (97).
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{42, 42, 97, 104, 97}));
}

TEST_P(BookListPageTest, GroupsDialogAddsDeletesAndMovesBooks) {
    karbar.m_aRows = {Book(1, "a.txt"), Book(2, "b.txt")};
    // Book 2 moves to personal group 4, the group deleted further down.
    karbar.m_aRows[1][GroupNo] = "4";
    // A fourth name in each language list makes group 4 a personal group, and the groups list
    // starts with that one item only.
    const std::string personal[3] = {kTitle, "P4", "Personal four"};
    for (int lang = 0; lang < 3; ++lang) karbar.m_saGroupNames[static_cast<std::size_t>(lang)].push_back(personal[lang]);
    CKarbarD3_3 groups(karbar, context);
    groups.ensureInitialised();
    ASSERT_EQ(groups.list()->GetItemCount(), 1);

    // Add: a library group's name is refused first, then a new one taken.
    int round = 0;
    // The names dialog opens twice: round 0 gives "G1", a library group's name, which is refused
    // with 88 and brings the dialog back; round 1 gives "N5", which is kept.
    onDialog = [&](QDialog& dialog) {
        auto& names = dynamic_cast<CAddGroup&>(dialog);
        // Result 0 means the dialog is still open, so each OnOK can be judged by result().
        names.setResult(0);  // as exec starts
        const std::string arabic = round++ == 0 ? "G1" : "N5";
        names.edit(0)->SetWideText(QString::fromStdString(arabic));
        names.edit(1)->SetWideText(QStringLiteral("F5"));
        // A missing name is asked for and the dialog stays.
        names.edit(2)->SetWideText(QString());
        // With the third name empty, OK asks for it (kInputName) and the dialog stays; the second
        // OnOK of each round has all three names filled.
        names.OnOK();
        EXPECT_EQ(names.result(), 0);
        EXPECT_EQ(asker.asked().back().firstText, vlm::controls::uiString(vlm::ui_string::kInputName));
        names.edit(2)->SetWideText(QStringLiteral("E5"));
        names.OnOK();
        return names.result();
    };
    groups.OnBnClickedAddGroup();
    EXPECT_EQ(round, 2);
    ASSERT_EQ(groups.list()->GetItemCount(), 2);
    // Column 3 shows the new group's number, 5, one above the personal group 4.
    EXPECT_EQ(groups.list()->GetItemText(1, 3), "5");
    // 0 is the number the missing-name question is recorded under: missing name, refused "G1"
    // (88), missing name again.
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{0, 88, 0}));
    groups.resize(640, 360);
    groups.show();
    QApplication::processEvents();
    vlm::test::saveScreenshot(&groups, QString::fromStdString(std::string("book_groups_") + GetParam() + ".png"));

    // Delete group 4, which a book uses: OK without a target is refused, then
    // the former group 5 (number 4 after the deletion) is chosen.
    groups.list()->Rows().SetFocus(0);
    int targetRuns = 0;
    onDialog = [&](QDialog& dialog) {
        auto& target = dynamic_cast<CKarbarD3_3_1&>(dialog);
        ++targetRuns;
        EXPECT_EQ(target.comboBox()->count(), 4);  // three library groups and group 5
        // OK with no choice leaves result 0; index 3, after the three library groups, is group 5.
        target.OnOK();
        EXPECT_EQ(target.result(), 0);
        target.comboBox()->setCurrentIndex(3);
        target.OnOK();
        return target.result();
    };
    asker.push(vlm::kYes);
    groups.OnBnClickedDeleteGroup();
    EXPECT_EQ(targetRuns, 1);
    ASSERT_EQ(groups.list()->GetItemCount(), 1);
    EXPECT_EQ(groups.list()->GetItemText(0, 3), "4");
    // Nothing reaches the state before OK.
    EXPECT_EQ(karbar.m_aRows[1][GroupNo], "4");
    // After OK, book 2's GroupNo is still "4" but now names the former group 5, so its Group text
    // is that group's name in the UI language: E5 for english, N5 otherwise.
    groups.OnOK();
    EXPECT_EQ(karbar.m_aRows[1][GroupNo], "4");
    EXPECT_EQ(karbar.m_aRows[1][Group], context.uiLanguage == 2 ? "E5" : "N5");
    // The first language's list keeps the three library names plus N5; the deleted group's name is
    // gone.
    EXPECT_EQ(karbar.m_saGroupNames[0].size(), 4u);
    EXPECT_EQ(karbar.m_saGroupNames[0][3], "N5");
}

// A refused name (message 88) brings the names dialog back: its second
// modal run shows the three inputs where its layout put them the first time,
// each on its own line, with what was typed.
TEST_P(BookListPageTest, TheNamesDialogComesBackInItsLayoutAfterARefusedName) {
    // Unlike the test above, the dialog really runs exec, so the inputs are laid out before their
    // places are read.
    CKarbarD3_3 groups(karbar, context);
    groups.ensureInitialised();
    std::vector<std::vector<QRect>> places;
    std::vector<std::string> shownArabic;
    int round = 0;
    onDialog = [&](QDialog& dialog) {
        auto& names = dynamic_cast<CAddGroup&>(dialog);
        // The zero-delay timer fires inside exec's event loop, after the dialog is shown;
        // processEvents lets its layout settle before the geometries are read.
        QTimer::singleShot(0, &names, [&] {
            QApplication::processEvents();
            std::vector<QRect> rects;
            for (int lang = 0; lang < 3; ++lang) rects.push_back(names.edit(lang)->geometry());
            places.push_back(rects);
            // In the second run this still holds the refused "G1", which is what the check on
            // shownArabic relies on.
            shownArabic.push_back(names.Name(0));
            names.edit(0)->SetWideText(QString::fromStdString(round++ == 0 ? "G1" : "N5"));
            names.edit(1)->SetWideText(QStringLiteral("F5"));
            names.edit(2)->SetWideText(QStringLiteral("E5"));
            names.OnOK();
        });
        // exec returns once OnOK accepts; the refused "G1" makes the page open the dialog a second
        // time, so each run sets its own timer.
        return names.exec();
    };
    groups.OnBnClickedAddGroup();
    ASSERT_EQ(places.size(), 2u);
    // All three names are filled in both runs, so the only question is 88.
    EXPECT_EQ(asker.askedNumbers(), std::vector<int>{88});
    EXPECT_EQ(shownArabic[1], "G1") << "the refused name comes back to be changed";
    EXPECT_EQ(places[1], places[0]) << "the inputs keep their places";
    for (const auto& rects : places) {
        // Each input's bottom lies above the next input's top, so no two share a line.
        EXPECT_LT(rects[0].bottom(), rects[1].top());
        EXPECT_LT(rects[1].bottom(), rects[2].top());
    }
    ASSERT_EQ(groups.list()->GetItemCount(), 1);
}

// Every TEST_P runs once for "arabic" and once for "english".
INSTANTIATE_TEST_SUITE_P(Languages, BookListPageTest, ::testing::Values("arabic", "english"));

}  // namespace
