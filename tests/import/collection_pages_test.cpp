// The wizard's mode page and collection page over the builder's personal
// collection, in Arabic: what they list and enable, and the books they
// rebuild on Next. Screenshots go to screenshots/ beside the test program.
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "import/core/karbar_data.h"
#include "import/ui/karbar_d1.h"
#include "import/ui/karbar_d2.h"
#include "platform/asker.h"
#include "platform/long_operation.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/sample_tagged_text.h"
#include "tools/builder/book_corpus.h"
#include "tools/builder/library_builder.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm::import;

namespace {

class CollectionPagesFixture : public ::testing::Test {
protected:
    // The coding path ends in '/', so "Restore/" is appended directly. The restore folder exists
    // before any page runs.
    explicit CollectionPagesFixture(const std::string& language) : lib(language) {
        coding = lib.folder.file("user/coding/");
        state.CreateWorkFolders(coding);
        state.m_strRestoreFolder = coding + "Restore/";
        fs::create_directories(state.m_strRestoreFolder);
    }
    // The collection page over a copy of the builder's personal collection.
    KarbarD2Services ChosenCopyServices() {
        // The page works on a copy named "chosen" so its rebuilds leave the builder's "personal"
        // collection as it is.
        fs::copy(lib.folder.file("personal"), lib.folder.file("chosen"));
        KarbarD2Services services;
        services.settings.codingVersion = "1";
        services.settings.dataVersion = "20120404";
        // The callbacks capture the fixture by reference and must not outlive it. There is always
        // one terabyte free, so no space check stops the page. Every question is answered with 6
        // and its number recorded.
        services.chooseKeyFile = [&] { return std::optional<std::string>(lib.folder.file("chosen/add_F1000")); };
        services.freeBytes = [](const std::string&) { return std::optional<std::uint64_t>(1ull << 40); };
        services.ask = [&](int n, const std::string&) {
            asked.push_back(n);
            return 6;
        };
        return services;
    }
    // Every shown column is sized from the laid-out page: readable, not squeezed.
    static void ExpectReadableColumns(CKarbarD2& page) {
        // kColData5 columns are the only ones exempt from the 45-pixel minimum.
        for (CListCtrlEx* list : {page.collectionsList(), page.booksList()})
            for (int c = 0; c < list->m_nColumnCount; ++c)
                if (list->Column(c).kind != vlm::controls::kColData5) EXPECT_GE(list->Column(c).width, 45) << c;
    }
    // asker is declared before scope so that it exists when scope is built from it.
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scope{asker};
    vlm::test::KitLibrary lib;
    CKarbarData state;
    std::string coding;
    std::vector<int> asked;
};

class CollectionPagesTest : public CollectionPagesFixture {
protected:
    CollectionPagesTest() : CollectionPagesFixture("arabic") {}
};

class CollectionPagesEnglishTest : public CollectionPagesFixture {
protected:
    CollectionPagesEnglishTest() : CollectionPagesFixture("english") {}
};

TEST_F(CollectionPagesTest, CollectionPageListsChecksAndRebuilds) {
    KarbarD2Services services = ChosenCopyServices();
    int stopQuestions = 0;
    // Every stop question is answered Yes; the counter shows how many were asked.
    services.askStop = [&] { return ++stopQuestions > 0; };
    CKarbarD2 page(state, services);
    page.ensureInitialised();
    page.show();
    // With no collection chosen, Next and Finish stay disabled.
    EXPECT_FALSE(page.button(CKarbarD2::IdNext)->isEnabled());
    EXPECT_FALSE(page.button(CKarbarD2::IdFinish)->isEnabled());

    page.OnSelectCollection();
    // The count is taken after the first choice, so only messages from the second choice are
    // compared below.
    const std::size_t askedBefore = asker.askedNumbers().size();
    const auto corpus = vlm::builder::sampleCorpus(vlm::builder::BuildOptions{}.samplesDir);
    ASSERT_EQ(page.collectionsList()->GetItemCount(), 1);
    EXPECT_EQ(page.collectionsList()->GetItemText(0, 3), "20120404");
    // Its size: the bytes of every file its key file lists.
    std::uint64_t size = 0;
    for (const auto& e : fs::directory_iterator(lib.folder.file("chosen")))
        if (e.path().filename() != "add_F1000") size += e.file_size();
    // The expected size is the sum of the bytes of each file in the copy except the key file.
    EXPECT_EQ(page.collectionsList()->GetItemText(0, 2), std::to_string(size));
    EXPECT_EQ(page.booksList()->GetItemCount(), static_cast<int>(corpus.personal.size()));
    EXPECT_TRUE(page.button(CKarbarD2::IdNext)->isEnabled());
    EXPECT_TRUE(page.button(CKarbarD2::IdFinish)->isEnabled());
    vlm::test::saveScreenshot(&page, QStringLiteral("collection_page_arabic.png"));
    ExpectReadableColumns(page);

    // The focused book's information.
    std::string info;
    page.m_showBookInfo = [&](const std::string& text) { info = text; };
    page.OnBookInfo();
    // The focused book is row 0, so its title must appear in the text shown.
    EXPECT_NE(info.find(state.m_aRows[0][NameKetab]), std::string::npos) << info;

    // The same key file again: message 103, nothing added.
    page.OnSelectCollection();
    ASSERT_EQ(asker.askedNumbers().size(), askedBefore + 1);
    EXPECT_EQ(asker.askedNumbers().back(), 103);
    EXPECT_EQ(page.collectionsList()->GetItemCount(), 1);

    // Esc answered Yes: the page stays, no book is rebuilt.
    vlm::longop::recordKeyPress(Qt::Key_Escape);
    page.OnBnClickedNext();
    EXPECT_EQ(page.m_nResult, 0);
    EXPECT_EQ(stopQuestions, 1);
    EXPECT_FALSE(fs::exists(state.m_aRows[0][NameFile]));

    // No key is pending now, so no stop question is asked. Each book's text is rebuilt to equal
    // its sample tagged text.
    page.OnBnClickedNext();
    EXPECT_EQ(page.m_nResult, 1);
    EXPECT_EQ(stopQuestions, 1);
    for (std::size_t b = 0; b < corpus.personal.size(); ++b)
        EXPECT_EQ(vlm::test::readFile(state.m_aRows[b][NameFile]), vlm::test::sampleTaggedText(corpus.personal[b]));
}

TEST_F(CollectionPagesEnglishTest, CollectionPageReadsInEnglish) {
    CKarbarD2 page(state, ChosenCopyServices());
    page.ensureInitialised();
    page.show();
    page.OnSelectCollection();
    ASSERT_EQ(page.collectionsList()->GetItemCount(), 1);
    // The key-file button names what it does, as the Arabic and Farsi ones do.
    EXPECT_EQ(page.button(CKarbarD2::IdSelect)->caption(), "&Choose Collection");
    ExpectReadableColumns(page);
    vlm::test::saveScreenshot(&page, QStringLiteral("collection_page_english.png"));
}

TEST_F(CollectionPagesTest, ModePageWithoutInstalledCollection) {
    KarbarD1Services services;
    services.codingFolder = coding;
    CKarbarD1 page(state, services);
    page.ensureInitialised();
    page.show();
    // With no installed collection, neither add nor replace can be chosen, the mode stays 0 and
    // the restore folder is hidden.
    EXPECT_FALSE(page.radio(CKarbarD1::IdAddToCollection)->isEnabled());
    EXPECT_FALSE(page.radio(CKarbarD1::IdReplaceCollection)->isEnabled());
    EXPECT_EQ(state.m_bAddToCollection, 0);
    EXPECT_FALSE(page.control(CKarbarD1::IdRestoreFolder)->isVisible());
    // The field shows the restore folder without its trailing '/'.
    EXPECT_EQ(page.restoreField()->text().toStdString(), coding + "Restore");
    vlm::test::saveScreenshot(&page, QStringLiteral("mode_page_no_collection_arabic.png"));
}

// Where the books come from and what becomes of the installed collection
// are chosen apart: a click in one pair leaves the other pair's choice.
TEST_F(CollectionPagesTest, ModePageKeepsItsTwoChoicesApart) {
    KarbarD1Services services;
    services.collectionInstalled = true;
    services.codingFolder = coding;
    CKarbarD1 page(state, services);
    page.ensureInitialised();
    page.show();
    const auto checked = [&](int id) { return page.radio(id)->isChecked(); };
    EXPECT_TRUE(checked(CKarbarD1::IdAddFiles));
    EXPECT_TRUE(checked(CKarbarD1::IdAddToCollection));
    // The click on Replace is a real mouse click, so it also tests the radio grouping, not only
    // the handler.
    QTest::mouseClick(page.radio(CKarbarD1::IdReplaceCollection), Qt::LeftButton);
    EXPECT_TRUE(checked(CKarbarD1::IdAddFiles)) << "the source stays chosen";
    EXPECT_TRUE(checked(CKarbarD1::IdReplaceCollection));
    EXPECT_FALSE(checked(CKarbarD1::IdAddToCollection));
    EXPECT_EQ(state.m_bAddToCollection, 0);
    QTest::mouseClick(page.radio(CKarbarD1::IdAddCollection), Qt::LeftButton);
    EXPECT_TRUE(checked(CKarbarD1::IdAddCollection));
    EXPECT_FALSE(checked(CKarbarD1::IdAddFiles));
    EXPECT_TRUE(checked(CKarbarD1::IdReplaceCollection)) << "the mode stays chosen";
}

// Select Path shows only in add mode; in replace mode its letter, plain or
// with Alt, opens no folder browser.
TEST_F(CollectionPagesEnglishTest, ModePagesSelectPathRunsByItsLetterOnlyWhenShown) {
    lib.share->TypingLanguage = vlm::kLangEnglish;
    KarbarD1Services services;
    services.collectionInstalled = true;
    services.codingFolder = coding;
    int browsed = 0;
    services.chooseFolder = [&]() -> std::optional<std::string> {
        ++browsed;
        return std::nullopt;
    };
    CKarbarD1 page(state, services);
    page.ensureInitialised();
    page.show();
    QWidget* selectPath = page.control(CKarbarD1::IdSelectPath);
    const std::vector<QWidget*> controls = page.mnemonics().controls();
    const auto at = std::find(controls.begin(), controls.end(), selectPath);
    ASSERT_NE(at, controls.end()) << "Select Path has a letter";
    // The letter is looked up at Select Path's position in the page's mnemonic table. Qt's letter
    // keys are consecutive from Key_A, so the key code can be computed from it.
    const char letter = static_cast<char>(std::tolower(page.mnemonics().letters()[static_cast<std::size_t>(at - controls.begin())]));
    ASSERT_TRUE(letter >= 'a' && letter <= 'z');
    const int key = Qt::Key_A + (letter - 'a');
    struct Case {
        const char* name;
        bool addMode;
        Qt::KeyboardModifiers mods;
        int browsed;
    };
    const Case cases[] = {
        {"add mode, the letter", true, Qt::NoModifier, 1},
        {"add mode, Alt with it", true, Qt::AltModifier, 1},
        {"replace mode, the letter", false, Qt::NoModifier, 0},
        {"replace mode, Alt with it", false, Qt::AltModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switching the mode is what shows or hides Select Path, and it is checked before each key
        // is sent.
        if (c.addMode) page.OnAddToCollection();
        else page.OnReplaceCollection();
        ASSERT_EQ(selectPath->isVisible(), c.addMode);
        // Focus is moved to a radio button before each key so the letter reaches the page's own
        // handling.
        page.control(CKarbarD1::IdAddFiles)->setFocus();
        browsed = 0;
        // The page acts on the key release, so only a release is sent. chooseFolder returns no
        // folder, so each case changes nothing but the count.
        QKeyEvent up(QEvent::KeyRelease, key, c.mods);
        page.PreTranslateMessage(&up);
        EXPECT_EQ(browsed, c.browsed);
    }
}

TEST_F(CollectionPagesTest, ModePageRestoresTheInstalledCollectionInAddMode) {
    // The installed books as the application lists them.
    const std::string personal = lib.folder.file("personal/");
    CKarbarData installed;
    const auto corpus = vlm::builder::sampleCorpus(vlm::builder::BuildOptions{}.samplesDir);
    // The count of books is set before reading the books file.
    installed.m_nInfCount = static_cast<int>(corpus.personal.size());
    ASSERT_TRUE(installed.ReadBooksFile(personal + "add_F1012"));
    KarbarD1Services services;
    services.collectionInstalled = true;
    services.codingFolder = coding;
    services.installedKeyFile = personal + "add_F1000";
    services.installedBooksFile = personal + "add_F1012";
    // The installed books are passed as each book's file name, whether it has attachments and its
    // size.
    for (std::size_t b = 0; b < installed.m_aRows.size(); ++b)
        services.installedBooks.push_back({installed.m_aRows[b][Molaf], installed.m_aBooksInf[b].hasAttachments != 0,
                                           installed.m_aBooksInf[b].bookSize});
    services.freeBytes = [](const std::string&) { return std::optional<std::uint64_t>(1ull << 40); };
    std::vector<std::pair<std::string, std::string>> written;
    // Each path the page saves is recorded as a pair of key and folder.
    services.writePath = [&](const std::string& key, const std::string& folder) { written.emplace_back(key, folder); };

    CKarbarD1 page(state, services);
    page.ensureInitialised();
    page.show();
    // With an installed collection, the page opens in add mode with the restore folder shown.
    EXPECT_EQ(state.m_bAddToCollection, 1);
    EXPECT_TRUE(page.control(CKarbarD1::IdRestoreFolder)->isVisible());
    vlm::test::saveScreenshot(&page, QStringLiteral("mode_page_add_arabic.png"));
    // Replace mode hides both the restore folder and Select Path; the test then switches back to
    // add mode before Next.
    page.OnReplaceCollection();
    EXPECT_FALSE(page.control(CKarbarD1::IdRestoreFolder)->isVisible());
    EXPECT_FALSE(page.control(CKarbarD1::IdSelectPath)->isVisible());
    page.OnAddToCollection();

    page.OnBnClickedNext();
    ASSERT_EQ(page.m_nResult, 1);
    // Next saves the coding folder once, under "pathcoding".
    EXPECT_EQ(written, (std::vector<std::pair<std::string, std::string>>{{"pathcoding", coding}}));
    // The first chosen row equals the count of installed books, so the rows restored from the
    // installed collection come first.
    EXPECT_EQ(state.m_nFirstChosenRow, static_cast<int>(corpus.personal.size()));
    ASSERT_EQ(state.m_aRows.size(), corpus.personal.size());
    for (std::size_t b = 0; b < corpus.personal.size(); ++b) {
        // Each installed book is restored under the coding folder's Restore folder by its file
        // name, with its sample text.
        EXPECT_EQ(state.m_aRows[b][NameFile], coding + "Restore/" + state.m_aRows[b][Molaf]);
        EXPECT_EQ(vlm::test::readFile(state.m_aRows[b][NameFile]), vlm::test::sampleTaggedText(corpus.personal[b]));
    }
}

}  // namespace
