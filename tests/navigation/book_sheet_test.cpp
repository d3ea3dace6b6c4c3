// The Book sheet's pages and dialogs over the sample library: the pages
// fill from the library's groups, open the chosen books through the frame in
// order, stop a multi-book open on Esc, and keep the tree's state.
#include "app/core/main_frame_interface.h"
#include "app/core/data_file_entries.h"
#include "app/core/tree_file.h"
#include "app/core/ui_string_numbers.h"
#include "tests/frame/bare_frame_parts.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/frame_link.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tree_box.h"
#include "frame/core/book_sheet_settings.h"
#include "frame/ui/frame_library_sources.h"
#include "frame/ui/main_frame.h"
#include "reader/ui/splitfrm.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/ui/book_data.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "navigation/ui/book_tree_page.h"
#include "platform/asker.h"
#include "platform/long_operation.h"
#include "search/ui/group_dialog.h"
#include "search/ui/volume_dialog.h"
#include "program/navigation_wiring.h"
#include "tests/support/screenshot.h"
#include "tests/support/stub_frame.h"
#include "tests/support/test_library.h"
#include "program/frame_services_wiring.h"
#include "tests/support/hosted_app.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QDockWidget>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace vlm::nav;

namespace {

// The frame's parts with the real Book sheet.
class BookSheetParts : public vlm::test::BareFrameParts {
public:
    // Builds the real Book sheet over the app's navigation owners; the frame's other parts come
    // from BareFrameParts.
    bool BuildBookSheet(CMainFrame& frame) override { return buildBookSheet(frame, vlm::program::navigationOwners(*Cvlm1App::Instance())); }
    void FillBookSheet(CMainFrame& frame) override { fillBookSheet(frame); }
};

// A frame that records which books the pages ask to open, instead of building book windows.
class RecordingFrame : public vlm::MainFrameInterface {
public:
    explicit RecordingFrame(Cvlm1App& app) : app_(app) {}
    void ApplySavedPlacement() override {}
    bool OpenBookWindow(const vlm::BookOpenRequest& request) override {
        opened.push_back(request.book);
        // Pages ask for every book window maximized.
        EXPECT_EQ(request.placement.showCmd, vlm::WindowPlacement::kShowMaximized);
        // Runs during an open, so a test can press Esc between two books.
        if (onOpen) onOpen();
        return false;  // the book windows are not built here: the pages go on regardless
    }
    void ActiveBookChanged() override {}
    void SetStatusPaneText(int, const std::string&) override {}
    void ShowRunning() override {}
    void CloseFrame() override {}
    std::vector<int> opened;
    std::function<void()> onOpen;

private:
    Cvlm1App& app_;
};

// The sample library loaded as the start-up loads it, with the frame's groups.
struct Library {
    // Builds the sample library in a temporary folder and loads it in start-up order: added files,
    // fonts, all data, then the library's groups and the user's groups.
    explicit Library(const std::string& language = "english") {
        vlm::test::buildTestLibrary(folder.path(), language);
        app = std::make_unique<vlm::test::HostedApp>(folder.path());
        EXPECT_EQ(app->ConstructionPending, 0);
        app->GetAddedFilenames();
        app->CollectionPresent = 1;
        EXPECT_TRUE(app->LoadFonts());  // the display styles, as the start-up reads them
        EXPECT_TRUE(app->LoadAll(*app, true, app->UiString(vlm::ui_string::kReferenceVolume)));
        EXPECT_TRUE(vlm::frame::ReadGroups(vlm::frame::librarySourcesOf(*app, *app, *app, *app)));
        EXPECT_TRUE(vlm::frame::ReadUserGroups(vlm::frame::librarySourcesOf(*app, *app, *app, *app)));
        frame = std::make_unique<RecordingFrame>(*app);
        // Pages reach the frame through g_pMainFrame, so their opens land in RecordingFrame.
        app->g_pMainFrame = frame.get();
        // Clears the stub frame's messages and the recorded key presses, so an earlier test's
        // messages or Esc do not carry into this one.
        vlm::test::stubFrame().clear();
        vlm::longop::clearKeyPresses();
    }
    // Runs before the members are destroyed (frame before app), so g_pMainFrame never points at a
    // destroyed frame.
    ~Library() { app->g_pMainFrame = nullptr; }

