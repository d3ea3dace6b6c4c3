// The search dialog: statements typed, refused, split from a caller's text,
// loaded from the last list, cleared; the Search button's preparation
// (duplicates written once, a typed statement alone, no range) and the file
// it leaves for the worker; the option boxes; and a picture with two
// statements.
#include "app/core/command_numbers.h"
#include "app/core/share.h"
#include "app/core/data_file_entries.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "platform/asker.h"
#include "search/core/statement_list_file.h"
#include "search/ui/search_dialog.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_kit_host.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include <array>
#include <filesystem>

using namespace vlm::command;

namespace vlm::test {
namespace {

// One dialog under test together with everything it is wired to; the asker is declared before the
// ScopedAsker that installs it, because members are constructed in declaration order.
struct DialogCase {
    KitLibrary kit{"english"};
    ScriptedAsker asker;
    ScopedAsker scoped{asker};
    std::uint32_t benEbn = 0, ignoreDigits = 0, diacritics = 0;
    std::size_t intervals = 3;
    std::vector<int> commands;
    // When set, each frame command records the show-hits switch as it stands at that moment, so a
    // test can see the value the command met.
    std::int32_t* hitsSwitch = nullptr;
    std::vector<std::int32_t> switchAtCommand;
    std::uint64_t* archiveLimit = nullptr;
    std::function<std::uint32_t()> freePercent;
    std::unique_ptr<CSearch> dialog;
    // Counts of books, beliefs and other ranges for the range text; the 4 is what the range test
    // looks for.
    std::array<std::uint32_t, 3> rangeSizes{4, 0, 1};

