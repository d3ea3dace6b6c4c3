// The check & correct page and its settings dialog over the sample texts:
// the result list (warnings hidden when every fix is on, the row cap), the
// converted copies that Previous and Cancel delete (and nothing else), Next
// writing the collection, and the settings kept or refused.
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "import/core/karbar_data.h"
#include "import/core/text_converter.h"
#include "import/ui/karbar_d4_1.h"
#include "import/ui/karbar_d4_2.h"
#include "platform/asker.h"
#include "platform/long_operation.h"
#include "tests/import/cp1256_text.h"
#include "tests/import/sample_tag_tables.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_library.h"
#include "tests/support/hosted_app.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QTimer>

#include <filesystem>

using namespace vlm::import;
namespace fs = std::filesystem;

namespace {

// Sample texts lie in samples/import beside the resources folder.
std::string Sample(const std::string& name) { return vlm::test::resourcesFolder() + "/../samples/import/" + name; }

// Each test runs once per language that buildTestLibrary is given, as instantiated at the end of
// the file.
class CheckPageTest : public ::testing::TestWithParam<const char*> {
protected:
    CheckPageTest() : scoped(asker) {
        vlm::test::buildTestLibrary(library.path(), GetParam());
        app = std::make_unique<vlm::test::HostedApp>(library.path());
        EXPECT_EQ(app->ConstructionPending, 0);
        EXPECT_TRUE(app->LoadFonts());
        coding = work.path() + "/coding/";
        // The tests below look for converted texts under coding/input/ and the written collection
        // under coding/data/.
        EXPECT_EQ(karbar.CreateWorkFolders(coding), 1);
        karbar.m_strControlCodes = sample.karbar.m_strControlCodes;
        karbar.m_saControlTexts = sample.karbar.m_saControlTexts;
        karbar.m_aTagDefs = sample.karbar.m_aTagDefs;
        karbar.m_nTagCount = sample.karbar.m_nTagCount;
        // The spaces around the first name are kept here so the check can be seen trimming them.
        karbar.m_saTextLanguages = {Cp1256(" عربي "), Cp1256("فارسي")};
        fs::create_directories(work.path() + "/src");
        for (const char* name : {"arabic-cp1256.txt", "farsi-utf8.txt", "arabic-utf16.txt"}) {
            const std::string path = work.path() + "/src/" + name;
            // The texts are copied, so tests can check that Previous and Cancel leave the sources
            // untouched.
            fs::copy_file(Sample(name), path);
            BookTableKarbar row{};
            row[NameFile] = path;
            row[Molaf] = name;
            row[NameKetab] = name;
            row[ZabanNo] = "0";
            // Books are numbered 1, 2, 3 from the row count at the time each row is added.
            row[ShomareKetab] = std::to_string(karbar.m_aRows.size() + 1);
            karbar.m_aRows.push_back(row);
        }
    }
    static std::string Cp1256(const std::string& utf8) { return vlm::test::Cp1256(utf8); }
    // The page points into the fixture's sample tables, so it must not outlive the fixture. It is
    // initialised before being returned.
    std::unique_ptr<CKarbarD4_1> Page(bool standalone = false) {
        auto page = std::make_unique<CKarbarD4_1>(karbar);
        page->m_bStandalone = standalone;
        page->m_pValueTables = &sample.tables;
        page->ensureInitialised();
        return page;
    }
    // Column 3 of each result row holds its kind text, error or warning, as the UI strings
    // compare.
    std::vector<std::string> Kinds(const CKarbarD4_1& page) const {
        std::vector<std::string> kinds;
        for (int r = 0; r < page.Results().GetItemCount(); ++r) kinds.push_back(page.Results().GetItemText(r, 3));
        return kinds;
    }

