// The check & correct page of the personal-book wizard in the running
// program: its rules come from the library's coded table file through the
// program's wiring, it converts the sample user texts into the coding
// folder and Next writes the collection files there.
#include "app/ui/vlm1_app.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "import/core/karbar_data.h"
#include "import/ui/karbar_d4_1.h"
#include "import/ui/import_check_session.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QDir>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

// Copies the three sample texts into folder and appends one table row per text, naming the copy as
// the file to read. std::filesystem::copy_file throws if a copy already exists, so folder must not
// already hold these names.
void AddSampleRows(CKarbarData& karbar, const std::string& folder) {
    fs::create_directories(folder);
    for (const char* name : {"arabic-cp1256.txt", "farsi-utf8.txt", "arabic-utf16.txt"}) {
        const std::string path = folder + "/" + name;
        fs::copy_file(vlm::test::resourcesFolder() + "/../samples/import/" + name, path);
        BookTableKarbar row{};
        row[NameFile] = path;
        row[Molaf] = name;
        row[NameKetab] = name;
        row[ZabanNo] = "0";
        // Book numbers follow the rows already in the table: starting from an empty table the
        // samples get 1, 2 and 3.
        row[ShomareKetab] = std::to_string(karbar.m_aRows.size() + 1);
        karbar.m_aRows.push_back(row);
    }
}

TEST(ImportCheckEndToEnd, TheSampleTextsAreCheckedConvertedAndWritten) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    CKarbarData karbar;
    // The session is built on the same app object three times and on karbar, which it fills with
    // the library's tag table and control codes before any row is added.
    vlm::import::ImportCheckSession session(app, app, app, karbar);
    ASSERT_TRUE(session.ready());
    EXPECT_EQ(karbar.m_nTagCount, 24) << "the tag table of the library";
    EXPECT_FALSE(karbar.m_strControlCodes.empty());
    AddSampleRows(karbar, program.folder.path() + "/texts");

    auto page = session.MakePage(program.frame());
    page->show();
    // Each click toggles the auto-fix option. The test expects the state after this click to leave
    // tag errors, and the state after the second click to clear them.
    page->Check(CKarbarD4_1::IdAutoFixTags)->click();
    page->Button(CKarbarD4_1::IdCheck)->click();
    EXPECT_GT(page->Results().GetItemCount(), 0);
    EXPECT_FALSE(page->Button(CKarbarD4_1::IdNext)->isEnabled()) << "tag errors block the collection";
    EXPECT_TRUE(page->grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("import_check_program_arabic.png"))));

    page->Check(CKarbarD4_1::IdAutoFixTags)->click();
    page->Button(CKarbarD4_1::IdCheck)->click();
    ASSERT_TRUE(page->Button(CKarbarD4_1::IdNext)->isEnabled());
    // Paths below are built by plain concatenation, so pathcoding has to end with a separator.
    const std::string coding = app.m_folders.pathcoding;
    for (const char* name : {"arabic-cp1256.txt", "farsi-utf8.txt", "arabic-utf16.txt"})
        EXPECT_TRUE(fs::exists(coding + "input/" + name)) << name;

    // The answer is queued before Next is clicked, so it is ready when Next asks its question
    // during the click.
    program.asker.push(vlm::kYes);
    page->Button(CKarbarD4_1::IdNext)->click();
    EXPECT_EQ(page->m_nResult, CKarbarD4_1::ResultNext);
    EXPECT_TRUE(fs::exists(coding + "shvnintr.fce"));
    EXPECT_TRUE(fs::exists(coding + "data/add_F1012"));
    // The sample texts are checked both in the coding folder and in the user's folder: the builder
    // works on the converted copies, while the originals are left where they were.
    EXPECT_TRUE(fs::exists(coding + "input/farsi-utf8.txt")) << "the builder reads the converted texts";
    EXPECT_TRUE(fs::exists(program.folder.path() + "/texts/farsi-utf8.txt")) << "the user's texts stay";
}

// A text file the check cannot read is named in the message as a path framed
// to read left to right, Arabic folder names and all, in the Arabic interface.
TEST(ImportCheckEndToEnd, AMissingTextFileIsNamedAsAPathThatReadsLeftToRight) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    CKarbarData karbar;
    vlm::import::ImportCheckSession session(app, app, app, karbar);
    ASSERT_TRUE(session.ready());
    // Neither the Arabic-named folder nor the file is ever created, so the check must report the
    // file as unreadable.
    const std::string missing = program.folder.path() + "/نصوص/غائب.txt";
    BookTableKarbar row{};
    row[NameFile] = missing;
    row[Molaf] = "غائب.txt";
    row[NameKetab] = "غائب";
    row[ZabanNo] = "0";
    row[ShomareKetab] = "1";
    karbar.m_aRows.push_back(row);

    auto page = session.MakePage(program.frame());
    page->show();
    page->Button(CKarbarD4_1::IdCheck)->click();
    ASSERT_EQ(page->Results().GetItemCount(), 1);
    const std::string message = page->Results().GetItemText(0, 2);
    // The result text stays in the program's coding. It is converted to Unicode only so that a
    // failure prints readably.
    const std::string framed = "\xFD" + karbar.FileNames().Shown(missing) + "\xFD";
    EXPECT_NE(message.find(framed), std::string::npos) << app.CodeToUnicode(message).toStdString();
    EXPECT_TRUE(vlm::test::saveScreenshot(page.get(), QStringLiteral("import_check_missing_file_arabic.png")));
}

}  // namespace
