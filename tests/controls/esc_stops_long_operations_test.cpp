// Esc stops the kit's long operations through the one stop check: pressed
// while one runs (and confirmed with message 37 when the confirm-stop option
// is on) it ends the operation before its end; refused, the operation runs on.
#include "controls/core/list_search.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/simpview.h"
#include "platform/asker.h"
#include "platform/long_operation.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/test_kit_host.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vlm::controls;

namespace {

constexpr int kRows = 400;

std::vector<Acol> oneTextColumn() {
    std::vector<Acol> cols(1);
    cols[0].width = 100;
    return cols;
}

class Page : public QWidget, public ListOwner {
public:
    void OnListCommand(QWidget*, int) override {}
    void OnListColumnChanged(QWidget*, int) override {}
};

// The end of a search asks whether to go on from the other end or says that
// nothing was found: any question but message 37 shows the search ran out.
bool askedMoreThanStop(const vlm::ScriptedAsker& asker) {
    for (const int n : asker.askedNumbers())
        if (n != 37) return true;
    return false;
}

// Each operation runs once, with pressed() called just before it starts, and
// says whether it reached its end.
struct Operation {
    const char* name;
    std::function<bool(const vlm::ScriptedAsker& asker, const std::function<void()>& pressed)> runs;
};

const Operation kOperations[] = {
    {"find in a list",
     [](const vlm::ScriptedAsker& asker, const std::function<void()>& pressed) {
         ListRows rows(1);
         for (int i = 0; i < kRows; ++i) rows.Insert(-1, "row");
         const std::vector<Acol> cols = oneTextColumn();
         ListFindContext cx;
         cx.rows = &rows;
         cx.columns = &cols;
         FindOptions o;
         o.phrase = "absent";
         o.command = kFindFirst;
         PrepareFindText(o);
         ListHighlight hl;
         pressed();
         return !FindNextInList(cx, o, hl).stopped && askedMoreThanStop(asker);
     }},
    {"delete a list's selected rows",
     [](const vlm::ScriptedAsker&, const std::function<void()>& pressed) {
         Page page;
         CListCtrlEx list(&page);
         list.setOwner(&page);
         list.m_bConfirmDelete = 0;
         for (int i = 0; i < kRows; ++i) list.Rows().SetSelected(list.InsertItem(-1, "row"), true);
         pressed();
         list.OnDelete();
         return list.GetItemCount() == 0;
     }},
    {"find in a text",
     [](const vlm::ScriptedAsker& asker, const std::function<void()>& pressed) {
         CSimpview view;
         view.resize(300, 120);
         view.m_strText = "nothing to find here";
         view.UpdateText();
         FindOptions& o = findOptions();
         const FindOptions saved = o;
         o = {};
         o.phrase = "absent";
         PrepareFindText(o);
         pressed();
         view.FindNext(false);
         o = saved;
         return askedMoreThanStop(asker);
     }},
};

}  // namespace

TEST(EscStopsLongOperations, EachStopsWhenEscIsConfirmedAndRunsOnWhenRefused) {
    vlm::test::KitLibrary lib("english");
    ASSERT_EQ(vlm::test::kitHost().share(), lib.share.get());
    struct Case {
        const char* name;
        bool esc;
        int confirmStop;
        std::vector<int> answers;  // the first answers message 37
        bool runsToEnd;
    };
    const Case cases[] = {
        {"no Esc", false, 1, {}, true},
        {"Esc with confirm-stop off", true, 0, {}, false},
        {"Esc confirmed", true, 1, {vlm::kYes}, false},
        {"Esc refused", true, 1, {vlm::kNo}, true},
    };
    // The Esc arrives while the operation looks at the queue for the first time.
    const auto escDuringFirstLook = [] { QTimer::singleShot(0, [] { vlm::longop::recordKeyPress(Qt::Key_Escape); }); };
    for (const Operation& op : kOperations) {
        for (const Case& c : cases) {
            lib.share->ConfirmStop = c.confirmStop;
            lib.share->StopFlag = 0;
            vlm::ScriptedAsker asker(c.answers);
            vlm::ScopedAsker scope(asker);
            vlm::longop::clearKeyPresses();
            EXPECT_EQ(op.runs(asker, c.esc ? std::function<void()>(escDuringFirstLook) : [] {}), c.runsToEnd)
                << op.name << ", " << c.name;
            const std::vector<int> asked = asker.askedNumbers();
            EXPECT_EQ(!asked.empty() && asked.front() == 37, c.esc && c.confirmStop == 1) << op.name << ", " << c.name;
        }
    }
}