    vlm::test::TempFolder library, work;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped;
    std::unique_ptr<Cvlm1App> app;
    vlm::test::SampleTagTables sample;
    CKarbarData karbar;
    std::string coding;
};

TEST_P(CheckPageTest, OpensWithEveryFixOnAndNextDisabled) {
    auto page = Page();
    for (int id : {CKarbarD4_1::IdAutoFixCtrl, CKarbarD4_1::IdAutoFixPage, CKarbarD4_1::IdAutoFixTags})
        EXPECT_TRUE(page->Check(id)->isChecked()) << id;
    EXPECT_FALSE(page->Button(CKarbarD4_1::IdNext)->isEnabled());
    EXPECT_TRUE(page->Button(CKarbarD4_1::IdPrevious)->isEnabled());
    // A standalone page has no Previous step.
    EXPECT_FALSE(Page(true)->Button(CKarbarD4_1::IdPrevious)->isEnabled()) << "standalone";
    page->Check(CKarbarD4_1::IdAutoFixPage)->click();
    // The click changes both the member and the check box.
    EXPECT_EQ(page->m_bAutoFixPage, 0);
    EXPECT_FALSE(page->Check(CKarbarD4_1::IdAutoFixPage)->isChecked());
}

TEST_P(CheckPageTest, AllFixesOnHideWarningsAndEnableNext) {
    auto page = Page();
    page->Button(CKarbarD4_1::IdCheck)->click();
    EXPECT_EQ(page->Results().GetItemCount(), 0) << "every problem of the samples is a warning when all is fixed";
    EXPECT_EQ(page->m_bHasErrors, 0);
    EXPECT_TRUE(page->Button(CKarbarD4_1::IdNext)->isEnabled());
    // One converted copy is made per book, named after its Molaf name.
    EXPECT_EQ(page->ConvertedFiles().size(), 3u);
    for (const char* name : {"arabic-cp1256.txt", "farsi-utf8.txt", "arabic-utf16.txt"})
        EXPECT_TRUE(fs::exists(coding + "input/" + name)) << name;
    const std::string converted = vlm::test::readFile(coding + "input/farsi-utf8.txt");
    EXPECT_NE(converted.find(Cp1256("< لغة النص = عربي >")), std::string::npos) << "the language resolved and trimmed";

    // Standalone: the check runs, Next stays off.
    auto standalone = Page(true);
    // Calling the handler directly runs the same check as the button.
    standalone->OnBnClickedCheck();
    EXPECT_FALSE(standalone->Button(CKarbarD4_1::IdNext)->isEnabled());
}

TEST_P(CheckPageTest, TagFixingOffListsErrorsAndKeepsNextDisabled) {
    auto page = Page();
    page->show();
    // Turning tag fixing off makes warnings listed as well as errors.
    page->Check(CKarbarD4_1::IdAutoFixTags)->click();
    page->Button(CKarbarD4_1::IdCheck)->click();
    ASSERT_GT(page->Results().GetItemCount(), 0);
    EXPECT_EQ(page->m_bHasErrors, 1);
    EXPECT_FALSE(page->Button(CKarbarD4_1::IdNext)->isEnabled());
    const auto kinds = Kinds(*page);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), app->UiString(vlm::ui_string::kError)), kinds.end()) << "an error";
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), app->UiString(vlm::ui_string::kWarning)), kinds.end())
        << "warnings are listed too";
    EXPECT_EQ(page->Results().GetItemText(0, 4), "1");
    // Column 1 of the first row names the first book's source file.
    EXPECT_EQ(page->Results().GetItemText(0, 1), karbar.m_aRows[0][NameFile]);
    ASSERT_TRUE(vlm::test::saveScreenshot(page.get(), QString::fromStdString(std::string("check_page_") + GetParam() + ".png")));
}

// A fix that took a page out of the book is listed though every fix is on
// (where the other warnings are not); it blocks nothing.
TEST_P(CheckPageTest, AFixThatTakesAPageOutIsListedWithEveryFixOn) {
    const std::string path = work.path() + "/src/verse.txt";
    vlm::test::writeFile(path, Cp1256("<صفحة>1</صفحة>\r\n<آية>أول<صفحة>2</صفحة>ثان</آية>\r\n"));
    // The rows are cut to one, so only this book is checked.
    karbar.m_aRows.resize(1);
    karbar.m_aRows[0][NameFile] = path;
    karbar.m_aRows[0][Molaf] = "verse.txt";
    auto page = Page();
    page->Button(CKarbarD4_1::IdCheck)->click();
    ASSERT_EQ(page->Results().GetItemCount(), 1);
    EXPECT_EQ(Kinds(*page), std::vector<std::string>{app->UiString(vlm::ui_string::kWarning)});
    EXPECT_NE(page->Results().GetItemText(0, 2).find(Cp1256("صفحة")), std::string::npos) << "the page tag is named";
    EXPECT_EQ(page->m_bHasErrors, 0);
    EXPECT_TRUE(page->Button(CKarbarD4_1::IdNext)->isEnabled());
}

