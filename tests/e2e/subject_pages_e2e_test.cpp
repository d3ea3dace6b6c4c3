// The pages of the Subject sheet and the card page of the Range sheet in
// the running program: next and previous card, the card filter, the cards
// as search ranges, the subject file exchanged as F5006.ZIP and the
// labelled subject backup.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/tree_file.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/card_range_page.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/range_sheet.h"
#include "navigation/ui/subject_sheet.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/card_key.h"
#include "notes/core/subject_backup.h"
#include "notes/ui/cards_sel_page.h"
#include "notes/ui/scope_dialog.h"
#include "notes/ui/subject_page.h"
#include "platform/zip/zip_reader.h"
#include "program/navigation_wiring.h"
#include "platform/zip/zip_writer.h"
#include "reader/ui/splitfrm.h"
#include "tests/e2e/wired_program.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace vlm::test {
namespace {

// An unchecked static_cast: a null dock stays null, which is why each test asserts the pointer
// before using it.
vlm::nav::SubjectSheetDock* subjectDock(const WiredProgram& p) { return static_cast<vlm::nav::SubjectSheetDock*>(p.frame()->SubjectDock()); }

// Three cards under the root: book 1 main text, book 2 main text, book 1 commentary.
void fileThreeCards(nav::SubjectSheetDock& dock) {
    // An ASSERT inside a void helper only returns from the helper, so a failed AddCard still lets
    // the calling test go on.
    vlm::notes::SubjectCards& cards = dock.subjectPage()->cards();
    ASSERT_EQ(cards.AddCard(1, 0, 0, 10, 20, "first"), 1);
    ASSERT_EQ(cards.AddCard(2, 0, 0, 5, 9, "second"), 1);
    ASSERT_EQ(cards.AddCard(1, 3, 1, 2, 6, "third"), 1);
}

}  // namespace

TEST(SubjectPages, NextAndPreviousCardStopAtTheEnds) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    CCardsSel& page = *dock->cardsPage();
    // An empty list: both commands leave everything as it is.
    page.NextCard();
    page.PreviousCard();
    EXPECT_EQ(p.frame()->ActiveBookFrame(), nullptr);

    fileThreeCards(*dock);
    controls::ListRows& rows = page.list()->Rows();
    ASSERT_EQ(rows.Count(), 3) << "new cards are listed as selected";
    EXPECT_TRUE(p.frame()->CommandEnabled(kNextCard));
    // With row 0 selected and focused, kNextCard sent through the frame moves the focus to row 1
    // and opens that card's book, book 2.
    rows.SelectOnly(0);
    rows.SetFocus(0);
    ASSERT_TRUE(p.frame()->OnCommand(kNextCard));  // F9
    EXPECT_EQ(rows.FocusedRow(), 1);
    ASSERT_TRUE(p.frame()->ActiveBookFrame());
    EXPECT_EQ(p.frame()->ActiveBookFrame()->m_nBook, 2) << "the second card's book opened";
    // Two further NextCard calls: the first reaches row 2, the last row; the second leaves it
    // there.
    page.NextCard();
    EXPECT_EQ(rows.FocusedRow(), 2);
    page.NextCard();
    EXPECT_EQ(rows.FocusedRow(), 2) << "past the last card nothing moves";
    // The frame's kPreviousCard moves the focus from 2 to 1, then the page's PreviousCard moves it
    // from 1 to 0.
    ASSERT_TRUE(p.frame()->OnCommand(kPreviousCard));  // Shift+F9
    page.PreviousCard();
    EXPECT_EQ(rows.FocusedRow(), 0);
    page.PreviousCard();
    EXPECT_EQ(rows.FocusedRow(), 0) << "before the first card nothing moves";
}

TEST(SubjectPages, TheFilterDialogChoosesTheCardsAgain) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    fileThreeCards(*dock);
    CCardsSel& page = *dock->cardsPage();
    CTreeBox& tree = *dock->subjectPage()->tree();
    // The root focused and selected; with-child off.
    tree.Rows().SelectOnly(0);
    tree.Rows().SetFocus(0);
    Cvlm1App& app = p.app();
    app.m_settings.subjectCardScope = 2;
    app.m_settings.subjectCardsWithChildren = 0;

    int shownMode = -1;
    // m_runScope stands in for running the scope dialog. This one records the mode, checks that
    // with-child is enabled, chooses All, and returns true as if OK was pressed.
    page.m_runScope = [&](CScope& dialog) {
        dialog.ensureInitialised();
        shownMode = dialog.m_nMode;
        EXPECT_TRUE(dialog.m_pWithChild->isEnabled());
        dialog.OnAll();
        EXPECT_FALSE(dialog.m_pWithChild->isEnabled()) << "with child does not apply to all cards";
        return true;
    };
    // The list is emptied first, so a count of 3 afterwards proves OnCondition filled it again.
    page.list()->DeleteAllItems();
    page.OnCondition();
    EXPECT_EQ(shownMode, 2);
    // Choosing All stores scope 0 in the settings.
    EXPECT_EQ(app.m_settings.subjectCardScope, 0);
    EXPECT_EQ(page.list()->GetItemCount(), 3) << "the frame chose and listed the cards again";

    // Returning false acts as Cancel: OnCondition leaves the emptied list at 0 rows.
    page.m_runScope = [](CScope&) { return false; };  // Cancel changes nothing
    page.list()->DeleteAllItems();
    page.OnCondition();
    EXPECT_EQ(page.list()->GetItemCount(), 0);
}

