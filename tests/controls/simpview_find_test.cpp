// The formatted text control's find commands: the wrap questions and the
// not-found message in one text, the search over the parent's items, the
// find-all over every item, the topic search of the help window and the
// find dialog reached through command 1603.
#include "controls/core/control_services.h"
#include "controls/core/find_options.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/simpview.h"
#include "platform/asker.h"
#include "tests/controls/kit_fixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vlm::controls;

namespace {

// Sets the find options for a phrase and restores them afterwards.
class FindPhrase {
public:
    // Copies the global find options into saved_ before clearing them, so whatever the surrounding
    // test had set is restored later. PrepareFindText runs last, once the phrase and the include
    // setting are in place.
    explicit FindPhrase(const std::string& phrase, int include = 0) : saved_(findOptions()) {
        FindOptions& o = findOptions();
        o = {};
        o.phrase = phrase;
        o.include = include;
        PrepareFindText(o);
    }
    // Restoring on destruction ties each option change to one FindPhrase local, so each loop
    // iteration starts from the same global options.
    ~FindPhrase() { findOptions() = saved_; }

private:
    FindOptions saved_;
};

// A parent that shows one of its items at a time in the control.
class ItemParent : public QObject {
public:
    // Marks the view as showing parent items, caps find-all at the item count and sends the view's
    // commandToParent signal to onCommand. It shows item 0 at once, so shown always begins with
    // {0}.
    ItemParent(CSimpview& view, std::vector<std::string> items) : view_(view), items_(std::move(items)) {
        view.m_bParentItems = true;
        view.m_nFindAllLimit = static_cast<int>(items_.size());
        QObject::connect(&view, &CSimpview::commandToParent, this, [this](int command) { onCommand(command); });
        show(0);
    }
    // Every index shown is appended, repeats included, so a test can check the exact order in
    // which the control asked for items.
    void show(int index) {
        current = index;
        view_.m_strText = items_[static_cast<std::size_t>(index)];
        view_.UpdateText();
        shown.push_back(index);
    }
    // Next and previous wrap around by modulo. With three items, previous from 0 gives (0 + 3 - 1)
    // % 3 = 2 and next from 2 gives 0. Commands other than the four find commands are ignored.
    void onCommand(int command) {
        const int n = static_cast<int>(items_.size());
        switch (command) {
        case kFindFirst: show(0); break;
        case kFindLast: show(n - 1); break;
        case kFindNext: show((current + 1) % n); break;
        case kFindPrevious: show((current + n - 1) % n); break;
        default: break;
        }
    }
    int current = 0;
    std::vector<int> shown;

private:
    CSimpview& view_;
    std::vector<std::string> items_;
};

// A control sized but never shown. show() replaces the text and calls UpdateText so the control
// works on the new contents.
struct View {
    View() {
        view.resize(300, 120);
    }
    void show(const std::string& text) {
        view.m_strText = text;
        view.UpdateText();
    }
    CSimpview view;
};

}  // namespace

