// Comments and favourites in the wired program: Ctrl+D on a selection adds a
// comment whose icon shows beside its line, a double click on the icon shows
// it on the comments page, Edit changes it, and after a restart it is there
// again with its mark; a favourite is added and opened; a damaged or
// oversized comment file is refused and kept until the user chooses to
// replace it. Screenshots of the pages and the marked view are
// saved in Arabic and English.
#include "app/core/command_numbers.h"
#include "app/core/image_lists.h"
#include "app/core/message_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_ctrl_hd.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/simpview.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/comment_page.h"
#include "navigation/ui/favorite_page.h"
#include "navigation/ui/tools_sheet.h"
#include "notes/core/comment_file.h"
#include "notes/core/favorites_file.h"
#include "notes/core/note_files.h"
#include "reader/ui/book_view_icons.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"
#include "controls/ui/gui_asker.h"
#include "controls/ui/mess.h"
#include "platform/message_icons.h"
#include "tests/support/screenshot.h"
#include "tests/support/shown_image.h"
#include "tests/support/wait_for.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;

vlm::nav::ToolsSheetDock* toolsDock(const WiredProgram& p) { return static_cast<vlm::nav::ToolsSheetDock*>(p.frame()->ToolsDock()); }

CStudy* openBookWithSelection(WiredProgram& p, int book, int start, int end) {
    p.app().OpenBookAt(book, 0, 0, 0, 1);
    CSplitfrm* window = p.frame()->ActiveBookFrame();
    if (!window || !window->MainView()) return nullptr;
    CStudy* view = window->MainView();
    QApplication::processEvents();
    view->setFocus();
    QApplication::processEvents();
    view->m_nSelStart = view->m_nAnchor = start;
    view->m_nSelEnd = view->m_nHead = end;
    view->m_nCaretPos = end;
    return view;
}

std::vector<vlm::notes::Comment> commentFile(const WiredProgram& p) {
    const auto read = vlm::notes::parseCommentFile(vlm::test::readFile(p.userFile(vlm::notes::kCommentFileEntry)));
    return read ? *read : std::vector<vlm::notes::Comment>{};
}

TEST(CommentsE2E, ACommentOnASelectionIsMarkedOpenedEditedAndKeptOverARestart) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        const std::string lang = language;
        CStudy* view = openBookWithSelection(p, 2, 30, 60);
        ASSERT_TRUE(view);
        CComment* page = toolsDock(p)->commentPage();
        ASSERT_TRUE(page);
        std::string asked;
        page->m_askText = [&](const std::string& text, bool edit) -> std::optional<std::string> {
            asked = text;
            return edit ? std::string("edited comment") : std::string("first comment");
        };
        ASSERT_TRUE(p.frame()->CommandEnabled(kAddComment));
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(asked, "\n") << "a new comment starts from one line feed";
        std::vector<vlm::notes::Comment> saved = commentFile(p);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].book, 2u);
        EXPECT_EQ(saved[0].part, 0);
        EXPECT_EQ(saved[0].partPosition, 30u);
        EXPECT_EQ(saved[0].mainPosition, 30u);
        EXPECT_EQ(saved[0].text, "first comment");
        EXPECT_EQ(vlm::test::readFile(p.userFile(vlm::notes::kCommentFileEntry)).substr(0, 8), p.app().m_strMergeVersion);

        // The icon beside the comment's line; a double click on it shows the comment.
        view->m_nSelStart = view->m_nSelEnd = view->m_nAnchor = view->m_nHead = 30;
        view->repaint();
        QApplication::processEvents();
        ASSERT_EQ(view->m_aCommentPositions, std::vector<int>{30});
        ASSERT_FALSE(g_aCommentIconPos.empty());
        EXPECT_EQ(g_aCommentIconPos[0], 30);
        EXPECT_TRUE(vlm::test::showsImageAt(view->grab().toImage().convertToFormat(QImage::Format_RGB32),
                                            vlm::sharedImageLists().sixteen.image(vlm::reader::kCommentIcon),
                                            QPoint(g_aCommentIconX[0], g_aCommentIconY[0])))
            << "the comment mark is image 21 of the 16-pixel list";
        QApplication::processEvents();
        EXPECT_TRUE(vlm::test::saveScreenshot(p.frame(), QString::fromStdString("comment_mark_" + lang + ".png")));
        page->list()->Rows().ClearSelection();
        // A real double click: press and release first, then the double click.
        const QPoint icon(g_aCommentIconX[0] + 8, g_aCommentIconY[0] + 8);
        QTest::mouseClick(view, Qt::LeftButton, {}, icon);
        QApplication::processEvents();
        QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(g_aCommentIconX[0] + 8, g_aCommentIconY[0] + 8));
        QApplication::processEvents();
        EXPECT_TRUE(toolsDock(p)->isVisible());
        EXPECT_EQ(toolsDock(p)->sheet()->activeIndex(), 4);
        EXPECT_EQ(page->list()->Rows().FocusedRow(), 0);
        // The text view ends its text with a line feed of its own.
        EXPECT_EQ(page->textView()->m_strText.rfind("first comment", 0), 0u);
        QApplication::processEvents();
        EXPECT_TRUE(vlm::test::saveScreenshot(toolsDock(p), QString::fromStdString("comments_page_" + lang + ".png")));

        // Edit starts from the comment's text and saves the new one.
        page->OnEdit();
        EXPECT_EQ(asked, "first comment");
        EXPECT_EQ(commentFile(p)[0].text, "edited comment");
        EXPECT_EQ(page->textView()->m_strText.rfind("edited comment", 0), 0u);

        // After a restart the comment is listed and marked again.
        ASSERT_TRUE(p.Restart());
        page = toolsDock(p)->commentPage();
        ASSERT_EQ(page->comments().size(), 1u);
        EXPECT_EQ(page->comments()[0].text, "edited comment");
        p.app().OpenBookAt(2, 0, 0, 0, 1);
        QApplication::processEvents();
        ASSERT_TRUE(p.frame()->ActiveBookFrame());
        EXPECT_EQ(p.frame()->ActiveBookFrame()->MainView()->m_aCommentPositions, std::vector<int>{30});
        ASSERT_TRUE(p.frame()->OnCommand(kComments));
        QApplication::processEvents();
        EXPECT_EQ(toolsDock(p)->sheet()->activeIndex(), 4);
        ASSERT_EQ(page->list()->GetItemCount(), 1);

        // Deleting the only comment leaves an empty file and no mark.
        page->list()->m_bConfirmDelete = 0;
        page->list()->Rows().SelectOnly(0);
        page->list()->OnDelete();
        EXPECT_TRUE(page->comments().empty());
        EXPECT_EQ(vlm::test::readFile(p.userFile(vlm::notes::kCommentFileEntry)), "");
        EXPECT_TRUE(p.frame()->ActiveBookFrame()->MainView()->m_aCommentPositions.empty());
    }
}

