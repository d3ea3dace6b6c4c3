// The Rulings sheet in the wired program on the Arabic sample library: its
// command shows it, a subject and a question are chosen, the sheet's OK
// opens the answer's book at the answer's page, and F11 steps to the next
// answer; the rulings tree's state is kept at the close.
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/tree_box.h"
#include "navigation/core/rulings_files.h"
#include "navigation/ui/ahk_tree_page.h"
#include "notes/core/card_key.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/shown_text.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QDockWidget>

#include <filesystem>
#include <set>

using namespace vlm::command;

namespace {

int rowWithText(const CListCtrlEx* list, int column, const std::string& text) {
    for (int r = 0; r < list->GetItemCount(); ++r)
        if (list->GetItemText(r, column) == text) return r;
    return -1;
}

void focusRow(CListCtrlEx* list, int row) {
    list->Rows().SelectOnly(row);
    list->Rows().SetFocus(row);
}

}  // namespace

TEST(RulingsSheetEndToEnd, AQuestionsAnswerOpensItsBookAtItsPage) {
    vlm::test::WiredProgram program("arabic");
    std::string statePath;
    {
        ASSERT_TRUE(program.started());
        CMainFrame* frame = program.frame();
        Cvlm1App& app = program.app();
        statePath = app.FilePath(CAhkTree::kStateFile);
        ASSERT_TRUE(frame->AhkamDock());
        EXPECT_FALSE(frame->AhkamDock()->isVisible());
        EXPECT_FALSE(frame->CommandEnabled(kNextAnswer));  // no answers listed yet
        ASSERT_TRUE(frame->OnCommand(kAhkamSheet));
        QApplication::processEvents();
        EXPECT_TRUE(frame->AhkamDock()->isVisible());

        auto* page = static_cast<CAhkTree*>(frame->AhkamTreePage());
        const int subject = rowWithText(page->tree(), vlm::controls::kTreeText, app.UnicodeToCode(QString::fromUtf8("آداب الكتاب")));
        ASSERT_GE(subject, 0);
        focusRow(page->tree(), subject);
        page->OnTreeItemChanged();
        ASSERT_EQ(page->questions()->GetItemCount(), 3);
        focusRow(page->questions(), 0);  // question 12: the margin of a borrowed book
        page->OnQuestionChanged();
        ASSERT_EQ(page->answers()->GetItemCount(), 2);
        const auto key = vlm::notes::parseCardKey(page->answers()->GetItemText(0, 0));
        ASSERT_TRUE(key);
        EXPECT_TRUE(frame->grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("rulings_sheet_program_arabic.png"))));

        // OK of the sheet: the sheet goes, the book opens at the answer's page.
        frame->AhkamSheet()->OnButtonOk();
        QApplication::processEvents();
        EXPECT_FALSE(frame->AhkamDock()->isVisible());
        CSplitfrm* book = frame->ActiveBookFrame();
        ASSERT_TRUE(book);
        EXPECT_EQ(book->m_nBook, key->book);
        CPageA pages(app, &app);
        ASSERT_EQ(pages.ReadBook(key->book), 1);
        EXPECT_EQ(book->MainView()->m_nCurrentPage, pages.FindPage(key->start));
        EXPECT_TRUE(frame->grab().toImage().save(vlm::test::screenshotPath(QStringLiteral("rulings_answer_opened_arabic.png"))));

        // F11: the next answer, a footnote of the same book.
        EXPECT_TRUE(frame->CommandEnabled(kNextAnswer));
        ASSERT_TRUE(frame->OnCommand(kNextAnswer));
        QApplication::processEvents();
        EXPECT_EQ(page->answers()->Rows().FocusedRow(), 1);
        EXPECT_EQ(frame->ActiveBookFrame()->m_nBook, key->book);
        EXPECT_EQ(frame->BookFrames().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(statePath));
    }
    // The closed frame kept the rulings tree's state.
    program.frame()->close();
    program.program->End();
    program.program.reset();
    EXPECT_TRUE(std::filesystem::exists(statePath));
}

// The sheet as it first docks, narrow: the questions count keeps its number
// in sight ("Questions: 3", never "Questions...") and the answers, long
// places of one book that differ only in their page labels, keep their ends
// and stay apart. In Farsi, Arabic and English.
TEST(RulingsSheetEndToEnd, TheCountKeepsItsNumberAndTheAnswersTheirPagesInANarrowSheet) {
    for (const char* language : {"farsi", "arabic", "english"}) {
        SCOPED_TRACE(language);
        vlm::test::WiredProgram program(language);
        ASSERT_TRUE(program.started());
        CMainFrame* frame = program.frame();
        Cvlm1App& app = program.app();
        ASSERT_TRUE(frame->OnCommand(kAhkamSheet));
        QApplication::processEvents();
        auto* page = static_cast<CAhkTree*>(frame->AhkamTreePage());
        // The first subject with questions, and its first question with two answers.
        for (int r = 0; r < page->tree()->GetItemCount() && page->questions()->GetItemCount() == 0; ++r) {
            focusRow(page->tree(), r);
            page->OnTreeItemChanged();
        }
        ASSERT_GT(page->questions()->GetItemCount(), 0);
        const QString number = QString::number(page->questions()->GetItemCount());
        const QString count = vlm::test::shownCaption(*page->countText());
        EXPECT_TRUE(count.endsWith(number)) << "the count shows " << count.toStdString();
        for (int q = 0; q < page->questions()->GetItemCount() && page->answers()->GetItemCount() < 2; ++q) {
            focusRow(page->questions(), q);
            page->OnQuestionChanged();
        }
        CListCtrlEx* answers = page->answers();
        ASSERT_GE(answers->GetItemCount(), 2);
        std::set<QString> shown, places;
        for (int r = 0; r < answers->GetItemCount(); ++r) {
            const QString full = app.CodeToUnicode(answers->GetItemText(r, 1)).trimmed();
            const QString text = vlm::test::shownCell(*answers, r, 1).trimmed();
            EXPECT_TRUE(full.endsWith(text.right(3))) << "row " << r << " shows " << text.toStdString()
                                                      << " of " << full.toStdString();
            shown.insert(text);
            places.insert(full);
        }
        EXPECT_EQ(shown.size(), places.size()) << "answers at different places look different";
        frame->AhkamDock()->grab().save(vlm::test::screenshotPath(QStringLiteral("rulings_count_%1.png").arg(language)));
    }
}