// Each case searches the same two lines from a given caret. answers feed the scripted replies to
// any question, and asked lists the message numbers the control raised. For example, a caret at 20
// lies past the second "beta" (17), so next finds nothing ahead and asks 101; yes wraps to 6, no
// leaves the selection empty.
TEST(SimpviewFind, WrapQuestionsAndNotFoundInOneText) {
    vlm::test::KitLibrary lib("english");
    struct Case {
        const char* name;
        const char* phrase;
        int caret;
        int command;
        std::vector<int> answers;
        std::vector<int> asked;
        int selectedAt;  // -1: the selection stays empty
    };
    // "beta" lies at 6 and 17 of "alpha beta\ngamma beta\n".
    const Case cases[] = {
        {"first match", "beta", 0, kFindFirst, {}, {}, 6},
        {"last match", "beta", 0, kFindLast, {}, {}, 17},
        {"next from the caret", "beta", 8, kFindNext, {}, {}, 17},
        {"previous from the caret", "beta", 15, kFindPrevious, {}, {}, 6},
        {"absent phrase from the start: message 8 once", "delta", 0, kFindFirst, {}, {8}, -1},
        {"absent phrase from the end: message 8 once", "delta", 0, kFindLast, {}, {8}, -1},
        {"next past the last match asks to go on from the start", "beta", 20, kFindNext, {vlm::kYes}, {101}, 6},
        {"declining the wrap leaves the selection", "beta", 20, kFindNext, {vlm::kNo}, {101}, -1},
        {"previous before the first match asks to go on from the end", "beta", 3, kFindPrevious, {vlm::kYes},
         {102}, 17},
        {"a wrap that still finds nothing ends with message 8", "delta", 5, kFindNext, {vlm::kYes}, {101, 8}, -1},
    };
    // A fresh View and FindPhrase per case keep the caret, selection and options of one case from
    // reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View v;
        v.show("alpha beta\ngamma beta");
        v.view.m_nCaretPos = c.caret;
        const FindPhrase phrase(c.phrase);
        vlm::ScriptedAsker asker(c.answers);
        const vlm::ScopedAsker scoped(asker);
        // The return value must be true exactly when a match ends up selected.
        const bool found = v.view.OnFindCommand(c.command);
        EXPECT_EQ(asker.askedNumbers(), c.asked);
        EXPECT_EQ(found, c.selectedAt >= 0);
        if (c.selectedAt >= 0) {
            EXPECT_EQ(v.view.m_nSelStart, c.selectedAt);
            EXPECT_EQ(v.view.SelectedText(), "beta");
        } else {
            EXPECT_EQ(v.view.m_nSelStart, v.view.m_nSelEnd);
        }
    }
}

TEST(SimpviewFind, SearchGoesOnOverTheParentsItems) {
    vlm::test::KitLibrary lib("english");
    struct Case {
        const char* name;
        const char* phrase;
        int command;
        int include;
        std::vector<int> asked;
        int itemShown;     // the item the control shows at the end
        int selectedAt;    // -1: nothing selected
    };
    const Case cases[] = {
        {"next steps through the items to the match", "gamma", kFindNext, 0, {}, 2, 0},
        {"first starts at the parent's first item", "alpha", kFindFirst, 0, {}, 0, 0},
        {"last starts at the parent's last item and goes back", "alpha", kFindLast, 0, {}, 0, 0},
        {"previous steps back to the match", "gamma", kFindPrevious, 0, {}, 2, 0},
        {"an absent phrase stops after every item with message 8 once", "delta", kFindNext, 0, {8}, 0, -1},
        {"limited to the current item, nothing is stepped", "gamma", kFindFirst, 1, {8}, 0, -1},
    };
    // The parent is rebuilt per case on "alpha one", "beta two", "gamma three", always starting at
    // item 0. Next for "gamma" thus steps through items 1 and 2 and selects at 0 of the third.
    // With include set to 1 the search stays in item 0 and ends with message 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View v;
        ItemParent parent(v.view, {"alpha one", "beta two", "gamma three"});
        const FindPhrase phrase(c.phrase, c.include);
        // No scripted answers: in these cases the only expected question is message 8.
        vlm::ScriptedAsker asker;
        const vlm::ScopedAsker scoped(asker);
        v.view.OnFindCommand(c.command);
        EXPECT_EQ(asker.askedNumbers(), c.asked);
        EXPECT_EQ(parent.current, c.itemShown);
        if (c.selectedAt >= 0) EXPECT_EQ(v.view.m_nSelStart, c.selectedAt);
        else EXPECT_EQ(v.view.m_nSelStart, v.view.m_nSelEnd);
    }
}

// Items 0 and 2 contain "beta"; the expected file holds exactly those two, with <, > and & escaped
// and each entry led by the separator.
TEST(SimpviewFind, FindAllWritesEveryItemWithAMatchOnce) {
    vlm::test::KitLibrary lib("english");
    vlm::test::TempFolder folder;
    View v;
    ItemParent parent(v.view, {"one beta", "two", "three <beta> & more"});
    // The constructor recorded 0 and this call records 1, so the expected {0, 1, 0, 1, 2} means
    // find-all went back to item 0 and visited each item once.
    parent.show(1);  // a find-all starts from the first item whichever is shown
    const FindPhrase phrase("beta");
    // HTML because the export type says so, whatever the file is called.
    exportType() = 1;
    findOptions().outputPath = folder.path() + "/found.txt";
    v.view.m_strExportSeparator = "--";
    vlm::ScriptedAsker asker;
    const vlm::ScopedAsker scoped(asker);
    ASSERT_TRUE(v.view.OnFindAll());
    exportType() = 0;
    EXPECT_EQ(vlm::test::readFile(folder.path() + "/found.txt"),
              "<FONT class=\"style6\"><br><FONT class=\"style2\">--</FONT>one beta<br>"
              "<br><FONT class=\"style2\">--</FONT>three &lt;beta&gt; &amp; more<br><br></FONT>");
    EXPECT_EQ(parent.shown, (std::vector<int>{0, 1, 0, 1, 2}));
    EXPECT_TRUE(asker.askedNumbers().empty());
    // The command the dialog had chosen is back in force.
    EXPECT_EQ(findOptions().command, kFindNext);
}

