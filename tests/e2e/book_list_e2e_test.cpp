// The book list page in the running program: its context from the wiring
// (groups and text languages of the library, the table file's language
// table, the coding folder's free space) and an MDB book list imported
// through it on the Arabic sample library.
#include "controls/ui/list_ctrl_ex.h"
#include "import/core/karbar_data.h"
#include "import/ui/book_list_wiring.h"
#include "import/ui/karbar_d3_1.h"
#include "platform/asker.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QScrollBar>

#include <filesystem>

namespace fs = std::filesystem;
using namespace vlm::import;

TEST(BookListE2E, ImportsAnMdbBookListIntoThePage) {
    vlm::test::WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    CKarbarData karbar;
    karbar.m_services = {&program.app().Texts(), &program.app(), &program.app()};  // as the wizard's wiring gives it
    LoadWizardGroupsAndLanguages(program.app(), program.app(), *program.frame(), karbar);
    ASSERT_GE(karbar.m_saGroupNames[0].size(), 2u);
    // The sample library's tag list names no text language ("لغة النص = ..."
    // tags): two stand in so that rows can pass the row check.
    if (karbar.m_saTextLanguages.empty()) karbar.m_saTextLanguages = {"\xC7\xE1\xDA\xD1\xC8\xED\xC9", "English"};

    const std::string books = program.folder.path() + "/books/";
    fs::create_directories(books);
    fs::copy_file(vlm::test::testDataFolder() + "/mdb/three_books.mdb", books + "three_books.mdb");
    vlm::test::writeFile(books + "first.txt", "text");
    vlm::test::writeFile(books + "third.txt", "text");

    BookListContext context = MakeBookListContext(program.app(), program.app(), program.app(), *program.frame(), karbar);
    context.chooseFile = [&](QWidget*, const QString&) { return std::optional<std::string>(books + "three_books.mdb"); };
    std::vector<std::string> dialogs;
    context.runDialog = [&](QDialog& dialog) {
        dialogs.push_back(dialog.objectName().toStdString());
        return static_cast<int>(QDialog::Rejected);
    };
    CKarbarD3_1 page(karbar, context, program.frame());
    page.resize(900, 520);
    page.show();
    // What the user sees while each summary question is up.
    struct Seen {
        int message, rowsShown;
        bool busy;
    };
    struct WatchingAsker : vlm::Asker {
        vlm::ScriptedAsker& answers;
        CKarbarD3_1& page;
        std::vector<Seen> seen;
        WatchingAsker(vlm::ScriptedAsker& a, CKarbarD3_1& p) : answers(a), page(p) {}
        int ask(const vlm::AskRequest& request) override {
            seen.push_back({request.number, page.list()->GetItemCount(), QApplication::overrideCursor() != nullptr});
            return answers.ask(request);
        }
    } watching(program.asker, page);
    const vlm::ScopedAsker scope(watching);
    program.asker.push(vlm::kOk);  // keep the two books
    program.asker.push(vlm::kNo);  // no log
    page.OnBnClickedAddMdb();
    ASSERT_EQ(watching.seen.size(), 2u);
    EXPECT_EQ(watching.seen[0].message, 0) << "UI string 905: keep the books that passed?";
    EXPECT_EQ(watching.seen[0].rowsShown, 0) << "Cancel would take them away again";
    EXPECT_FALSE(watching.seen[0].busy) << "asked with the normal cursor";
    EXPECT_EQ(watching.seen[1].message, 107);
    EXPECT_EQ(watching.seen[1].rowsShown, 2) << "the kept books are listed before the log question";
    EXPECT_FALSE(watching.seen[1].busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(karbar.m_aRows.size(), 2u) << "asked: " << program.asker.askedNumbers().size();
    EXPECT_EQ(page.list()->GetItemCount(), 2);
    EXPECT_EQ(karbar.m_aRows[0][Molaf], "first.txt");
    EXPECT_EQ(karbar.m_aRows[1][Molaf], "third.txt");
    EXPECT_EQ(karbar.m_aRows[1][Group], karbar.m_saGroupNames[0][1]);
    EXPECT_TRUE(fs::exists(books + "Velmora2Err.txt"));
    EXPECT_TRUE(dialogs.empty());
    // The 21 shown columns keep their widths (3 of 28 parts of the list, the
    // file path 4, the author 6) and the list scrolls sideways, after a
    // resize as well.
    for (const QSize size : {QSize(900, 520), QSize(1100, 600)}) {
        page.resize(size);
        QApplication::processEvents();
        CListCtrlEx* list = page.list();
        const int w = std::max(list->width(), 280) / 28;
        EXPECT_NEAR(list->Column(NameKetab).width, 3 * w, 3) << size.width();
        EXPECT_NEAR(list->Column(NameFile).width, 4 * w, 4);
        EXPECT_NEAR(list->Column(NameMoalef).width, 6 * w, 6);
        EXPECT_GT(list->horizontalScrollBar()->maximum(), 0) << "the columns scroll instead of shrinking";
    }
    QApplication::processEvents();
    page.grab().save(vlm::test::screenshotPath(QStringLiteral("book_list_mdb_arabic.png")));
}
