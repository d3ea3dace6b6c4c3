// The similar-words dialog's lists show each word as the books spell it: the
// word files spell the Farsi keheh as kaf, but a word whose books hold the
// keheh is listed with it, in the similar-words and in the derivatives list,
// while a word the Arabic books spell with kaf keeps it. A listed keheh word
// chosen into the search dialog searches the word it stands for.
#include "app/core/command_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "search/core/search_range.h"
#include "search/core/statement_list_file.h"
#include "search/core/word_folding.h"
#include "search/ui/extract.h"
#include "search/ui/search_dialog.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/wait_for.h"
#include "search/ui/search_session.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace vlm::command;

namespace {

using vlm::test::waitFor;
using vlm::test::WiredProgram;


// Every book of the library as the search range, as the Range sheet builds it.
void searchEveryBook(WiredProgram& p) {
    std::vector<std::uint64_t> ends;
    for (const auto& rec : p.app().g_aAllBookInf) ends.push_back(rec.running);
    vlm::search::SearchRangeState range = p.frame()->m_searchRange;
    range.m_aSearchRange.clear();
    range.g_aRangeBooks.clear();
    for (std::uint32_t u = 1; u <= static_cast<std::uint32_t>(p.app().g_nAllBooks); ++u) {
        const auto t = vlm::search::wholeUnit(u, ends);
        range.m_aSearchRange.push_back({t.unit, t.first, t.last});
        range.g_aRangeBooks.push_back({u - 1, '0', '0'});
    }
    p.frame()->SetSearchRangeState(range);
}

bool listed(const std::vector<std::string>& rows, const std::string& word) {
    return std::find(rows.begin(), rows.end(), word + " ") != rows.end();
}

}  // namespace

TEST(SimilarWordsSpellingE2e, AKehehWordIsListedAsTheBooksSpellItAndSearchesTheSameWord) {
    for (const char* language : {"arabic", "english", "farsi"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        searchEveryBook(p);
        const auto code = [&](const char16_t* text) { return p.app().UnicodeToCode(QString::fromUtf16(text)); };
        const std::string typed = code(u"\u0633\u0628\u0643");    // with kaf, as the keyboards type it
        const std::string inBooks = code(u"\u0633\u0628\u06A9");  // the Farsi book's keheh
        const std::string arabic = code(u"\u0627\u0644\u0643\u062A\u0627\u0628");  // the Arabic books' kaf
        ASSERT_NE(typed, inBooks);

        // Both words in one statement: each row holds one listed word of each.
        std::vector<std::string> similar, derivatives;
        vlm::test::whenModal<CSearch>([&](CSearch& d) {
            d.edit()->SetText(QRect(), typed + " " + arabic);
            vlm::test::whenModal<CExtract>([&](CExtract& dialog) {
                dialog.OnDerivatives();
                derivatives = dialog.Rows();
                dialog.list()->DeleteAllItems();
                dialog.OnSimilar();
                similar = dialog.Rows();
                dialog.reject();
            });
            d.OnRelated();
            d.OnCancel();
        });
        p.frame()->OnCommand(kSearch);
        for (const auto* rows : {&similar, &derivatives}) {
            SCOPED_TRACE(rows == &similar ? "similar words" : "derivatives");
            ASSERT_FALSE(rows->empty());
            for (const std::string& row : *rows) EXPECT_EQ(row.rfind(inBooks + " ", 0), 0u) << p.app().CodeToUnicode(row).toStdString();
            EXPECT_TRUE(listed(*rows, inBooks + " " + arabic)) << "a word of the Arabic books keeps its kaf";
        }

        // The listed keheh word, chosen, searches the word typed with kaf.
        int loaded = 0;
        p.frame()->m_onSearchResult = [&](int rebuild) {
            ++loaded;
            return p.frame()->LoadSearchResult(rebuild);
        };
        std::vector<std::string> chosen;
        vlm::test::whenModal<CSearch>([&](CSearch& d) {
            d.edit()->SetText(QRect(), typed);
            vlm::test::whenModal<CExtract>([&](CExtract& dialog) {
                dialog.OnSimilar();
                chosen = dialog.Rows();
                dialog.accept();
            });
            d.OnRelated();
            QTest::mouseClick(static_cast<QAbstractButton*>(d.control(CSearch::IdSearch)), Qt::LeftButton);
        });
        p.frame()->OnCommand(kSearch);
        ASSERT_FALSE(chosen.empty());
        for (const std::string& row : chosen) EXPECT_EQ(row, inBooks + " ") << "each pass lists the books' spelling";
        ASSERT_TRUE(waitFor([&] { return loaded == 1 && p.frame()->m_nSearchState.load() == CMainFrame::kSearchIdle; }));
        const auto written = vlm::search::parseStatementList(vlm::test::readFile(p.userFile(95)));
        ASSERT_TRUE(written);
        ASSERT_FALSE(written->texts.empty());
        for (const std::string& s : written->texts) EXPECT_EQ(vlm::search::searchSpelling(s), typed + " ");
        EXPECT_EQ(p.app().g_bSearchResultLoaded, 1) << "the listed word finds the Farsi book's word";
    }
}