    // Pages whose dialogs are scripted.
    vlm::nav::BookPageActions actions() {
        vlm::nav::BookPageActions a;
        // Counts hides instead of hiding a sheet.
        a.hideSheet = [this] { ++sheetHides; };
        // Records each request as (first book, volume count) and answers with volumesChosen. A
        // nullopt answer acts as a cancelled dialog.
        a.chooseVolumes = [this](int first, int volumes) -> std::optional<std::vector<int>> {
            volumeAsks.push_back({first, volumes});
            return volumesChosen;
        };
        a.showIdentity = [this](const std::vector<int>& books) { identities.push_back(books); };
        // With no choice set it reports Cancel. Otherwise it writes the bytes into the settings'
        // book-group choice, which the refills that follow read.
        a.chooseGroups = [this] {
            if (!groupsChosen) return false;
            vlm::frame::BookGroupChoice(app->m_settings).bytes = *groupsChosen;
            return true;
        };
        return a;
    }

    vlm::test::TempFolder folder;
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped{asker};
    std::unique_ptr<Cvlm1App> app;
    std::unique_ptr<RecordingFrame> frame;
    int sheetHides = 0;
    std::vector<std::pair<int, int>> volumeAsks;
    std::optional<std::vector<int>> volumesChosen;
    std::vector<std::vector<int>> identities;
    std::optional<std::vector<std::uint8_t>> groupsChosen;
};

std::vector<std::string> columnOf(CListCtrlEx* list, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < list->GetItemCount(); ++r) out.push_back(list->GetItemText(r, c));
    return out;
}

// The row whose book column holds the book, or -1 when the book has no row.
int rowOfBook(CListCtrlEx* list, int book) {
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r, kListBookColumn) == std::to_string(book)) return r;
    return -1;
}

// Focus goes to the first given row, so the focused row matches the selection. An empty list
// leaves no row selected.
void select(CListCtrlEx* list, const std::vector<int>& rows) {
    list->Rows().ClearSelection();
    for (int r : rows) list->Rows().SetSelected(r, true);
    if (!rows.empty()) list->Rows().SetFocus(rows.front());
}

int treeRowWithText(CTreeBox* tree, const std::string& text) {
    for (int r = 0; r < tree->GetItemCount(); ++r)
        if (tree->GetItemText(r, vlm::controls::kTreeText) == text) return r;
    return -1;
}

// True once the stub frame has received UM_ACTIVE_BOOK_CHANGED, which the pages send after opening
// books.
bool activeBookAnnounced() {
    for (int m : vlm::test::stubFrame().messages())
        if (m == vlm::controls::UM_ACTIVE_BOOK_CHANGED) return true;
    return false;
}

}  // namespace

