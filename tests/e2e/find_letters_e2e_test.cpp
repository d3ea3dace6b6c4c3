// The Find dialog in the running program, in each interface language: a
// Farsi word typed on the program's Farsi keyboard (whose kaf key types the
// Arabic kaf) finds the same word spelled with the Farsi keheh, as the books
// and the lists hold it, in a list (the Book sheet's list) and in a book's
// text shown in the program's formatted text control.
#include "app/ui/vlm1_app.h"
#include "controls/core/find_options.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/simpview.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "search/ui/edit_srch.h"
#include "tests/e2e/wired_program.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using vlm::test::WiredProgram;
namespace fo = vlm::controls;

constexpr char kKeheh = '\x98', kKaf = '\xDF';

// Types keys into the open Find dialog on the Farsi keyboard, presses Find
// Next and closes the dialog; answers the phrase the keyboard typed.
std::string findTypedOnFarsiKeyboard(WiredProgram& p, const char* keys, const std::function<void()>& open) {
    std::string typed;
    vlm::test::whenModal<CEditSrch>([&](CEditSrch& dialog) {
        p.app().TypingLanguage = vlm::kLangFarsi;
        dialog.m_pPhrase->SetWideText(QString());
        dialog.m_pPhrase->setFocus();
        QTest::keyClicks(dialog.m_pPhrase, keys);
        dialog.m_pPhrase->GetText(typed);
        dialog.OnOK();
        dialog.reject();
    });
    open();
    return typed;
}

void findAnywhere() {
    fo::FindOptions& o = fo::findOptions();
    o.matchAlefHamza = o.matchCase = o.wholeWords = o.order = o.saveToFile = false;
    o.matchPosition = o.chosenColumn = o.chosenColumnIndex = o.include = 0;
    o.command = fo::kFindFirst;
}

int rowHolding(CListCtrlEx* list, const std::string& text) {
    for (int r = 0; r < list->GetItemCount(); ++r)
        for (int c = 0; c < list->m_nColumnCount; ++c)
            if (list->GetItemText(r, c).find(text) != std::string::npos) return r;
    return -1;
}

}  // namespace

TEST(FindLettersE2E, AKehehWordTypedWithKafIsFoundInAListAndInABooksText) {
    // "کاربر" and "کتاب" as the books hold them, and the keys that type them on the Farsi keyboard.
    const std::string user = std::string(1, kKeheh) + "\xC7\xD1\xC8\xD1";
    const std::string book = std::string(1, kKeheh) + "\xCA\xC7\xC8";
    for (const char* language : {"arabic", "english", "farsi"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());

        // The Book sheet's list: the personal book's author "کاربر نمونه".
        auto* dock = static_cast<vlm::nav::BookSheetDock*>(p.frame()->BookDock());
        CListCtrlEx* list = dock->listPage()->list();
        const int row = rowHolding(list, user);
        ASSERT_GE(row, 0) << "the list shows the keheh word";
        list->Rows().SetFocus(0);
        findAnywhere();
        const std::string typedUser = findTypedOnFarsiKeyboard(p, ";hvfv", [&] { list->OnFind(); });
        EXPECT_EQ(typedUser, std::string(1, kKaf) + "\xC7\xD1\xC8\xD1") << "the keyboard types the kaf";
        EXPECT_EQ(list->Rows().FocusedRow(), row) << "the row with the keheh word is found";
        EXPECT_TRUE(p.asker.askedNumbers().empty()) << "no not-found message";

        // A Farsi book's text in the program's formatted text control.
        std::string bookText;
        for (int b = 1; b <= static_cast<int>(p.app().g_aBookTable.size()) && bookText.find(book) == std::string::npos; ++b)
            if (!p.app().ReadPartText(b, 0, bookText)) bookText.clear();
        ASSERT_NE(bookText.find(book), std::string::npos) << "a book holds the keheh word";
        CSimpview* text = new CSimpview(p.frame());
        for (int k : {3, 4, 10}) text->m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
        text->ApplyUiLanguage();
        text->m_strText = bookText.substr(0, 4000);
        text->UpdateText();
        text->resize(500, 300);
        text->show();
        findAnywhere();
        fo::findOptions().include = 1;  // this text only
        text->m_nSelStart = text->m_nSelEnd = text->m_nCaretPos = 0;
        const std::string typedBook = findTypedOnFarsiKeyboard(p, ";jhf", [&] { text->OnFind(); });
        EXPECT_EQ(typedBook, std::string(1, kKaf) + "\xCA\xC7\xC8");
        EXPECT_EQ(text->SelectedText(), QString::fromUtf8("\u06A9\u062A\u0627\u0628")) << "the keheh word is selected";
        EXPECT_TRUE(p.asker.askedNumbers().empty());
    }
}