    // The lambdas capture this, so values changed after open, such as intervals or the free-space
    // percentage, are read at the moment the dialog asks.
    search::SearchDialogLinks links() {
        search::SearchDialogLinks l;
        l.share = kit.share.get();
        l.benEbn = &benEbn;
        l.ignoreDigits = &ignoreDigits;
        l.diacritics = &diacritics;
        l.rangeIntervals = [this] { return intervals; };
        l.rangeSizes = [this] { return rangeSizes; };
        l.frameCommand = [this](int c) {
            commands.push_back(c);
            if (hitsSwitch) switchAtCommand.push_back(*hitsSwitch);
        };
        l.showSearchHits = hitsSwitch;
        l.archiveLimitMB = archiveLimit;
        l.archiveFreePercent = freePercent;
        return l;
    }
    // Replaces any earlier dialog; the initial text and the skip flag are set before
    // ensureInitialised, which reads them.
    CSearch& open(const std::string& initial = {}, bool skipSaved = false) {
        dialog = std::make_unique<CSearch>(links());
        dialog->m_strInitial = initial;
        dialog->m_bSkipSavedList = skipSaved;
        dialog->ensureInitialised();
        return *dialog;
    }
    std::string listPath() const { return kit.share->FilePath(vlm::entry::kStatementList); }
    // Reads the ".tmp" list that Search leaves for the worker, not the saved last list.
    std::vector<std::string> written() const {
        return search::parseStatementList(readFile(listPath() + ".tmp"))->texts;
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> r;
        // Column 0 holds the statement text.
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
        // AddStatement returns the number of statements added, 0 for a refused or blank one.
        EXPECT_EQ(d.AddStatement(k.text, 1), k.added) << k.text;
        if (k.added) expected.push_back(k.row);
    }
    EXPECT_EQ(c.rows(), expected);
    EXPECT_EQ(d.m_aStatements, expected);
    // Only the token statement raises a message; the blank one is dropped without a question.
    EXPECT_EQ(c.asker.askedNumbers(), (std::vector<int>{21})) << "the token statement is refused with message 21";
    // Row 1 is "ef", the last one added.
    EXPECT_EQ(d.list()->Rows().SelectedRows(), (std::vector<int>{1})) << "the new row is the selected one";
}

TEST(SearchDialogTest, SearchWritesEqualStatementsOnceAndEnds) {
    DialogCase c;
    CSearch& d = c.open({}, true);
    // "cd " equals "cd" after trimming, so four adds yield two distinct statements.
    for (const char* s : {"ab", "cd", "ab", "cd "}) d.AddStatement(s, 1);
    d.OnSearch();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Each statement is written with a trailing space.
    EXPECT_EQ(c.written(), (std::vector<std::string>{"ab ", "cd "}));
    EXPECT_EQ(d.m_nStatements, 2u);
    // The list is emptied after the file is written, while m_nStatements keeps the count.
    EXPECT_TRUE(d.m_aStatements.empty());
    EXPECT_EQ(c.commands, (std::vector<int>{kShowSearchHits})) << "hits are switched off before the search";
}

// The show-hits command toggles the switch: the dialog sends it with the
// switch set, so the old hits go, and gives the user's value back. The share
// of the free space is the one Options holds at each search.
TEST(SearchDialogTest, EachSearchClearsTheHitsKeepsTheSwitchAndTakesTheShareOfThatMoment) {
    DialogCase c;
    std::int32_t shown = 1;
    std::uint64_t limit = 0;
    std::uint32_t percent = 20;
    c.hitsSwitch = &shown;
    c.archiveLimit = &limit;
    c.freePercent = [&percent] { return percent; };
    // Free space in units of 100 MB; other programs writing to the disk can
    // move it by a unit while a search runs.
    const auto freeUnits = [&c] { return CShare::GetFreeSpace(c.kit.share->m_folders.lastsrchw) / 100000000ull; };
    for (const std::uint32_t share : {20u, 7u}) {
        for (const std::int32_t before : {1, 0}) {
            shown = before;
            percent = share;
            // Resets the limit before each search, so a value left by the previous run cannot pass
            // the check.
            limit = ~0ull >> 8;
            c.switchAtCommand.clear();
            CSearch& d = c.open({}, true);
            d.AddStatement("ab", 1);
            const std::uint64_t unitsBefore = freeUnits();
            d.OnSearch();
            const std::uint64_t unitsAfter = freeUnits();
            ASSERT_EQ(d.result(), QDialog::Accepted);
            // Whether the user had hits on or off, the command finds the switch at 1.
            EXPECT_EQ(c.switchAtCommand, std::vector<std::int32_t>{1}) << "the command finds the switch set";
            EXPECT_EQ(shown, before) << "the user's switch comes back";
            // A reading of zero units would make any limit of zero pass, so the check is made only
            // when both readings are positive.
            if (unitsBefore > 0 && unitsAfter > 0) {
                EXPECT_TRUE(limit == unitsBefore * share || limit == unitsAfter * share)
                    << limit << " is not " << share << " shares of " << unitsBefore << " or " << unitsAfter;
            }
        }
    }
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
        // With no search intervals, Search is refused with message 22.
        c.intervals = 0;
        CSearch& d = c.open("word", true);
        d.OnSearch();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(c.asker.askedNumbers(), (std::vector<int>{22})) << "no search range";
    }
}

TEST(SearchDialogTest, CallerTextIsSplitIntoStatementsAndTheLastPieceStaysInTheEdit) {
    const struct {
        std::string initial;
        bool noSplit;
        std::vector<std::string> rows;
        std::string edit;
    } cases[] = {
        {"*ab-cd", false, {"ab", "cd"}, "cd"},
        {"*a*b-c*d", false, {"ab", "cd"}, "cd"},
        {"ab\xA1" "cd-ef", false, {"ab", "cd", "ef"}, "ef"},
        {"word", false, {"word"}, "word"},
        {"ab-cd", true, {}, "ab-cd"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.initial);
        DialogCase c;
        c.dialog = std::make_unique<CSearch>(c.links());
        c.dialog->m_strInitial = k.initial;
        c.dialog->m_bNoSplit = k.noSplit;
        c.dialog->m_bSkipSavedList = true;
        c.dialog->ensureInitialised();
        EXPECT_EQ(c.rows(), k.rows);
        std::string typed;
        c.dialog->edit()->GetText(typed);
        EXPECT_EQ(typed, k.edit);
        // The caller's text is used once and then cleared.
        EXPECT_TRUE(c.dialog->m_strInitial.empty());
    }
    // Every piece is searched.
    DialogCase c;
    // The edit holds "cd", which is already a row, yet it is written only once.
    CSearch& d = c.open("*ab-cd", true);
    d.OnSearch();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(c.written(), (std::vector<std::string>{"ab ", "cd "}));
}

// Return adds the typed statement and empties the edit for the next one; a
// refused statement stays to be mended.
TEST(SearchDialogTest, ReturnAddsTheTypedStatementAndEmptiesTheEdit) {
    DialogCase c;
    CSearch& d = c.open({}, true);
    d.show();
    // Sets focus, types the text, presses Return and returns what is left in the edit.
    const auto typeAndReturn = [&d](const QString& text) {
        d.edit()->setFocus();
        d.edit()->SetWideText(text);
        QTest::keyClick(d.edit(), Qt::Key_Return);
        return d.edit()->wideText();
    };
    EXPECT_EQ(typeAndReturn("first"), QString());
    EXPECT_EQ(typeAndReturn("second"), QString());
    EXPECT_EQ(c.rows(), (std::vector<std::string>{"first", "second"})) << "two statements, not one glued word";
    const QString refused = vlm::controls::toWide("x" + search::kTokenOpen + "y");
    // A refused statement stays in the edit and adds no row.
    EXPECT_EQ(typeAndReturn(refused), refused);
    EXPECT_EQ(c.rows().size(), 2u);
    EXPECT_EQ(typeAndReturn("   "), QStringLiteral("   ")) << "nothing added, nothing taken";
}

TEST(SearchDialogTest, OpensWithTheLastListUnlessTheCallerSkipsIt) {
    DialogCase c;
    writeFile(c.listPath(), search::statementListBytes({"one", "two three"}));
    // The comma operator opens the dialog first and then reads its rows.
    EXPECT_EQ((c.open(), c.rows()), (std::vector<std::string>{"one", "two three"}));
    EXPECT_EQ(c.dialog->m_nStatements, 2u);
    EXPECT_TRUE((c.open({}, true), c.rows()).empty());
    // A four-byte file that does not parse as a list.
    writeFile(c.listPath(), std::string("\x09\0\0\0", 4));
    EXPECT_TRUE((c.open(), c.rows()).empty()) << "a damaged list shows as none";
}

TEST(SearchDialogTest, TheRangeTextSaysOneInTheSingular) {
    struct Case {
        std::array<std::uint32_t, 3> sizes;
        std::string text;
    } cases[] = {
        {{1, 1, 1}, "Range : 1 book, 1 belief, 1 other range"},
        {{2, 0, 3}, "Range : 2 books, 0 beliefs, 3 other ranges"},
    };
    for (const Case& k : cases) {
        DialogCase c;
        c.rangeSizes = k.sizes;
        c.open({}, true);
        EXPECT_EQ(c.dialog->m_strRange, k.text);
    }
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
    // Toggling twice brings diacritics back to 0, while BenEbn, toggled once, is 1.
    d.OnDiacritics();
    EXPECT_EQ(c.benEbn, 1u);
    EXPECT_EQ(c.diacritics, 0u);
    EXPECT_TRUE(static_cast<CCustomCheck*>(d.control(CSearch::IdBenEbn))->isChecked());
    d.OnRange();
    EXPECT_EQ(c.commands, (std::vector<int>{kRangeSheet}));
    // OnRange sends kRangeSheet and rebuilds the range text from rangeSizes, whose first count is
    // 4.
    EXPECT_NE(d.m_strRange.find("4"), std::string::npos);
    d.AddStatement("cd", 1);
    writeFile(c.listPath(), search::statementListBytes({"kept"}));
    d.OnCancel();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // The list is stored with the trailing space, so "kept" reads back as "kept ".
    EXPECT_EQ(search::parseStatementList(readFile(c.listPath()))->texts, (std::vector<std::string>{"kept "}))
        << "Cancel leaves the last list";
}

// The statements are all distinct, so duplicate removal cannot shrink the list below n.
std::vector<std::string> manyStatements(std::size_t n) {
    std::vector<std::string> list;
    for (std::size_t i = 0; i < n; ++i) list.push_back("w" + std::to_string(i) + "x");
    return list;
}

void pressEscDuringTheNextPass(QWidget* target) {
    // Posted rather than sent: the Esc waits in the event queue until the long pass next processes
    // events.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

bool statusShows(const std::string& text) {
    const auto& texts = kitHost().statusTexts;
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A long list: its preparation counts in status pane 1 every 10,000
// statements, and Esc (confirmed, or with the confirmation off) ends the
// attempt with nothing written and the dialog open with its list.
TEST(SearchDialogTest, EscDuringTheLongPreparationEndsTheAttempt) {
    struct Case {
        const char* name;
        int confirmStop;
        std::vector<int> answers;  // to message 37
        bool esc, stopped;
    } cases[] = {
        {"no Esc", 1, {}, false, false},
        {"Esc, no confirmation", 0, {}, true, true},
        {"Esc confirmed", 1, {kYes}, true, true},
        {"Esc taken back", 1, {kNo}, true, false},
    };
    for (const auto& k : cases) {
        DialogCase c;
        c.kit.share->ConfirmStop = k.confirmStop;
        // Index 36 holds the flag of message 37; the size guard keeps the write inside the vector.
        if (c.kit.share->MessageShowFlags.size() >= 37) c.kit.share->MessageShowFlags[36] = 1;
        for (int a : k.answers) c.asker.push(a);
        c.diacritics = 1;  // the folding pass runs too
        CSearch& d = c.open({}, true);
        const auto list = manyStatements(25'000);
        d.AddStatements(list);
        kitHost().statusTexts.clear();
        if (k.esc) pressEscDuringTheNextPass(&d);
        d.OnSearch();
        // Progress is shown at 10,000 in every case, and at 20,000 only if the pass went on.
        EXPECT_TRUE(statusShows("10000 of 25000")) << k.name;
        EXPECT_EQ(statusShows("20000 of 25000"), !k.stopped) << k.name << ": Esc ends the pass at its first step";
        EXPECT_EQ(kitHost().statusTexts.back(), "") << k.name << ": status pane 1 is cleared";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << k.name;
        // One question per pushed answer, and none when ConfirmStop is 0.
        EXPECT_EQ(c.asker.askedNumbers().size(), k.answers.size()) << k.name;
        // A stopped attempt writes nothing, sends no command, and keeps all 25,000 statements in
        // the list and the rows.
        if (k.stopped) {
            EXPECT_NE(d.result(), QDialog::Accepted) << k.name;
            EXPECT_FALSE(std::filesystem::exists(c.listPath() + ".tmp")) << k.name;
            EXPECT_TRUE(c.commands.empty()) << k.name << ": the hits stay";
            EXPECT_EQ(d.m_aStatements, list) << k.name;
            EXPECT_EQ(d.list()->GetItemCount(), 25'000) << k.name;
        } else {
            EXPECT_EQ(d.result(), QDialog::Accepted) << k.name;
            EXPECT_EQ(c.written().size(), 25'000u) << k.name;
        }
    }
}

TEST(SearchDialogTest, EscWhileALongLastListLoadsKeepsWhatWasLoaded) {
    DialogCase c;
    c.kit.share->ConfirmStop = 0;
    writeFile(c.listPath(), search::statementListBytes(manyStatements(25'000)));
    kitHost().statusTexts.clear();
    // Undisturbed, the load reaches all 25,000 rows and passes the 20,000 mark.
    EXPECT_EQ((c.open(), c.rows().size()), 25'000u);
    EXPECT_TRUE(statusShows("20000 of 25000"));

    auto d = std::make_unique<CSearch>(c.links());
    // The Esc is posted before ensureInitialised, so it arrives during the load; with ConfirmStop
    // 0 no question is asked.
    pressEscDuringTheNextPass(d.get());
    d->ensureInitialised();
    EXPECT_EQ(d->m_aStatements.size(), 10'000u) << "the loading ends at the first step after Esc";
    EXPECT_EQ(d->list()->GetItemCount(), 10'000);
    // m_nStatements keeps the file's count of 25,000 even though only 10,000 rows were loaded.
    EXPECT_EQ(d->m_nStatements, 25'000u);
}

TEST(SearchDialogTest, PictureWithTwoStatements) {
    DialogCase c;
    CSearch& d = c.open({}, true);
    d.AddStatement("mercy", 1);
    d.AddStatement("the " + std::string("path"), 1);
    d.show();
    // Lets the shown dialog paint before it is grabbed.
    QTest::qWait(50);
    EXPECT_TRUE(vlm::test::saveScreenshot(&d, QStringLiteral("search_dialog_two_statements.png")));
    EXPECT_EQ(c.rows().size(), 2u);
}

}  // namespace
}  // namespace vlm::test
