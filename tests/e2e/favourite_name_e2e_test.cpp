// The default name of a new favourite names the page the caret is on, as the
// status bar does: at the first character of a page, at the last character of
// the page before it, at the book's start, on the last page, and on the page
// that follows an empty page (both start at the same character), whether the
// caret was put there or reached by Ctrl+Page Down. The name is read from the
// edit of the naming dialog the command shows.
#include "app/core/command_numbers.h"
#include "app/core/page_index.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/new_edit.h"
#include "notes/core/note_files.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;


// The first book with an empty page right before a page with text.
std::optional<int> bookWithEmptyPage(WiredProgram& p, int& emptyPage) {
    for (int book = 1; book <= p.app().g_nLibraryBooks; ++book) {
        CPageA index(p.app());
        if (index.ReadBook(book) != 1) continue;
        const auto& pages = index.m_aPages;
        for (std::size_t k = 1; k + 1 < pages.size(); ++k)
            if (pages[k].firstChar == pages[k + 1].firstChar && pages[k - 1].firstChar < pages[k].firstChar) {
                emptyPage = static_cast<int>(k);
                return book;
            }
    }
    return std::nullopt;
}

// The name the naming dialog offers; the dialog is cancelled.
std::string offeredName(WiredProgram& p) {
    std::string offered;
    vlm::test::whenModal<CAddToTre>([&](CAddToTre& dialog) {
        dialog.m_pInput->GetText(offered);
        dialog.reject();
    });
    p.frame()->OnCommand(kAddFavorite);
    return offered;
}

}  // namespace

TEST(FavouriteNameE2e, TheDefaultNameNamesThePageOfTheCaret) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        int empty = 0;
        const auto book = bookWithEmptyPage(p, empty);
        ASSERT_TRUE(book) << "the sample library has a book with an empty page";
        p.app().OpenBookAt(*book, 0, 0, 0, 1);
        CSplitfrm* window = p.frame()->ActiveBookFrame();
        ASSERT_TRUE(window && window->MainView());
        CStudy* view = window->MainView();
        view->setFocus();
        QApplication::processEvents();
        const CPageA& index = view->PageIndex();
        const auto& pages = index.m_aPages;
        const auto start = [&](std::size_t k) { return static_cast<int>(pages[k].firstChar); };
        const int length = index.m_nPart0Length;
        ASSERT_GT(length, 0);
        const auto emptyAt = static_cast<std::size_t>(empty);
        const struct Case {
            const char* what;
            std::function<void()> place;
            std::size_t page;
        } cases[] = {
            {"the book's start", [&] { view->GoTo(0, 0, 0); }, 0},
            {"the last character of the page before the empty one",
             [&] { view->GoTo(start(emptyAt - 1), start(emptyAt) - 1, 0); }, emptyAt - 1},
            {"the first character of the page after the empty one",
             [&] { view->GoTo(start(emptyAt + 1), start(emptyAt + 1), 0); }, emptyAt + 1},
            {"Ctrl+Page Down from the page before the empty one",
             [&] {
                 view->GoTo(start(emptyAt - 1), start(emptyAt - 1), 0);
                 QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
             },
             emptyAt + 1},
            {"the last page", [&] { view->GoTo(start(pages.size() - 1), length - 1, 0); }, pages.size() - 1},
        };
        const std::string page = p.app().UiString(vlm::ui_string::kReferencePage);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            view->activateWindow();
            view->setFocus();
            c.place();
            QApplication::processEvents();
            ASSERT_TRUE(p.frame()->CommandEnabled(kAddFavorite));
            ASSERT_EQ(view->m_nCurrentPage, static_cast<int>(c.page)) << "the status bar's page";
            std::string name = offeredName(p);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            const std::string expected = page + " " + index.m_aLabels[c.page];
            ASSERT_GE(name.size(), expected.size()) << name;
            EXPECT_EQ(name.substr(name.size() - expected.size()), expected) << p.app().CodeToUnicode(name).toStdString();
        }
    }
}

// The naming dialog's edit writes the default name's numbers in the digits
// the favourites list draws them in (Arabic-Indic in Arabic, Persian in
// Farsi); the name itself keeps its digits, and so does the favourite.
TEST(FavouriteNameE2e, TheDefaultNameShowsItsNumbersAsTheListDoes) {
    for (const auto& [language, zero] : {std::pair{"arabic", u'\u0660'}, std::pair{"farsi", u'\u06F0'}}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        p.app().OpenBookAt(1, 0, 0, 0, 1);
        CSplitfrm* window = p.frame()->ActiveBookFrame();
        ASSERT_TRUE(window && window->MainView());
        window->MainView()->setFocus();
        QApplication::processEvents();
        std::string name;
        QString shown;
        vlm::test::whenModal<CAddToTre>([&](CAddToTre& dialog) {
            dialog.m_pInput->GetText(name);
            shown = dialog.m_pInput->shownText();
            QApplication::processEvents();
            vlm::test::saveScreenshot(&dialog, QStringLiteral("favourite_name_%1.png").arg(language));
            dialog.accept();
        });
        p.frame()->OnCommand(kAddFavorite);
        const QString typed = p.app().CodeToUnicode(name);
        ASSERT_TRUE(typed.contains(QRegularExpression(QStringLiteral("[0-9]")))) << "the name holds the page number";
        QString expected = typed;
        for (QChar& c : expected)
            if (c >= u'0' && c <= u'9') c = QChar(static_cast<char16_t>(zero + (c.unicode() - u'0')));
        EXPECT_EQ(shown, expected) << shown.toStdString();
        std::vector<vlm::notes::Favorite> favourites;
        ASSERT_TRUE(vlm::notes::loadFavorites(p.app().FileServices(), favourites));
        ASSERT_FALSE(favourites.empty());
        EXPECT_EQ(favourites.back().title, name) << "the favourite keeps the digits of the code";
    }
}