TEST(SubjectPages, ChosenCardsBecomeSearchRanges) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    fileThreeCards(*dock);
    // The range sheet is built on its own from the program's navigation owners and range page
    // makers; InitialisePages must run before cardsPage is used.
    vlm::nav::RangeSheet sheet(*p.frame(), false, vlm::program::navigationOwners(p.app()),
                     vlm::program::rangePageMakers(p.app()));
    sheet.InitialisePages();
    CCardRang& page = *sheet.cardsPage();
    controls::ListRows& rows = page.list()->Rows();
    ASSERT_EQ(rows.Count(), 3) << "every card of the tree";
    EXPECT_EQ(page.SelectedCount(), 0);
    // Rows 0 and 2 are the first and the third (commentary) card, so GetSelection returns them in
    // row order.
    rows.SetSelected(0, true);
    rows.SetSelected(2, true);
    const auto entries = page.GetSelection();
    ASSERT_EQ(entries.size(), 2u);
    const auto books = static_cast<std::uint32_t>(p.app().g_nAllBooks);
    EXPECT_EQ(entries[0].unit, 1u);
    EXPECT_EQ(entries[0].start, 10u);
    EXPECT_EQ(entries[0].end, 20u);
    EXPECT_EQ(entries[0].text, "first");
    EXPECT_EQ(entries[0].kind, p.app().UiString(vlm::ui_string::kSubjects)) << "the subject path";
    // For a commentary card the unit is book + 2 × books; with 10 books, book 1 would give unit
    // 21.
    EXPECT_EQ(entries[1].unit, 1u + 2 * books) << "a commentary card: book + 2 x books";
    EXPECT_EQ(entries[1].start, 2u);
    // RemoveEntry(0) takes one of the two selected entries away; ClearSelection takes the rest.
    page.RemoveEntry(0);
    EXPECT_EQ(page.SelectedCount(), 1);
    page.ClearSelection();
    EXPECT_EQ(page.SelectedCount(), 0);
}

// The subject and the comment exports name their archives alike: a chosen
// name with another extension gets ".zip" after it, a ".zip" name is kept.
TEST(SubjectPages, SubjectAndCommentExportsNameTheirArchivesAlike) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    fileThreeCards(*dock);
    CSubject& subjects = *dock->subjectPage();
    CComment& comments = *static_cast<vlm::nav::ToolsSheetDock*>(p.frame()->ToolsDock())->commentPage();
    // Each lambda installs a chooser that returns the given name and then runs its export, so the
    // same cases drive both pages.
    const std::function<void(const std::string&)> exports[] = {
        [&](const std::string& chosen) {
            subjects.m_chooseExportFile = [chosen](QWidget*) { return std::optional<std::string>(chosen); };
            subjects.OnExportTree();
        },
        [&](const std::string& chosen) {
            comments.m_chooseExportFile = [chosen](QWidget*) { return std::optional<std::string>(chosen); };
            comments.OnExportZip();
        },
    };
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"x.txt", "x.txt.zip"}, {"plain", "plain.zip"}, {"kept.ZIP", "kept.ZIP"}};
    for (std::size_t e = 0; e < std::size(exports); ++e)
        for (const auto& c : cases) {
            const std::string folder = p.folder.file("exports" + std::to_string(e));
            std::filesystem::create_directories(folder);
            exports[e](folder + "/" + c.chosen);
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
            EXPECT_NE(std::find(names.begin(), names.end(), c.written), names.end())
                << (e == 0 ? "subjects " : "comments ") << c.chosen;
            // Either the written name is the chosen one, or no file with the chosen name was
            // created.
            EXPECT_TRUE(c.written == std::string(c.chosen) || !std::filesystem::exists(folder + "/" + c.chosen))
                << (e == 0 ? "subjects " : "comments ") << c.chosen << " is not written as chosen";
        }
    EXPECT_TRUE(p.asker.asked().empty());
}