TEST_P(CheckPageTest, PreviousAndCancelDeleteOnlyTheConvertedCopies) {
    // A file the check did not create must survive both Cancel and Previous.
    const std::string mine = coding + "input/mine.txt";
    vlm::test::writeFile(mine, "the user's own file");
    {
        auto page = Page();
        page->OnBnClickedCheck();
        // No to question 97 keeps the page open (result 0) and keeps the converted files.
        asker.push(vlm::kNo);
        page->Button(CKarbarD4_1::IdCancel)->click();
        EXPECT_EQ(asker.askedNumbers().back(), 97);
        EXPECT_TRUE(fs::exists(coding + "input/arabic-cp1256.txt")) << "No keeps the converted files";
        EXPECT_EQ(page->m_nResult, 0);
        // Yes cancels the page and deletes the converted copies.
        asker.push(vlm::kYes);
        page->Button(CKarbarD4_1::IdCancel)->click();
        EXPECT_EQ(page->m_nResult, CKarbarD4_1::ResultCancel);
        EXPECT_FALSE(fs::exists(coding + "input/arabic-cp1256.txt"));
    }
    {
        auto page = Page();
        page->OnBnClickedCheck();
        EXPECT_TRUE(fs::exists(coding + "input/farsi-utf8.txt"));
        // Previous sets ResultPrevious and removes the converted copies.
        page->Button(CKarbarD4_1::IdPrevious)->click();
        EXPECT_EQ(page->m_nResult, CKarbarD4_1::ResultPrevious);
        EXPECT_FALSE(fs::exists(coding + "input/farsi-utf8.txt"));
    }
    EXPECT_EQ(vlm::test::readFile(mine), "the user's own file");
    for (const char* name : {"arabic-cp1256.txt", "farsi-utf8.txt", "arabic-utf16.txt"})
        EXPECT_TRUE(fs::exists(work.path() + "/src/" + name)) << "the sources stay: " << name;

    auto standalone = Page(true);
    // A standalone page asks question 124 on Cancel instead of 97.
    asker.push(vlm::kYes);
    standalone->OnCancel();
    EXPECT_EQ(asker.askedNumbers().back(), 124);
}

TEST_P(CheckPageTest, EscStopsTheRunAndSameNamedTextsAreRefused) {
    auto page = Page();
    vlm::longop::clearKeyPresses();
    // The key press is recorded before the run, so the check meets Esc before converting anything.
    vlm::longop::recordKeyPress(Qt::Key_Escape);
    page->OnBnClickedCheck();
    EXPECT_EQ(page->m_bHasErrors, 1);
    EXPECT_TRUE(page->ConvertedFiles().empty()) << "Esc before the first book";
    EXPECT_FALSE(page->Button(CKarbarD4_1::IdNext)->isEnabled());

    // A second book whose text file has the first one's name.
    fs::create_directories(work.path() + "/other");
    // The twin has the first book's file name but lives in another folder with different content.
    fs::copy_file(Sample("farsi-utf8.txt"), work.path() + "/other/arabic-cp1256.txt");
    BookTableKarbar twin = karbar.m_aRows[0];
    twin[NameFile] = work.path() + "/other/arabic-cp1256.txt";
    karbar.m_aRows.push_back(twin);
    page->OnBnClickedCheck();
    // Only one error row is listed, naming the twin's source path.
    ASSERT_EQ(page->Results().GetItemCount(), 1);
    EXPECT_EQ(page->Results().GetItemText(0, 1), twin[NameFile]);
    EXPECT_EQ(page->Results().GetItemText(0, 3), app->UiString(vlm::ui_string::kError));
    EXPECT_FALSE(page->Button(CKarbarD4_1::IdNext)->isEnabled());
    // The first book's converted copy is not overwritten by the twin's text.
    EXPECT_EQ(vlm::test::readFile(coding + "input/arabic-cp1256.txt").find(Cp1256("کتاب خوب")), std::string::npos)
        << "the first book's converted text is kept";
}

TEST_P(CheckPageTest, ResultListStopsAt75000Rows) {
    auto page = Page();
    // Tag fixing is turned off here so that warnings are added to the list.
    page->OnBnClickedAutofixTags();  // warnings are listed
    int full = 0;
    // The first kMaxResults − 1 adds return 0. The add that fills the list returns 1, and any
    // later add returns 0 and is dropped.
    for (int i = 0; i < CKarbarD4_1::kMaxResults - 1; ++i) full += page->AddCheckResult("m", "f", "1", kWarning);
    EXPECT_EQ(full, 0);
    EXPECT_EQ(page->m_bHasErrors, 0);
    EXPECT_EQ(page->AddCheckResult("m", "f", "1", kWarning), 1) << "the 75,000th row fills the list";
    EXPECT_EQ(page->AddCheckResult("m", "f", "1", kError), 0);
    EXPECT_EQ(page->Results().GetItemCount(), CKarbarD4_1::kMaxResults);
    // An error past the cap is not listed but still marks the page as having errors.
    EXPECT_EQ(page->m_bHasErrors, 1);
    // Filling the list asks exactly one question, and its text names the cap.
    ASSERT_EQ(asker.askedNumbers(), std::vector<int>{0});
    EXPECT_NE(asker.asked()[0].firstText.find("75000"), std::string::npos);

    auto allFixed = Page();
    // With every fix on, a warning is neither listed nor counted toward the cap.
    EXPECT_EQ(allFixed->AddCheckResult("m", "f", "1", kWarning), 0);
    EXPECT_EQ(allFixed->Results().GetItemCount(), 0) << "a warning is not listed when every fix is on";
    allFixed->AddCheckResult("m", "f", "1", kError);
    allFixed->OnInitDialog();
    EXPECT_EQ(allFixed->m_bHasErrors, 1);
}