// A find-all file that cannot be created is asked about (message 15); a
// retry after the cause is gone writes it, as plain text by default.
TEST(SimpviewFind, FindAllIntoAFileThatCannotBeMadeAsksToRetry) {
    vlm::test::KitLibrary lib("english");
    vlm::test::TempFolder folder;
    View v;
    v.show("one beta");
    const FindPhrase phrase("beta");
    const std::string missing = folder.path() + "/later";
    findOptions().outputPath = missing + "/found.htm";
    // On its first question this asker creates the missing folder and answers 4, so the retried
    // write succeeds. numbers records that message 15 was asked exactly once.
    class MakeFolderAndRetry : public vlm::Asker {
    public:
        explicit MakeFolderAndRetry(std::string f) : folder(std::move(f)) {}
        int ask(const vlm::AskRequest& r) override {
            numbers.push_back(r.number);
            QDir().mkpath(QString::fromStdString(folder));
            return 4;  // Retry
        }
        std::string folder;
        std::vector<int> numbers;
    } asker(missing);
    const vlm::ScopedAsker scoped(asker);
    ASSERT_TRUE(v.view.OnFindAll());
    EXPECT_EQ(asker.numbers, std::vector<int>{15});
    // Plain text, with CR LF line ends, although the file ends in .htm, because the export type
    // was left at 0.
    EXPECT_EQ(vlm::test::readFile(missing + "/found.htm"), "\r\none beta\r\n\r\n");
}

// The reported positions are match ends. "beta" spans 4..8 on the first line, and the third line
// starts at 13, with "beta" at 13..17 and 24..28, giving 8, 17 and 28. Upper-case "BETA" matches
// because case folds by default.
TEST(SimpviewFind, TopicSearchAddsTheEndOfEveryMatchSilently) {
    vlm::test::KitLibrary lib("english");
    struct Topics : FoundTopics {
        void ClearFoundTopics() override { calls += "clear "; }
        void AddFoundTopicAt(int position) override { calls += std::to_string(position) + " "; }
        void FillFoundList() override { calls += "fill"; }
        std::string calls;
    } topics;
    View v;
    v.show("one beta\ntwo\nbeta three beta");
    v.view.m_pFoundTopics = &topics;
    // Topic searches never step to other items nor ask anything.
    v.view.m_bParentItems = true;
    const FindPhrase phrase("BETA");
    vlm::ScriptedAsker asker;
    const vlm::ScopedAsker scoped(asker);
    v.view.OnCommand(kFindTopics);
    EXPECT_EQ(topics.calls, "clear 8 17 28 fill");
    EXPECT_TRUE(asker.askedNumbers().empty());
    EXPECT_EQ(v.view.m_nSelStart, v.view.m_nSelEnd);
}

// The installed runner records its owner and returns false. The find menu flag must be set for
// Ctrl+F to reach it, and the runner is removed before the check so other tests never see it.
TEST(SimpviewFind, FindCommandRunsTheInstalledFindDialogForTheControl) {
    vlm::test::KitLibrary lib("english");
    View v;
    v.show("text");
    QWidget* target = nullptr;
    setFindDialogRunner([&](QWidget* owner) {
        target = owner;
        return false;
    });
    v.view.m_aMenuFlags[CSimpview::kFlagFind] = 1;
    v.view.setFocus();
    QKeyEvent ctrlF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier, QStringLiteral("f"));
    QApplication::sendEvent(&v.view, &ctrlF);
    setFindDialogRunner(nullptr);
    EXPECT_EQ(target, &v.view);
}