TEST(BookListPage, FillsFromTheSampleLibrarysGroups) {
    Library lib;
    // Four library groups and two user groups; the user groups' books, 5 and 6, are listed last.
    ASSERT_EQ(lib.app->g_nLibraryGroups, 4);
    ASSERT_EQ(lib.app->g_nUserGroups, 2);
    Clist page(vlm::program::navigationOwners(*lib.app), lib.actions());
    page.resize(600, 400);
    page.FillList();
    CListCtrlEx* list = page.list();
    // Both volumes of the manners book are one row; the personal books follow the library's.
    EXPECT_EQ(columnOf(list, kListBookColumn), (std::vector<std::string>{"1", "2", "4", "5", "6"}));
    EXPECT_EQ(list->GetItemText(1, kListVolumeColumn), "2");
    // Book 1's volume is 0, and a volume of 0 shows as an empty cell.
    EXPECT_EQ(list->GetItemText(0, kListVolumeColumn), "") << "volume 0 shows empty";
    EXPECT_EQ(columnOf(list, kListGroupColumn),
              (std::vector<std::string>{"The Quran and its sciences", "Manners", "Ethics", "Notes", "Collected benefits"}));
    EXPECT_EQ(list->Column(kListBookColumn).caption, lib.app->UiString(vlm::ui_string::kNumber));
    EXPECT_EQ(list->m_nFirstColumn, 8);
    // The row of the last OK is selected again; the group label names its group.
    EXPECT_EQ(list->Rows().FocusedSelectedRow(), 0);
    // The group label follows the focused row, here row 0 of book 1.
    EXPECT_EQ(page.groupLabel()->caption(), "The Quran and its sciences");

    // With each volume on, books 2 and 3 get rows of their own, and book 3's row shows volume 2.
    vlm::frame::EachVolume(lib.app->m_settings) = 1;
    page.FillList();
    EXPECT_EQ(columnOf(list, kListBookColumn), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(list->GetItemText(2, kListVolumeColumn), "2");
}

TEST(BookListPage, OkOpensTheSelectedBooksInOrder) {
    Library lib;
    Clist page(vlm::program::navigationOwners(*lib.app), lib.actions());
    page.FillList();
    CListCtrlEx* list = page.list();
    // Index 1 of the two volumes starting at book 2 opens book 3.
    lib.volumesChosen = std::vector<int>{1};  // the second volume of the grouped work
    select(list, {rowOfBook(list, 1), rowOfBook(list, 2), rowOfBook(list, 6)});
    page.OnOK();
    // Books open in selection order: 1, then volume 2 (book 3) of the work at book 2, then 6. Only
    // that work asks for volumes.
    EXPECT_EQ(lib.frame->opened, (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(lib.volumeAsks, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(lib.sheetHides, 2) << "once before the first book and once at the end";
    EXPECT_TRUE(activeBookAnnounced());
    // The saved row is the row of the first selected book.
    EXPECT_EQ(vlm::frame::BookListRow(lib.app->m_settings), rowOfBook(list, 1));
}

TEST(BookListPage, EscStopsAMultiBookOpen) {
    Library lib;
    Clist page(vlm::program::navigationOwners(*lib.app), lib.actions());
    page.FillList();
    CListCtrlEx* list = page.list();
    // Rows 0, 2, 3 and 4 hold books 1, 4, 5 and 6.
    select(list, {0, 2, 3, 4});
    // A key pressed before OK does not stop it; Esc pressed while the first book opens does.
    vlm::longop::recordKeyPress(Qt::Key_Escape);
    lib.frame->onOpen = [] { vlm::longop::recordKeyPress(Qt::Key_Escape); };
    page.OnOK();
    // The Esc recorded while book 1 opens stops the remaining three.
    EXPECT_EQ(lib.frame->opened, (std::vector<int>{1}));
    EXPECT_GE(lib.sheetHides, 1) << "the books already opened stay and the sheet is hidden";
}

TEST(BookListPage, OkWithNothingSelectedOpensNothingAndSelectsNothingNext) {
    Library lib;
    Clist page(vlm::program::navigationOwners(*lib.app), lib.actions());
    page.FillList();
    select(page.list(), {});
    page.OnOK();
    EXPECT_TRUE(lib.frame->opened.empty());
    // OK with nothing selected saves -1, so the next fill selects no row.
    EXPECT_EQ(vlm::frame::BookListRow(lib.app->m_settings), -1);
    EXPECT_FALSE(activeBookAnnounced());
    page.FillList();
    EXPECT_EQ(page.list()->Rows().SelectedCount(), 0);
    page.OnOK();
    EXPECT_TRUE(lib.frame->opened.empty()) << "a second OK still opens nothing";
}

TEST(BookListPage, IdentityOfASingleBookOrOfChosenVolumes) {
    Library lib;
    Clist page(vlm::program::navigationOwners(*lib.app), lib.actions());
    page.FillList();
    CListCtrlEx* list = page.list();
    select(list, {rowOfBook(list, 4)});
    // The list's identity command and OnIdentity both show the focused book. Book 4 has one
    // volume, so no volume dialog is asked.
    page.OnListCommand(list, Clist::kCmdIdentity);
    // Both volumes of the work at book 2 give one identity for books 2 and 3. After the reset the
    // dialog counts as cancelled and adds no identity.
    lib.volumesChosen = std::vector<int>{0, 1};
    select(list, {rowOfBook(list, 2)});
    page.OnIdentity();
    lib.volumesChosen.reset();
    page.OnIdentity();
    EXPECT_EQ(lib.identities, (std::vector<std::vector<int>>{{4}, {2, 3}}));
}

TEST(BookTreePage, FillsOpensAndShowsIdentityOnlyForBookRows) {
    Library lib;
    CBookTree page(vlm::program::navigationOwners(*lib.app), lib.actions());
    page.resize(500, 400);
    page.FillBookList(false);
    CTreeBox* tree = page.tree();
    // The root with its groups expanded.
    EXPECT_EQ(tree->GetItemCount(), 6);
    EXPECT_EQ(tree->GetItemText(0, vlm::controls::kTreeText), lib.app->UiString(vlm::ui_string::kLibrary));
    const int manners = treeRowWithText(tree, "Manners");
    ASSERT_GE(manners, 0);
    // Nothing is focused yet, so no book: -1.
    EXPECT_EQ(page.GetFocusedBook(), -1);
    tree->ExpandRow(manners);
    tree->ExpandRow(manners + 1);  // the title of the two-volume work
    // Under Manners come the work's title row, then volume 1 (book 2), then volume 2 (book 3).
    const int volume2 = manners + 3;
    ASSERT_LT(volume2, tree->GetItemCount());
    EXPECT_EQ(tree->GetItemText(volume2, vlm::controls::kTreeText).substr(0, 4), "3 - ");

    // The root, a group row and a title row name no book: GetFocusedBook gives 0, and OK and
    // identity do nothing.
    for (const int row : {0, manners, manners + 1}) {
        select(tree, {row});
        EXPECT_EQ(page.GetFocusedBook(), 0);
        page.OnOK();
        page.OnIdentity();
    }
    EXPECT_TRUE(lib.frame->opened.empty());
    EXPECT_TRUE(lib.identities.empty());

    select(tree, {volume2});
    // OnItemChanged sets the group label from the focused row's group.
    page.OnItemChanged();
    EXPECT_EQ(page.groupLabel()->caption(), "Manners");
    page.OnIdentity();
    page.OnOK();
    EXPECT_EQ(lib.frame->opened, (std::vector<int>{3}));
    EXPECT_EQ(lib.identities, (std::vector<std::vector<int>>{{3}}));
    // One open hides the sheet once.
    EXPECT_EQ(lib.sheetHides, 1);
    EXPECT_TRUE(activeBookAnnounced());
}

TEST(BookTreePage, TheFirstFillRestoresTheSavedStateAndLaterFillsDoNot) {
    Library lib;
    {
        CBookTree page(vlm::program::navigationOwners(*lib.app), lib.actions());
        page.FillBookList(true);  // no state file yet: groups expanded
        const int ethics = treeRowWithText(page.tree(), "Ethics");
        ASSERT_GE(ethics, 0);
        // Ethics expanded with its first book, book 4, focused is the state SaveState writes.
        page.tree()->ExpandRow(ethics);
        select(page.tree(), {ethics + 1});
        page.SaveState();
    }
    ASSERT_TRUE(std::filesystem::exists(lib.app->FilePath(vlm::entry::kBookTreeState)));
    CBookTree page(vlm::program::navigationOwners(*lib.app), lib.actions());
    // The first fill with restore brings back Ethics expanded (one row more) and focus on book 4.
    page.FillBookList(true);
    EXPECT_EQ(page.GetFocusedBook(), 4);
    EXPECT_EQ(page.tree()->GetItemCount(), 7);
    // A later fill without restore rebuilds the tree without the saved state: 6 rows, nothing
    // focused.
    page.FillBookList(false);
    EXPECT_EQ(page.tree()->GetItemCount(), 6);
    EXPECT_EQ(page.GetFocusedBook(), -1);
}

// The start builds the tree only when its page first comes into sight; the
// rows and the restored state are the same, and a sheet closed before that
// leaves the state file as it was.
TEST(BookPages, TheTreeIsBuiltWhenItsPageFirstShows) {
    Library lib;
    const std::string statePath = lib.app->FilePath(vlm::entry::kBookTreeState);
    {
        CBookTree page(vlm::program::navigationOwners(*lib.app), lib.actions());
        page.FillBookList(true);
        const int ethics = treeRowWithText(page.tree(), "Ethics");
        ASSERT_GE(ethics, 0);
        page.tree()->ExpandRow(ethics);
        select(page.tree(), {ethics + 1});
        page.SaveState();
    }
    // Reads the state file whole, as bytes, to compare it after the dock goes.
    const auto readState = [&] {
        std::ifstream in(statePath, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string saved = readState();
    ASSERT_FALSE(saved.empty());
    {
        BookSheetDock dock(vlm::program::navigationOwners(*lib.app), nullptr);
        // FillPages fills the list at once but leaves the tree empty while its page is out of
        // sight.
        dock.FillPages();
        EXPECT_EQ(dock.listPage()->list()->GetItemCount(), 5);
        EXPECT_EQ(dock.treePage()->tree()->GetItemCount(), 0) << "no tree built for a page out of sight";
    }
    // Destroying a dock whose tree was never built leaves the state file as it was.
    EXPECT_EQ(readState(), saved);

    BookSheetDock dock(vlm::program::navigationOwners(*lib.app), nullptr);
    dock.FillPages();
    dock.show();
    // Making the tree page active builds it with the saved state: 7 rows with book 4 focused, as
    // after a restoring fill.
    dock.sheet()->setActivePage(1);
    EXPECT_EQ(dock.treePage()->tree()->GetItemCount(), 7);
    EXPECT_EQ(dock.treePage()->GetFocusedBook(), 4);
    dock.hide();

    // A damaged state file is still reported by the start, not later.
    {
        std::ofstream out(statePath, std::ios::binary | std::ios::trunc);
        // Three bytes that the start must report as a damaged state.
        out << "abc";
    }
    BookSheetDock damaged(vlm::program::navigationOwners(*lib.app), nullptr);
    ASSERT_TRUE(lib.asker.asked().empty());
    damaged.FillPages();
    // FillPages reports the damage through the asker once, although the tree page is not in sight.
    EXPECT_EQ(lib.asker.asked().size(), 1u);
}

// A state file larger than any tree's state (a sparse file of holes here) is
// named by the start without being read: the message of a damaged tree
// state, once, and the file left as it is.
TEST(BookPages, AnOversizedStateFileIsNamedByTheStartUnread) {
    // One size just past kLargestTreeState and one of 4 GiB.
    for (const std::uintmax_t size : {std::uintmax_t{vlm::kLargestTreeState} + 4, std::uintmax_t{4ull << 30}}) {
        SCOPED_TRACE(size);
        Library lib;
        const std::string statePath = lib.app->FilePath(vlm::entry::kBookTreeState);
        { std::ofstream(statePath, std::ios::binary | std::ios::trunc); }
        std::filesystem::resize_file(statePath, size);
        BookSheetDock dock(vlm::program::navigationOwners(*lib.app), nullptr);
        dock.FillPages();
        ASSERT_EQ(lib.asker.asked().size(), 1u) << "named by the start, before the page shows";
        // The message names the file and contains kTreeStateTooLarge.
        EXPECT_NE(lib.asker.asked()[0].body.find(statePath), std::string::npos) << lib.asker.asked()[0].body;
        EXPECT_NE(lib.asker.asked()[0].body.find(vlm::kTreeStateTooLarge), std::string::npos) << lib.asker.asked()[0].body;
        // The file keeps its size: the start neither truncates nor rewrites it.
        EXPECT_EQ(std::filesystem::file_size(statePath), size);
    }
}

TEST(BookPages, AGroupChoiceOnEitherPageRefillsBoth) {
    Library lib;
    BookSheetDock dock(vlm::program::navigationOwners(*lib.app), nullptr);
    Clist* list = dock.listPage();
    CBookTree* tree = dock.treePage();
    // Both pages get scripted actions, so the group dialog of either page answers with
    // groupsChosen.
    list->m_actions = lib.actions();
    tree->m_actions = lib.actions();
    dock.FillPages();
    // One byte per group: the four library groups, then the two user groups. Groups 2 and 6 leave
    // book 2's row and book 6 in the list, and three rows in the tree.
    lib.groupsChosen = std::vector<std::uint8_t>{0, 1, 0, 0, 0, 1};
    list->OnGroupSelect();
    EXPECT_EQ(columnOf(list->list(), kListBookColumn), (std::vector<std::string>{"2", "6"}));
    EXPECT_EQ(tree->tree()->GetItemCount(), 3);
    lib.groupsChosen = std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0};
    // A choice made on the tree page refills the list as well: group 1 alone leaves book 1.
    tree->OnGroupSelect();
    EXPECT_EQ(columnOf(list->list(), kListBookColumn), (std::vector<std::string>{"1"}));
    EXPECT_EQ(tree->tree()->GetItemCount(), 2);
    lib.groupsChosen.reset();  // Cancel changes nothing
    list->OnGroupSelect();
    EXPECT_EQ(columnOf(list->list(), kListBookColumn), (std::vector<std::string>{"1"}));

    // The sheet's OK runs the active page's OK.
    select(list->list(), {0});
    dock.OnSheetOk(0);
    EXPECT_EQ(lib.frame->opened, (std::vector<int>{1}));
}

TEST(GroupDialog, RefusedEmptyChoiceKeepsTheStoredGroups) {
    Library lib;
    std::vector<std::string> names{"A", "B", "C"};
    std::vector<std::uint8_t> book{1, 0, 1}, range{1, 1, 1};
    std::int32_t each = 0;
    // GroupChoice holds pointers to the names, the book choice, the range choice and the
    // each-volume flag; the dialog reads and writes through them.
    CGroup d(vlm::search::GroupChoice{&names, &book, &range, &each});
    d.ensureInitialised();
    CListCtrlEx* list = d.list();
    ASSERT_EQ(list->GetItemCount(), 3);
    // Column 1 shows the group's number, counted from 1.
    EXPECT_EQ(list->GetItemText(1, 1), "2");
    EXPECT_EQ(list->GetItemText(2, CGroup::kTickColumn), "1");
    for (int r = 0; r < 3; ++r) list->SetItemText(r, CGroup::kTickColumn, "0");
    d.accept();
    // An empty book choice is refused with message 83, and the dialog is not accepted.
    EXPECT_EQ(lib.asker.askedNumbers(), std::vector<int>{83});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(book, (std::vector<std::uint8_t>{1, 0, 1})) << "nothing stored until the choice is accepted";
    // The volume radios take effect at the click, even when the dialog is cancelled.
    d.radio(1853)->click();
    // Radio 1853 writes 1 into each at the click, and the reject below does not undo it.
    EXPECT_EQ(each, 1);
    d.reject();
    EXPECT_EQ(each, 1);
    EXPECT_EQ(book, (std::vector<std::uint8_t>{1, 0, 1}));

    CGroup ok(vlm::search::GroupChoice{&names, &book, &range, &each});
    ok.ensureInitialised();
    // A new dialog shows the stored each-volume setting checked.
    EXPECT_TRUE(ok.radio(1853)->isChecked());
    ok.list()->SetItemText(0, CGroup::kTickColumn, "0");
    ok.list()->SetItemText(1, CGroup::kTickColumn, "1");
    ok.accept();
    EXPECT_EQ(ok.result(), QDialog::Accepted);
    // Accept writes the ticks into the book choice only and leaves the range choice as it was.
    EXPECT_EQ(book, (std::vector<std::uint8_t>{0, 1, 1}));
    EXPECT_EQ(range, (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST(GroupDialog, RangeModeStartsUntickedAndWritesTheRangeChoice) {
    Library lib;
    std::vector<std::string> names{"A", "B"};
    std::vector<std::uint8_t> book{1, 1}, range{1, 1};
    std::int32_t each = 0;
    CGroup d(vlm::search::GroupChoice{&names, &book, &range, &each});
    // 0 turns the dialog to the range choice before it initialises. Ticks then start cleared, and
    // radio 1852 is disabled.
    d.m_bBookMode = 0;
    d.ensureInitialised();
    EXPECT_EQ(d.list()->GetItemText(0, CGroup::kTickColumn), "0");
    EXPECT_EQ(d.list()->GetItemText(1, CGroup::kTickColumn), "0");
    EXPECT_FALSE(d.radio(1852)->isEnabled());
    d.accept();  // an empty range choice is allowed
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Accept writes the empty ticks into the range choice, leaves the book choice, and asks
    // nothing.
    EXPECT_EQ(range, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(book, (std::vector<std::uint8_t>{1, 1}));
    EXPECT_TRUE(lib.asker.askedNumbers().empty());
}

TEST(VolumeDialog, ChosenRowsComeBackAscending) {
    Library lib;
    // Reads field f of the given book from the loaded table, where book numbers start at 1.
    const auto field = [&](int book, int f) { return lib.app->g_aBookTable[static_cast<std::size_t>(book - 1)][static_cast<std::size_t>(f)]; };
    CVol d(field);
    // The two volumes are books 2 and 3.
    d.m_nFirstBook = 2;
    d.m_nVolumes = 2;
    d.ensureInitialised();
    ASSERT_EQ(d.list()->GetItemCount(), 2);
    EXPECT_EQ(d.list()->GetItemText(1, 0), "2");
    // Label 1741 shows field 1 of the first volume's book, book 2.
    EXPECT_EQ(d.label(1741)->caption(), lib.app->g_aBookTable[1][1]);
    EXPECT_EQ(d.list()->Rows().FirstSelected(), 0) << "row 0 starts selected";
    // Selected in reverse order; the chosen indexes come back ascending.
    select(d.list(), {1, 0});
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_awChosen, (std::vector<std::uint16_t>{0, 1}));

    CVol none(field);
    none.m_nFirstBook = 2;
    none.m_nVolumes = 2;
    none.ensureInitialised();
    select(none.list(), {});
    // OK with nothing chosen rejects the dialog and returns no volumes.
    none.OnOK();
    EXPECT_EQ(none.result(), QDialog::Rejected);
    EXPECT_TRUE(none.m_awChosen.empty());
}

TEST(BookDataDialog, BuildsTheDescriptionForEachBookOrShowsTheGivenText) {
    Library lib;
    int built = 0;
    // The builder counts its calls, so the test sees when a description is built.
    CBookData d([&](int book) {
        ++built;
        std::string text;
        lib.app->GetBookDescription(text, book);
        return text;
    });
    d.ensureInitialised();
    for (const int book : {1, 4}) {
        d.m_nBook = book;
        // ShowText builds m_nBook's description through the builder, once per call here.
        d.ShowText();
        std::string expected;
        lib.app->GetBookDescription(expected, book);
        EXPECT_EQ(d.textControl()->m_strText, expected);
    }
    EXPECT_EQ(built, 2);
    // With a given text, ShowText shows m_strText without calling the builder. Only its first 8
    // characters are compared, so the control may hold more after them.
    d.m_bTextGiven = 1;
    d.m_strText = "own text";
    d.ShowText();
    EXPECT_EQ(d.m_strText, "own text");
    std::string shown;
    d.textControl()->GetText(shown);
    EXPECT_EQ(shown.substr(0, 8), "own text");
    EXPECT_EQ(built, 2);
}

// OK and Cancel both close the dialog; Cancel says so.
TEST(BookDataDialog, CancelClosesTheDialog) {
    Library lib;
    CBookData d([](int) { return std::string("text"); });
    d.m_nBook = 1;
    QPushButton* cancel = nullptr;
    // The Cancel button is found by its controlId property, 2.
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->property("controlId").toInt() == 2) cancel = b;
    ASSERT_TRUE(cancel) << "the identity dialog has a Cancel button";
    // The click is queued, so it runs once exec's event loop has started.
    QTimer::singleShot(0, cancel, [cancel] { cancel->click(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
}

TEST(BookSheet, ArabicSheetDockedBesideTheBooksScreenshot) {
    Library lib("arabic");
    // Controls send their messages to the stub frame. Clearing g_pMainFrame means the
    // RecordingFrame receives none of this frame's calls.
    vlm::controls::setMainFrame(&vlm::test::stubFrame());
    lib.app->g_pMainFrame = nullptr;
    BookSheetParts parts;
    auto frame = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*lib.app), parts);
    // Set before OnCreate, so the frame docks the sheet for right-to-left.
    QApplication::setLayoutDirection(Qt::RightToLeft);  // as the program sets it for Arabic
    ASSERT_TRUE(frame->OnCreate());
    ASSERT_TRUE(frame->BookDock());
    frame->resize(1100, 700);
    frame->show();
    QApplication::processEvents();
    auto* dock = static_cast<BookSheetDock*>(frame->BookDock());
    EXPECT_TRUE(dock->isVisible());
    // The dock's centre lies in the right half of the frame.
    EXPECT_GT(dock->geometry().center().x(), frame->width() / 2) << "a right-to-left frame docks the sheet at the right";
    EXPECT_EQ(dock->listPage()->list()->GetItemCount(), 5);
    EXPECT_EQ(frame->ListPage(), dock->listPage());
    EXPECT_FALSE(frame->m_aTagOccurrences.empty());
    const QImage image = frame->grab().toImage();
    ASSERT_TRUE(image.save(vlm::test::screenshotPath(QStringLiteral("book_sheet_arabic.png"))));
    dock->sheet()->setActivePage(1);
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("book_tree_arabic.png"))));
    // The dialog works on the app's own group names, book choice, range choice and each-volume
    // setting.
    vlm::search::GroupChoice choice{&lib.app->g_aGroupNames, &vlm::frame::BookGroupChoice(lib.app->m_settings).bytes, &lib.app->g_abRangeGroups,
                       &vlm::frame::EachVolume(lib.app->m_settings)};
    CGroup groups(choice);
    groups.show();
    QApplication::processEvents();
    // 6 rows: the 4 library groups and the 2 user groups.
    EXPECT_EQ(groups.list()->GetItemCount(), 6);
    ASSERT_TRUE(groups.grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("group_dialog_arabic.png"))));
    groups.hide();
    CBookData identity([&](int book) {
        std::string text;
        lib.app->GetBookDescription(text, book);
        return text;
    });
    identity.ensureInitialised();
    identity.m_nBook = 2;
    identity.ShowText();
    identity.show();
    QApplication::processEvents();
    ASSERT_TRUE(identity.grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("book_identity_arabic.png"))));
    identity.hide();
    // Destroying the frame saves the tree's state. The layout direction is reset so later tests
    // start left to right.
    frame.reset();
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_TRUE(std::filesystem::exists(lib.app->FilePath(vlm::entry::kBookTreeState))) << "the tree's state is kept when the sheet goes";
}

// The whole start with the real frame: the Book sheet's own OK button opens
// the books chosen on each page in book windows, in order, and the tree's
// state is written when the program ends.
TEST(BookSheet, StartPickFromListAndTreeAndClose) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "english");
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped{asker};
    BookSheetParts parts;
    auto app = std::make_unique<vlm::test::HostedApp>(folder.path());
    ASSERT_EQ(app->ConstructionPending, 0);
    CMainFrame* frame = nullptr;
    // Replaces the start's frame step, so the real frame is built and the test keeps a pointer to
    // it.
    app->m_steps.CreateMainFrame = [&]() -> vlm::MainFrameInterface* { return frame = CMainFrame::Create(vlm::program::frameServicesOf(*app), parts); };
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(frame);
    auto* dock = static_cast<BookSheetDock*>(frame->BookDock());
    ASSERT_TRUE(dock && dock->isVisible());
    // A clean start asks nothing.
    EXPECT_TRUE(asker.askedNumbers().empty());
    QApplication::processEvents();

    // Three rows of the library (the two volumes of one work share a row) and
    // the two books of the signed personal collection.
    CListCtrlEx* list = dock->listPage()->list();
    ASSERT_EQ(list->GetItemCount(), 5);
    EXPECT_GE(rowOfBook(list, 5), 0);
    EXPECT_GE(rowOfBook(list, 6), 0);
    select(list, {rowOfBook(list, 1), rowOfBook(list, 4)});
    // The sheet's own OK opens books 1 and 4 from the list page and hides the dock.
    dock->sheet()->button(CAllControlsSheet::IdOk)->click();
    EXPECT_FALSE(dock->isVisible()) << "the sheet goes once books opened";

    dock->show();
    dock->sheet()->setActivePage(1);
    CTreeBox* tree = dock->treePage()->tree();
    const int manners = treeRowWithText(tree, "Manners");
    ASSERT_GE(manners, 0);
    tree->ExpandRow(manners);
    tree->ExpandRow(manners + 1);
    // Volume 2 of the manners work, book 3.
    select(tree, {manners + 3});
    dock->sheet()->button(CAllControlsSheet::IdOk)->click();
    std::vector<int> windows;
    for (CSplitfrm* w : frame->BookFrames()) windows.push_back(w->m_nBook);
    // Book windows follow the open order, and the last one opened is the active window.
    EXPECT_EQ(windows, (std::vector<int>{1, 4, 3})) << "each book in its own window";
    ASSERT_TRUE(frame->ActiveBookFrame());
    EXPECT_EQ(frame->ActiveBookFrame()->m_nBook, 3);

    // Closing and exiting write the trace file and the tree's state.
    frame->close();
    app->ExitInstance();
    const std::string trace = vlm::test::readFile(folder.path() + "/user/temp/TempMem.Txt");
    std::vector<int> opened;
    // Each "OpenBookWindow " entry is followed by the book number; 15 is the length of that label.
    for (std::size_t at = trace.find("OpenBookWindow "); at != std::string::npos; at = trace.find("OpenBookWindow ", at + 1))
        opened.push_back(std::atoi(trace.c_str() + at + 15));
    EXPECT_EQ(opened, (std::vector<int>{1, 4, 3}));
    EXPECT_TRUE(std::filesystem::exists(app->FilePath(vlm::entry::kBookTreeState)));
}

