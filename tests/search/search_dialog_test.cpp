// The search dialog: statements typed, refused, split from a caller's text,
// loaded from the last list, cleared; the Search button's preparation
// (duplicates written once, a typed statement alone, no range) and the file
// it leaves for the worker; the option boxes; and a picture with two
// statements.
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "platform/asker.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_dialog.h"
#include "tests/controls/kit_fixture.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

namespace vlm::test {
namespace {

struct DialogCase {
    KitLibrary kit{"english"};
    ScriptedAsker asker;
    ScopedAsker scoped{asker};
    std::uint32_t benEbn = 0, ignoreDigits = 0, diacritics = 0;
    std::size_t intervals = 3;
    std::vector<int> commands;
    std::unique_ptr<CSearch> dialog;

    SearchDialogLinks links() {
        SearchDialogLinks l;
        l.share = kit.share.get();
        l.benEbn = &benEbn;
        l.ignoreDigits = &ignoreDigits;
        l.diacritics = &diacritics;
        l.rangeIntervals = [this] { return intervals; };
        l.rangeSizes = [] { return std::array<std::uint32_t, 3>{4, 0, 1}; };
        l.frameCommand = [this](int c) { commands.push_back(c); };
        return l;
    }
    CSearch& open(const std::string& initial = {}, bool skipSaved = false) {
        dialog = std::make_unique<CSearch>(links());
        dialog->m_strInitial = initial;
        dialog->m_bSkipSavedList = skipSaved;
        dialog->ensureInitialised();
        return *dialog;
    }
    std::string listPath() const { return kit.share->FilePath(95); }
    std::vector<std::string> written() const {
        return search::parseStatementList(readFile(listPath() + ".tmp"))->texts;
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> r;
        for (int i = 0; i < dialog->list()->GetItemCount(); ++i) r.push_back(dialog->list()->GetItemText(i, 0));
        return r;
    }
};

TEST(SearchDialogTest, AddingTrimsFoldsBlanksAndRefusesTokens) {
    DialogCase c;
    CSearch& d = c.open({}, true);
    struct Case {
        std::string text;
        int added;
        std::string row;
    } cases[] = {
        {"  ab   cd  ", 1, "ab cd"},
        {"   ", 0, ""},
        {"x" + search::kTokenOpen + "y", 0, ""},
        {"ef", 1, "ef"},
    };
    std::vector<std::string> expected;
    for (const auto& k : cases) {
        EXPECT_EQ(d.AddStatement(k.text, 1), k.added) << k.text;
        if (k.added) expected.push_back(k.row);
    }
    EXPECT_EQ(c.rows(), expected);
    EXPECT_EQ(d.m_aStatements, expected);
    EXPECT_EQ(c.asker.askedNumbers(), (std::vector<int>{21})) << "the token statement is refused with message 21";
    EXPECT_EQ(d.list()->Rows().SelectedRows(), (std::vector<int>{1})) << "the new row is the selected one";
}

TEST(SearchDialogTest, SearchWritesEqualStatementsOnceAndEnds) {
    DialogCase c;
    CSearch& d = c.open({}, true);
    for (const char* s : {"ab", "cd", "ab", "cd "}) d.AddStatement(s, 1);
    d.OnSearch();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(c.written(), (std::vector<std::string>{"ab ", "cd "}));
    EXPECT_EQ(d.m_nStatements, 2u);
    EXPECT_TRUE(d.m_aStatements.empty());
    EXPECT_EQ(c.commands, (std::vector<int>{20206})) << "hits are switched off before the search";
}

TEST(SearchDialogTest, SearchWithOnlyTheEditOrNothing) {
    {
        DialogCase c;
        CSearch& d = c.open({}, true);
        d.OnSearch();
        EXPECT_NE(d.result(), QDialog::Accepted) << "nothing to search: the dialog stays";
        EXPECT_FALSE(std::filesystem::exists(c.listPath() + ".tmp"));
    }
    {
        DialogCase c;
        CSearch& d = c.open("word", true);
        d.OnSearch();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(c.written(), (std::vector<std::string>{"word "})) << "the typed text is the one statement";
    }
    {
        DialogCase c;
        c.intervals = 0;
        CSearch& d = c.open("word", true);
        d.OnSearch();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(c.asker.askedNumbers(), (std::vector<int>{22})) << "no search range";
    }
}

TEST(SearchDialogTest, CallerTextIsSplitAndTheLastPieceStaysInTheEdit) {
    DialogCase c;
    CSearch& d = c.open("*ab-cd", true);
    EXPECT_EQ(c.rows(), (std::vector<std::string>{"ab"}));
    std::string typed;
    d.edit()->GetText(typed);
    EXPECT_EQ(typed, "cd");
    EXPECT_TRUE(d.m_strInitial.empty());
}

TEST(SearchDialogTest, OpensWithTheLastListUnlessTheCallerSkipsIt) {
    DialogCase c;
    writeFile(c.listPath(), search::statementListBytes({"one", "two three"}));
    EXPECT_EQ((c.open(), c.rows()), (std::vector<std::string>{"one", "two three"}));
    EXPECT_EQ(c.dialog->m_nStatements, 2u);
    EXPECT_TRUE((c.open({}, true), c.rows()).empty());
    writeFile(c.listPath(), std::string("\x09\0\0\0", 4));
    EXPECT_TRUE((c.open(), c.rows()).empty()) << "a damaged list shows as none";
}

TEST(SearchDialogTest, ClearCancelOptionsAndRange) {
    DialogCase c;
    CSearch& d = c.open({}, true);
    d.AddStatement("ab", 1);
    d.OnClearList();
    EXPECT_TRUE(c.rows().empty());
    EXPECT_TRUE(d.m_aStatements.empty());
    d.OnBenEbn();
    d.OnDiacritics();
    d.OnDiacritics();
    EXPECT_EQ(c.benEbn, 1u);
    EXPECT_EQ(c.diacritics, 0u);
    EXPECT_TRUE(static_cast<CCustomCheck*>(d.control(CSearch::IdBenEbn))->isChecked());
    d.OnRange();
    EXPECT_EQ(c.commands, (std::vector<int>{20202}));
    EXPECT_NE(d.m_strRange.find("4"), std::string::npos);
    d.AddStatement("cd", 1);
    writeFile(c.listPath(), search::statementListBytes({"kept"}));
    d.OnCancel();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(search::parseStatementList(readFile(c.listPath()))->texts, (std::vector<std::string>{"kept "}))
        << "Cancel leaves the last list";
}

TEST(SearchDialogTest, PictureWithTwoStatements) {
    DialogCase c;
    CSearch& d = c.open({}, true);
    d.AddStatement("mercy", 1);
    d.AddStatement("the " + std::string("path"), 1);
    d.show();
    QTest::qWait(50);
    const std::string dir = QCoreApplication::applicationDirPath().toStdString() + "/screenshots";
    std::filesystem::create_directories(dir);
    const QImage image = d.grab().toImage();
    EXPECT_TRUE(image.save(QString::fromStdString(dir + "/search_dialog_two_statements.png")));
    EXPECT_EQ(c.rows().size(), 2u);
}

}  // namespace
}  // namespace vlm::test