// The list shows where each comment is, worked out from its place: it
// offers no renaming of that text, by menu or by Ctrl+Backspace.
TEST(CommentsE2E, TheListOffersNoRenameOfTheShownPlace) {
    struct NameAsked : vlm::controls::ListDialogs {
        int asked = 0;
        std::optional<std::string> EnterName(QWidget*, const std::string&, bool*, bool*) override {
            ++asked;
            return std::string("renamed");
        }
    };
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    CStudy* view = openBookWithSelection(p, 2, 30, 60);
    ASSERT_TRUE(view);
    CComment* page = toolsDock(p)->commentPage();
    page->m_askText = [](const std::string&, bool) -> std::optional<std::string> { return std::string("a comment"); };
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(p.frame()->OnCommand(kComments));
    QApplication::processEvents();
    CListCtrlEx* list = page->list();
    ASSERT_EQ(list->GetItemCount(), 1);

    std::vector<int> commands;
    const std::function<void(const std::vector<vlm::controls::ListMenuItem>&)> collect = [&](const auto& items) {
        for (const auto& item : items) {
            commands.push_back(item.commandId);
            collect(item.submenu);
        }
    };
    collect(list->ContextMenuItems());
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 1612), 0) << "no rename in the menu";
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 1611), 1) << "delete stays";

    NameAsked dialogs;
    auto* const previous = &vlm::controls::listDialogs();
    vlm::controls::setListDialogs(&dialogs);
    const std::string shown = list->GetItemText(0, 3);
    list->Rows().SelectOnly(0);
    list->Rows().SetFocus(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Backspace, Qt::ControlModifier);
    vlm::controls::setListDialogs(previous);
    EXPECT_EQ(dialogs.asked, 0);
    EXPECT_EQ(list->GetItemText(0, 3), shown);
}