TEST_P(CheckPageTest, NextWritesTheCollection) {
    auto page = Page();
    // The page's sources are stubbed: only the table "bookslist" exists, and the word length is
    // fixed at 12.
    page->m_sources.hasTable = [](const std::string& name) { return name == "bookslist"; };
    page->m_sources.wordLength = 12;
    page->OnBnClickedCheck();
    ASSERT_TRUE(page->Button(CKarbarD4_1::IdNext)->isEnabled());
    // No to question 82 keeps the page open and writes no collection.
    asker.push(vlm::kNo);
    page->Button(CKarbarD4_1::IdNext)->click();
    EXPECT_EQ(page->m_nResult, 0) << "No to message 82 keeps the page open";
    EXPECT_FALSE(fs::exists(coding + "data/add_F1012"));
    asker.push(vlm::kYes);
    // Yes writes shvnintr.fce and data/add_F1012, then ends the page with ResultNext.
    page->Button(CKarbarD4_1::IdNext)->click();
    EXPECT_EQ(asker.askedNumbers(), (std::vector<int>{82, 82}));
    EXPECT_EQ(page->m_nResult, CKarbarD4_1::ResultNext);
    EXPECT_TRUE(fs::exists(coding + "shvnintr.fce"));
    EXPECT_TRUE(fs::exists(coding + "data/add_F1012"));
    EXPECT_TRUE(fs::exists(coding + "input/arabic-cp1256.txt")) << "the converted texts stay for the builder";
}

TEST_P(CheckPageTest, SettingsDialogKeepsTheStoredPairAndRefusesZero) {
    // The stored pair is kPairs[1], which the dialog must preselect.
    karbar.m_strAngleReplacement = CKarbarD4_2::kPairs[1];
    {
        CKarbarD4_2 dialog(karbar);
        EXPECT_EQ(dialog.Pairs().currentIndex(), 1) << "the stored pair is preselected";
        EXPECT_TRUE(dialog.Radio(CKarbarD4_2::IdToSpace)->isChecked());
        std::string words;
        dialog.WordsPerPage().GetText(words);
        // The default words per page shown in the dialog is 700.
        EXPECT_EQ(words, "700");
        ASSERT_TRUE(vlm::test::saveScreenshot(&dialog, QString::fromStdString(std::string("check_settings_") + GetParam() + ".png")));
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(karbar.m_strAngleReplacement, CKarbarD4_2::kPairs[1]) << "OK keeps an earlier choice";
    }
    {
        CKarbarD4_2 dialog(karbar);
        dialog.Radio(CKarbarD4_2::IdToCode)->click();
        // " 0 " is refused with question 90. The dialog stays open, and only the radio choice has
        // been stored.
        dialog.WordsPerPage().SetWideText(QStringLiteral(" 0 "));
        dialog.Pairs().setCurrentIndex(2);
        dialog.OnOK();
        EXPECT_EQ(asker.askedNumbers(), std::vector<int>{90});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(karbar.m_nWordsPerPage, 700);
        EXPECT_EQ(karbar.m_strAngleReplacement, CKarbarD4_2::kPairs[1]);
        EXPECT_EQ(karbar.m_bControlToSpace, 0) << "the radio choice is stored at once";
        // " 350 " is accepted with its spaces trimmed, and the pair chosen at index 2 is stored as
        // "()".
        dialog.WordsPerPage().SetWideText(QStringLiteral(" 350 "));
        dialog.OnOK();
        EXPECT_EQ(karbar.m_nWordsPerPage, 350);
        EXPECT_EQ(karbar.m_strAngleReplacement, "()");
    }
}

// The language name is passed to buildTestLibrary and used in the screenshot file names.
INSTANTIATE_TEST_SUITE_P(Languages, CheckPageTest, ::testing::Values("arabic", "english"));

}  // namespace