TEST(BookSheet, CancelHidesItAndTheBookSheetCommandBringsItBack) {
    Library lib;
    vlm::controls::setMainFrame(&vlm::test::stubFrame());
    lib.app->g_pMainFrame = nullptr;
    BookSheetParts parts;
    auto frame = std::make_unique<CMainFrame>(vlm::program::frameServicesOf(*lib.app), parts);
    ASSERT_TRUE(frame->OnCreate());
    frame->show();
    auto* dock = static_cast<BookSheetDock*>(frame->BookDock());
    ASSERT_TRUE(dock->isVisible());
    // Cancel hides the dock.
    dock->sheet()->button(CAllControlsSheet::IdCancel)->click();
    EXPECT_FALSE(dock->isVisible());
    QAction* command = nullptr;
    // The command's action is found by the command number held in its data.
    for (QAction* a : frame->findChildren<QAction*>())
        if (a->data().toUInt() == 20101u) command = a;
    ASSERT_TRUE(command);
    command->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(dock->sheet()->isVisible());
}

// The Arabic frame after a start: a book opened from the sheet fills the
// window area and the sheet, shown again, stays docked beside it.
TEST(BookSheet, ArabicSheetBesideAnOpenBookScreenshot) {
    vlm::test::TempFolder folder;
    vlm::test::buildTestLibrary(folder.path(), "arabic");
    vlm::ScriptedAsker asker;
    vlm::ScopedAsker scoped{asker};
    BookSheetParts parts;
    // Set before the app exists, so the frame is built right to left.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    auto app = std::make_unique<vlm::test::HostedApp>(folder.path());
    ASSERT_EQ(app->ConstructionPending, 0);
    CMainFrame* frame = nullptr;
    app->m_steps.CreateMainFrame = [&]() -> vlm::MainFrameInterface* { return frame = CMainFrame::Create(vlm::program::frameServicesOf(*app), parts); };
    ASSERT_TRUE(app->InitInstance());
    ASSERT_TRUE(frame);
    // A normal, sized window, so the dock and the book window share the frame.
    frame->showNormal();
    frame->resize(1200, 760);
    auto* dock = static_cast<BookSheetDock*>(frame->BookDock());
    ASSERT_TRUE(dock);
    CListCtrlEx* list = dock->listPage()->list();
    ASSERT_GE(rowOfBook(list, 4), 0);
    select(list, {rowOfBook(list, 4)});
    dock->sheet()->button(CAllControlsSheet::IdOk)->click();
    ASSERT_EQ(frame->BookFrames().size(), 1u);
    EXPECT_EQ(frame->ActiveBookFrame()->m_nBook, 4);
    // Showing the dock again must leave the book window visible beside it.
    dock->show();
    QApplication::processEvents();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(frame->ActiveBookFrame()->isVisible());
    EXPECT_GT(dock->geometry().center().x(), frame->width() / 2) << "docked at the right, beside the book";
    ASSERT_TRUE(frame->grab().toImage().save(
        vlm::test::screenshotPath(QStringLiteral("book_sheet_beside_book_arabic.png"))));
    frame->close();
    app->ExitInstance();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}