TEST(CommentsE2E, AFavouriteTakesTheMainTextsPlaceAndOpensIt) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        CStudy* view = openBookWithSelection(p, 2, 120, 120);
        ASSERT_TRUE(view);
        CFavorite* page = toolsDock(p)->favoritePage();
        std::string offered;
        page->m_askTitle = [&](const std::string& title) -> std::optional<std::string> {
            offered = title;
            return title;
        };
        // With the commentary pane active the main text's place is taken.
        CStudy* commentary = p.frame()->ActiveBookFrame()->View(1);
        ASSERT_TRUE(commentary);
        commentary->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(p.frame()->ActiveTextView(), commentary);
        ASSERT_TRUE(p.frame()->OnCommand(kAddFavorite));
        EXPECT_FALSE(offered.empty());
        const auto saved = vlm::notes::parseFavoritesFile(vlm::test::readFile(p.userFile(vlm::notes::kFavoritesFileEntry)));
        ASSERT_TRUE(saved && saved->size() == 1);
        EXPECT_EQ((*saved)[0].book, 2u);
        EXPECT_EQ((*saved)[0].position, 120u);
        EXPECT_EQ((*saved)[0].title, offered);

        ASSERT_TRUE(p.frame()->OnCommand(kFavorites));
        QApplication::processEvents();
        EXPECT_EQ(toolsDock(p)->sheet()->activeIndex(), 3);
        ASSERT_EQ(page->list()->GetItemCount(), 1);
        QApplication::processEvents();
        EXPECT_TRUE(vlm::test::saveScreenshot(toolsDock(p), QString::fromStdString(std::string("favourites_page_") + language + ".png")));
        p.frame()->OnCommand(kCloseAll);  // every book window closed
        QApplication::processEvents();
        page->list()->Rows().SelectOnly(0);
        page->list()->Rows().SetFocus(0);
        ASSERT_TRUE(p.frame()->OnCommand(kNextToolItem)) << "F10 on the favourites page";
        QApplication::processEvents();
        ASSERT_TRUE(p.frame()->ActiveBookFrame());
        EXPECT_EQ(p.frame()->ActiveBookFrame()->m_nBook, 2);
        EXPECT_EQ(p.frame()->ActiveBookFrame()->MainView()->m_nCaretPos, 120);
    }
}

// The comments page lists the comments sorted by the column chosen last, by
// default their places in the books; a column chosen from the header's menu
// is kept at Exit and sorts the list of the next start.
TEST(CommentsE2E, TheCommentsStaySortedByTheColumnChosenLast) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    // In the file's order: book 3, book 1, book 2.
    ASSERT_TRUE(vlm::notes::saveComments(p.app().FileServices(), {{3, 0, 5, 5, "in book 3"},
                                                                   {1, 0, 10, 10, "in book 1"},
                                                                   {2, 0, 5, 5, "in book 2"}}));
    const auto shownOrder = [&] {
        std::vector<std::string> texts;
        CListCtrlEx* list = toolsDock(p)->commentPage()->list();
        for (int r = 0; r < list->GetItemCount(); ++r) texts.push_back(list->GetItemText(r, 0));
        return texts;
    };
    const auto openPage = [&] {
        ASSERT_TRUE(p.frame()->OnCommand(kComments));
        QApplication::processEvents();
    };
    ASSERT_TRUE(p.Restart());
    openPage();
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"in book 1", "in book 2", "in book 3"})) << "by place";

    // The number column from the header's sort menu: the file's order.
    toolsDock(p)->commentPage()->list()->Header()->OnCommand(vlm::controls::kCmdFirstColumn + 1);
    const std::vector<std::string> byNumber{"in book 3", "in book 1", "in book 2"};
    EXPECT_EQ(shownOrder(), byNumber);
    ASSERT_TRUE(p.Restart());
    EXPECT_EQ(p.app().m_settings.commentsColumn, 1) << "kept at Exit";
    openPage();
    EXPECT_EQ(shownOrder(), byNumber) << "the next start sorts by it";

    // Back to the places; a new comment takes its place among them.
    toolsDock(p)->commentPage()->list()->Header()->OnCommand(vlm::controls::kCmdFirstColumn + 2);
    CStudy* view = openBookWithSelection(p, 2, 1, 1);
    ASSERT_TRUE(view);
    toolsDock(p)->commentPage()->m_askText = [](const std::string&, bool) -> std::optional<std::string> {
        return std::string("in book 2 first");
    };
    QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
    openPage();
    EXPECT_EQ(shownOrder(), (std::vector<std::string>{"in book 1", "in book 2 first", "in book 2", "in book 3"}));
    ASSERT_TRUE(p.Restart());
    EXPECT_EQ(p.app().m_settings.commentsColumn, 2);
}