namespace {

// The kit's host of the tests, but Esc is pressed when the status pane shows
// a given text: in the middle of one step of a long operation.
class EscAtStatusText : public vlm::test::TestKitHost {
public:
    explicit EscAtStatusText(std::string text) : m_text(std::move(text)) {}
    void statusPane1(const std::string& text) override {
        if (text == m_text) vlm::longop::recordKeyPress(Qt::Key_Escape);
    }

private:
    std::string m_text;
};

}  // namespace

// Find All in a list runs one search per hit; a stop confirmed inside one of
// them (the question is asked there) ends the whole export, as a refused one
// lets it run on to the last hit.
TEST(EscStopsLongOperations, AStopConfirmedInsideOneSearchEndsFindAllInAList) {
    vlm::test::KitLibrary lib("english");
    ASSERT_EQ(vlm::test::kitHost().share(), lib.share.get());
    EscAtStatusText host("50 %");
    vlm::controls::KitHost* const previousHost = vlm::controls::registerHost(&host);
    vlm::test::TempFolder folder;
    struct Case {
        const char* name;
        int answer;  // to message 37
        bool reachesTheLastHit;
    };
    const Case cases[] = {
        {"stop confirmed", vlm::kYes, false},
        {"stop refused", vlm::kNo, true},
    };
    for (const Case& c : cases) {
        Page page;
        CListCtrlEx list(&page);
        list.setOwner(&page);
        list.setGeometry(0, 0, 400, 300);
        list.m_nColumnCount = 1;
        list.InitColumns();
        list.Column(0).caption = "Text";
        list.Column(0).width = 200;
        list.SetupList(1200, 0);
        // A hit every hundred rows; the search for the one at row 300 passes 50 %.
        for (int i = 0; i < kRows; ++i) list.InsertItem(-1, (i % 100 == 0 ? "hit " : "row ") + std::to_string(i));
        FindOptions& o = findOptions();
        const FindOptions saved = o;
        o = FindOptions{};
        o.matchCase = o.matchControl = o.matchAlefHamza = o.matchKashida = o.matchDiacritics = true;
        o.saveToFile = true;
        o.phrase = "hit";
        const std::string output = folder.file(c.answer == vlm::kYes ? "stopped.htm" : "ran_on.htm");
        o.outputPath = output;
        o.command = kFindNext;
        PrepareFindText(o);
        lib.share->ConfirmStop = 1;
        lib.share->StopFlag = 0;
        vlm::ScriptedAsker asker({c.answer});
        vlm::ScopedAsker scope(asker);
        vlm::longop::clearKeyPresses();
        list.FindAll();
        o = saved;
        const std::string found = vlm::test::readFile(output);
        EXPECT_NE(found.find("hit 200"), std::string::npos) << c.name;
        EXPECT_EQ(found.find("hit 300") != std::string::npos, c.reachesTheLastHit) << c.name;
        const std::vector<int> asked = asker.askedNumbers();
        ASSERT_FALSE(asked.empty()) << c.name;
        EXPECT_EQ(asked.front(), 37) << c.name;
        if (!c.reachesTheLastHit) EXPECT_EQ(asked, std::vector<int>{37}) << c.name << ": nothing is searched after the stop";
    }
    vlm::controls::registerHost(previousHost);
}
