// The wizard's mode and collection pages in the running program, with the
// services the wiring gives them: in add mode the mode page rebuilds the
// installed personal collection's books, and the collection page takes a
// copy of a collection the user brings.
#include "import/core/karbar_data.h"
#include "app/core/data_file_entries.h"
#include "import/ui/wizard_page_services.h"
#include "tests/e2e/wired_program.h"
#include "controls/ui/list_ctrl_ex.h"
#include "tests/support/screenshot.h"

#include <QDir>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm::import;

TEST(ImportPagesE2e, ModePageRestoresAndCollectionPageTakesACollection) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    ASSERT_TRUE(app.CollectionPresent);
    const int personal = app.g_nAllBooks - app.g_nLibraryBooks;
    ASSERT_GT(personal, 0);

    CKarbarData state;
    CKarbarD1 mode(state, ModePageServices(app, app), program.frame());
    mode.ensureInitialised();
    mode.show();
    mode.grab().save(vlm::test::screenshotPath(QStringLiteral("mode_page_wired_arabic.png")));
    ASSERT_EQ(state.m_bAddToCollection, 1);
    mode.OnBnClickedNext();
    ASSERT_EQ(mode.m_nResult, 1);
    ASSERT_EQ(state.m_nFirstChosenRow, personal);
    for (int b = 0; b < personal; ++b) {
        const std::string& path = state.m_aRows[static_cast<std::size_t>(b)][NameFile];
        EXPECT_TRUE(fs::exists(path)) << path;
        EXPECT_GT(fs::file_size(path), 0u) << path;
    }

    fs::copy(fs::path(app.AddFilePath(vlm::entry::kSignatureTable)).parent_path(), program.folder.file("chosen"));
    KarbarD2Services services = CollectionPageServices(app, app, app, {});
    services.chooseKeyFile = [&] { return std::optional<std::string>(program.folder.file("chosen/add_F1000")); };
    CKarbarD2 page(state, services, program.frame());
    page.ensureInitialised();
    page.show();
    page.OnSelectCollection();
    EXPECT_EQ(page.collectionsList()->GetItemCount(), 1);
    EXPECT_EQ(page.booksList()->GetItemCount(), personal);
    EXPECT_EQ(state.m_aRows.size(), static_cast<std::size_t>(2 * personal));
    page.grab().save(vlm::test::screenshotPath(QStringLiteral("collection_page_wired_arabic.png")));
    page.OnBnClickedNext();
    EXPECT_EQ(page.m_nResult, 1);
}