// A comment backup where the disk is full names a room that is not 0 MB.
TEST(CommentsE2E, ACommentBackupOnAFullDiskNamesTheRoomItNeeds) {
    WiredProgram p("english");
    ASSERT_TRUE(p.started());
    ASSERT_TRUE(vlm::notes::saveComments(p.app().FileServices(), {{1, 0, 10, 10, "a comment"}}));
    CComment* page = toolsDock(p)->commentPage();
    page->ReloadComments();
    page->m_askBackupLabel = [](const std::string&) { return std::optional<std::string>("label"); };
    // A file system with no free byte.
    p.app().m_folders.lastcomm = "/proc/";
    const std::size_t before = p.asker.asked().size();
    page->OnBackup();
    ASSERT_EQ(p.asker.asked().size(), before + 1);
    const std::string said = p.asker.asked().back().body;
    EXPECT_NE(said.find("Not enough free space on"), std::string::npos) << said;
    EXPECT_NE(said.find(": 1 MB are needed"), std::string::npos) << said;
    EXPECT_EQ(p.asker.asked().back().iconId, vlm::message_icon::kWarning) << "a warning shows the warning icon";
}

TEST(CommentsE2E, ARefusedCommentFileIsKeptUntilTheUserChoosesToReplaceIt) {
    const struct {
        const char* name;
        std::uint64_t size;  // 0: the short damaged bytes below
    } cases[] = {{"damaged counts", 0}, {"4 GiB", 4ull << 30}};
    const std::string damaged = "20120404" + std::string("\xff\xff\x00\x00", 4) + "short";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WiredProgram p("english");
        const std::string path = p.userFile(vlm::notes::kCommentFileEntry);
        vlm::test::writeFile(path, damaged);
        // Sparse: the size is there, the disk space is not used.
        if (c.size) std::filesystem::resize_file(path, c.size);
        const auto untouched = [&] {
            return c.size ? std::filesystem::file_size(path) == c.size : vlm::test::readFile(path) == damaged;
        };
        const std::size_t before = p.asker.asked().size();
        ASSERT_TRUE(p.Restart());
        for (std::size_t k = before; k < p.asker.asked().size(); ++k)
            EXPECT_NE(p.asker.asked()[k].number, vlm::message::kLibraryFileDamaged)
                << "the user's file is not named as a damaged library file";
        CComment* page = toolsDock(p)->commentPage();
        EXPECT_TRUE(page->refused());
        EXPECT_TRUE(page->comments().empty());

        // A new comment asks first; No keeps the file and adds nothing.
        CStudy* view = openBookWithSelection(p, 2, 30, 60);
        ASSERT_TRUE(view);
        int texts = 0;
        page->m_askText = [&](const std::string&, bool) -> std::optional<std::string> {
            ++texts;
            return std::string("new comment");
        };
        const std::size_t asked = p.asker.asked().size();
        p.asker.push(vlm::kNo);
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        ASSERT_EQ(p.asker.asked().size(), asked + 1);
        EXPECT_EQ(p.asker.asked().back().number, vlm::message::kReplaceRefusedUserFile);
        EXPECT_EQ(p.asker.asked().back().shownName, path) << "the question names the file";
        EXPECT_EQ(texts, 0) << "nothing is asked for a comment that could not be kept";
        EXPECT_TRUE(untouched());
        EXPECT_TRUE(page->refused());

        // The question as the user sees it: Enter takes No and keeps the file.
        {
            vlm::controls::GuiAsker shown;
            vlm::ScopedAsker scope(shown);
            bool enterPressed = false;
            vlm::test::whenModal<CMess>([&](CMess& box) {
                // Found as it opens: the user's key comes once it has the focus.
                vlm::test::waitFor([&] {
                    const QWidget* focused = QApplication::focusWidget();
                    return focused && focused->window() == &box;
                });
                QWidget* focused = QApplication::focusWidget();
                enterPressed = focused && focused->window() == &box;
                QTest::keyClick(enterPressed ? focused : &box, Qt::Key_Return);
                if (box.isVisible()) box.done(vlm::kYes);
            });
            QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
            EXPECT_TRUE(enterPressed) << "the question had the focus";
        }
        EXPECT_EQ(texts, 0) << "Enter answered No";
        EXPECT_TRUE(untouched());
        EXPECT_TRUE(page->refused());

        // Closing the program writes nothing over it either.
        ASSERT_TRUE(p.Restart());
        EXPECT_TRUE(untouched());

        // Yes: the user chose to start a new file.
        page = toolsDock(p)->commentPage();
        view = openBookWithSelection(p, 2, 30, 60);
        ASSERT_TRUE(view);
        page->m_askText = [](const std::string&, bool) -> std::optional<std::string> { return std::string("new comment"); };
        p.asker.push(vlm::kYes);
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        EXPECT_FALSE(page->refused());
        const auto saved = commentFile(p);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].text, "new comment");
    }
}

}  // namespace