TEST(SubjectPages, SubjectFileTravelsAsF5006Zip) {
    WiredProgram p("english", {7});  // No: do not replace the archive
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    CSubject& page = *dock->subjectPage();
    fileThreeCards(*dock);
    const std::string chosen = p.folder.file("exchange");
    page.m_chooseExportFile = [&](QWidget*) { return std::optional<std::string>(chosen); };
    page.OnExportTree();
    const std::string archive = chosen + ".zip";
    {
        auto reader = vlm::OpenZip(archive);
        ASSERT_TRUE(reader) << "the name without an extension gets .zip";
        ASSERT_EQ(reader->Count(), 1);
        EXPECT_EQ(reader->FindItem("F5006"), 0);
    }
    const std::string written = readFile(archive);
    // The .zip name now exists, so the export asks a question of type 4; answering No leaves the
    // archive byte for byte as it was.
    page.OnExportTree();  // the .zip name exists: asked, and No keeps it
    ASSERT_EQ(p.asker.asked().size(), 1u);
    EXPECT_EQ(p.asker.asked()[0].type, 4);
    EXPECT_EQ(readFile(archive), written);

    // Import: the archive's root is dropped; its three cards land under the root again.
    page.m_chooseImportFile = [&](QWidget*) { return std::optional<std::string>(archive); };
    page.OnImport();
    // 7 nodes: the root and three cards from before, plus three imported cards, because the
    // archive's own root is dropped.
    EXPECT_EQ(page.tree()->Tree().NodeCount(), 7);
    EXPECT_TRUE(vlm::TreeNodesConsistent(page.tree()->Tree().nodes()));

    // A damaged archive: message 0 naming it, and the tree as it was.
    const std::string damaged = p.folder.file("damaged.zip");
    {
        // The archive holds an F5006 of only four bytes, which the import must reject.
        auto writer = vlm::CreateZip(damaged);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(writer->ZipAdd("F5006", std::string("\xff\xff\xff\x0f", 4)));
        ASSERT_TRUE(writer->CloseZipZ());
    }
    page.m_chooseImportFile = [&](QWidget*) { return std::optional<std::string>(damaged); };
    page.OnImport();
    // The import reports the damage as a kGivenText message that names damaged.zip, and the node
    // count stays 7.
    ASSERT_EQ(p.asker.asked().size(), 2u);
    EXPECT_EQ(p.asker.asked()[1].number, vlm::message::kGivenText);
    EXPECT_NE(p.asker.asked()[1].body.find("damaged.zip"), std::string::npos);
    EXPECT_EQ(page.tree()->Tree().NodeCount(), 7);
}

TEST(SubjectPages, BackupGoesOnAfterTheIndexWasDamaged) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    nav::SubjectSheetDock* dock = subjectDock(p);
    ASSERT_TRUE(dock);
    CSubject& page = *dock->subjectPage();
    fileThreeCards(*dock);
    // The labels are handed out in order, and nullopt is returned once they run out; the leading
    // "" is asked again and never stored.
    std::vector<std::string> labels = {"", "first", "second"};
    page.m_askBackupLabel = [&](const std::string&) -> std::optional<std::string> {
        if (labels.empty()) return std::nullopt;
        std::string l = labels.front();
        labels.erase(labels.begin());
        return l;
    };
    page.OnBackup();
    const std::string indexPath = p.userFile(vlm::notes::kSubjectBackupIndexEntry);
    vlm::BackupIndex index;
    ASSERT_EQ(vlm::ParseBackupIndex(readFile(indexPath), p.app().m_strMergeVersion, index), vlm::BackupIndexRead::Read);
    ASSERT_EQ(index.entries.size(), 1u);
    EXPECT_EQ(index.entries[0].label, "first") << "an empty label is asked again";
    // The only message during the first backup is number 19.
    EXPECT_EQ(p.asker.askedNumbers(), (std::vector<int>{19}));
    const std::string archive = readFile(index.entries[0].path);
    // Bytes 8–11 of the backup archive match the first 4 bytes of user file 90, which sit after
    // two 4-byte lengths.
    EXPECT_EQ(archive.substr(8, 4), readFile(p.userFile(90)).substr(0, 4)) << "the node file after the two lengths";

    // The index is overwritten with too few bytes. The next backup still yields two entries, the
    // old archive found again plus the new one, and raises one more message.
    writeFile(indexPath, "short");
    page.OnBackup();
    ASSERT_EQ(vlm::ParseBackupIndex(readFile(indexPath), p.app().m_strMergeVersion, index), vlm::BackupIndexRead::Read);
    ASSERT_EQ(index.entries.size(), 2u) << "the old archive found again, the new one added";
    EXPECT_EQ(index.entries[1].label, "second");
    EXPECT_EQ(p.asker.askedNumbers().size(), 2u) << "the damaged index was reported";
}

}  // namespace vlm::test
