// The Subject sheet in the running program: the root subject of a first
// start, a selection saved with Insert under a title, the card in the
// subject tree and the selected cards, the tree back after a restart, and
// Enter on the card opening its place with the card marked.
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/all_controls_sheet.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/tree_box.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/subject_sheet.h"
#include "notes/core/card_key.h"
#include "notes/ui/cards_sel_page.h"
#include "notes/ui/subject_page.h"
#include "notes/ui/su_to_txt.h"
#include "controls/core/control_services.h"
#include "controls/ui/list_owner.h"
#include "platform/asker.h"
#include "program/program.h"
#include "reader/core/view_styles.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_library.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vlm::command;

using vlm::test::screenshotFolder;

namespace vlm::test {
namespace {

// One run of the program over a library folder; the frame closes (and
// writes its files) with the object.
struct ProgramRun {
    // Builds the program on the library folder and routes its questions to the scripted asker. If
    // building, Start or the frame fails, it stops early and leaves frame() null, so a caller's
    // ASSERT_TRUE(run.frame()) fails instead of dereferencing null. Showing and activating the
    // frame, then processing events, lays the windows out before the test drives keys into them.
    ProgramRun(const std::string& folder, ScriptedAsker& asker) {
        vlm::program::ProgramOptions options;
        options.folder = folder;
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame()) return;
        program->frame()->show();
        QApplication::setActiveWindow(program->frame());
        QApplication::processEvents();
    }
    // The frame is closed before End so it writes its files; the restart half of the first test
    // reads the saved subject tree back from the same folder.
    ~ProgramRun() {
        if (!program) return;
        if (CMainFrame* f = program->frame()) f->close();
        program->End();
    }
    CMainFrame* frame() const { return program ? program->frame() : nullptr; }
    // The static_cast takes the frame's subject dock to be a SubjectSheetDock; this yields null
    // when there is no frame.
    vlm::nav::SubjectSheetDock* dock() const { return frame() ? static_cast<vlm::nav::SubjectSheetDock*>(frame()->SubjectDock()) : nullptr; }
    std::unique_ptr<vlm::program::Program> program;
};

// Opens the book, then sets the selection fields directly instead of sending keys: anchor and
// start take start, while head, end and caret take end. With 10 and 40 the marked range is
// characters 10 to 39: the restart check finds StyleAt(39) marked and StyleAt(40) not, so end is
// exclusive. Returns null when no book window or main view came up.
CStudy* openBookWithSelection(ProgramRun& run, int book, int start, int end) {
    run.program->app().OpenBookAt(book, 0, 0, 0, 1);
    CSplitfrm* window = run.frame()->ActiveBookFrame();
    if (!window || !window->MainView()) return nullptr;
    CStudy* view = window->MainView();
    QApplication::processEvents();
    view->setFocus();
    view->m_nSelStart = view->m_nAnchor = start;
    view->m_nSelEnd = view->m_nHead = end;
    view->m_nCaretPos = end;
    return view;
}

// Answers the card-title dialog with title once it runs.
void answerTitle(const QString& title, bool& asked) {
    // The title dialog is modal, so the Insert keyClick does not return until it closes. This 10
    // ms timer runs inside that modal loop, waits for a CAddToTre to be the active modal widget,
    // and then stops and deletes itself after the first hit. Because asked is held by reference,
    // the caller's bool must outlive the dialog.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, title, &asked] {
        auto* dialog = qobject_cast<CAddToTre*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        // Records whether the dialog came up with prompt 541, before it is filled in and accepted.
        asked = dialog->m_nPrompt == 541;
        dialog->m_pInput->SetWideText(title);
        dialog->accept();
    });
    poll->start();
}

// Scans only the rows now shown. A node inside a collapsed branch, or a missing node, gives -1.
int rowOfNode(CTreeBox& tree, int node) {
    for (int r = 0; r < tree.Rows().Count(); ++r)
        if (tree.Tree().NodeOf(r) == node) return r;
    return -1;
}

}  // namespace

class SubjectSheetE2e : public ::testing::TestWithParam<const char*> {};

TEST_P(SubjectSheetE2e, ACardSavedWithInsertOutlastsARestartAndEnterOpensItsPlace) {
    const std::string language = GetParam();
    const bool arabic = language == "arabic";
    TempFolder folder;
    buildTestLibrary(folder.path(), language);
    const QString title = arabic ? QStringLiteral("بطاقة الاختبار") : QStringLiteral("Test card");
    std::string key;
    std::string cardText;
    {
        ScriptedAsker asker;
        ProgramRun run(folder.path(), asker);
        ASSERT_TRUE(run.frame());
        Cvlm1App& app = run.program->app();
        nav::SubjectSheetDock* dock = run.dock();
        ASSERT_TRUE(dock);
        CTreeBox& tree = *dock->subjectPage()->tree();
        // On a first start the tree holds only the root, shown as one row with the Subjects text.
        ASSERT_EQ(tree.Tree().NodeCount(), 1) << "a first start: the root subject alone";
        EXPECT_EQ(tree.Rows().Count(), 1);
        EXPECT_EQ(tree.Rows().Text(0, vlm::controls::kTreeText), app.UiString(vlm::ui_string::kSubjects));

        // With askCardTitle set, Insert shows the title dialog, so answerTitle must be armed
        // before the key click.
        app.m_settings.askCardTitle = 1;
        CStudy* view = openBookWithSelection(run, 1, 10, 40);
        ASSERT_TRUE(view);
        bool asked = false;
        answerTitle(title, asked);
        QTest::keyClick(view, Qt::Key_Insert);
        EXPECT_TRUE(asked) << "the title is asked";
        ASSERT_EQ(tree.Tree().NodeCount(), 2);
        // Node 0 is the root, so the new card is node 1.
        const _Memhold& card = tree.Tree().nodes()[1];
        EXPECT_EQ(card.kind, 0);
        key = card.key;
        cardText = card.text;
        // rfind(x, 0) == 0 tests for a prefix: the card text must begin with the title in the
        // program's code, followed by CRLF.
        EXPECT_EQ(cardText.rfind(app.UnicodeToCode(title) + "\r\n", 0), 0u) << "the title, then the reference";
        // value_or falls back to a default-constructed CardKey if the key does not parse, instead
        // of dereferencing an empty optional.
        ASSERT_EQ(vlm::notes::parseCardKey(key).value_or(vlm::notes::CardKey{}).start, 10);
        // The new card is among the selected cards, listed on the second page.
        EXPECT_EQ(dock->cardsPage()->list()->GetItemCount(), 1);
        EXPECT_EQ(dock->cardsPage()->list()->GetItemText(0, CCardsSel::kKeyColumn), key);

        // F8 shows the sheet; the card is in the tree.
        ASSERT_TRUE(run.frame()->OnCommand(kSubjectSheet));
        QApplication::processEvents();
        EXPECT_TRUE(dock->isVisible());
        // The card row must be reachable among the shown rows, not merely present as a node.
        ASSERT_GE(rowOfNode(tree, 1), 0) << "the card's row shows";
        dock->grab().save(screenshotFolder() + QStringLiteral("/subject_sheet_tree_%1.png").arg(QString::fromStdString(language)));
        // Page 1 is the selected-cards page. The test switches back to page 0, the tree page,
        // before the run closes.
        dock->sheet()->setActivePage(1);
        QApplication::processEvents();
        dock->grab().save(screenshotFolder() + QStringLiteral("/subject_sheet_cards_%1.png").arg(QString::fromStdString(language)));
        EXPECT_EQ(dock->cardsPage()->list()->GetItemCount(), 1) << "the page lists the cards of the filter";
        dock->sheet()->setActivePage(0);
    }
    {
        // A fresh program over the same folder, so everything here comes from the files the first
        // run wrote on close.
        ScriptedAsker asker;
        ProgramRun run(folder.path(), asker);
        ASSERT_TRUE(run.frame());
        nav::SubjectSheetDock* dock = run.dock();
        ASSERT_TRUE(dock);
        CTreeBox& tree = *dock->subjectPage()->tree();
        ASSERT_EQ(tree.Tree().NodeCount(), 2) << "the card is back after the restart";
        EXPECT_EQ(tree.Tree().nodes()[1].key, key);
        EXPECT_EQ(tree.Tree().nodes()[1].text, cardText);

        ASSERT_TRUE(run.frame()->OnCommand(kSubjectSheet));
        QApplication::processEvents();
        // After the restart the root may come up collapsed. It is expanded only when its sign is
        // "+", so that the card's row exists.
        if (tree.Tree().SignOf(0) == "+") tree.ExpandRow(0);
        const int row = rowOfNode(tree, 1);
        ASSERT_GE(row, 0);
        // Selecting and focusing the row, then focusing the tree, makes Return act on the card.
        tree.Rows().SelectOnly(row);
        tree.Rows().SetFocus(row);
        tree.setFocus();
        QTest::keyClick(&tree, Qt::Key_Return);
        QApplication::processEvents();
        CSplitfrm* window = run.frame()->ActiveBookFrame();
        ASSERT_TRUE(window) << "Enter opened the card's book";
        EXPECT_EQ(window->m_nBook, 1);
        CStudy* main = window->MainView();
        ASSERT_TRUE(main);
        // The card mark must cover exactly the saved range 10 to 39.
        const int card = vlm::reader::cardStyleOf(0);
        EXPECT_EQ(main->StyleAt(10), card) << "the card is marked";
        EXPECT_EQ(main->StyleAt(39), card);
        EXPECT_NE(main->StyleAt(40), card);
        run.frame()->grab().save(screenshotFolder() + QStringLiteral("/subject_card_opened_%1.png").arg(QString::fromStdString(language)));
    }
}

namespace {

// Takes the place of the list export's dialogs. It answers the save dialog with the preset path,
// always reports enough free space, and records which file was offered.
class SaveCardsTo : public vlm::controls::ListDialogs {
public:
    std::optional<std::string> ChooseSaveFile(QWidget*, bool&) override { return path; }
    bool CheckFreeSpace(const std::string&) override { return true; }
    void ShowExportedFile(const std::string& file) override { shown = file; }
    std::string path, shown;
};

}  // namespace

// Export on the selected cards runs "Export properties": the written file
// holds the card's text and the book text of its range between the export
// header and footer, and the list of the books used when it is chosen.
TEST_P(SubjectSheetE2e, ExportPropertiesWritesTheCardsWithTheirBookText) {
    const std::string language = GetParam();
    TempFolder folder;
    buildTestLibrary(folder.path(), language);
    ScriptedAsker asker;
    ProgramRun run(folder.path(), asker);
    ASSERT_TRUE(run.frame());
    Cvlm1App& app = run.program->app();
    // With askCardTitle off, Insert saves the card without a dialog.
    app.m_settings.askCardTitle = 0;
    CStudy* view = openBookWithSelection(run, 1, 10, 40);
    ASSERT_TRUE(view);
    QTest::keyClick(view, Qt::Key_Insert);
    nav::SubjectSheetDock* dock = run.dock();
    ASSERT_TRUE(dock);
    CListCtrlEx* cards = dock->cardsPage()->list();
    ASSERT_EQ(cards->GetItemCount(), 1);
    cards->Rows().SelectOnly(0);

    SaveCardsTo dialogs;
    dialogs.path = folder.file("cards.htm");
    // The global list dialogs are swapped out for the export and put back right after it. No
    // assertion between the two steps can return early.
    auto* const previousDialogs = &vlm::controls::listDialogs();
    vlm::controls::setListDialogs(&dialogs);
    bool shown = false;
    // When the Export properties dialog runs, this screenshots it, turns the book list on and
    // accepts.
    whenModal<CSuToTxt>([&](CSuToTxt& dialog) {
        shown = true;
        dialog.grab().save(screenshotFolder() + QStringLiteral("/export_properties_%1.png").arg(QString::fromStdString(language)));
        dialog.m_bBookList = 1;
        dialog.accept();
    });
    dock->cardsPage()->OnExport();
    vlm::controls::setListDialogs(previousDialogs);
    ASSERT_TRUE(shown) << "Export properties ran";
    EXPECT_EQ(dock->cardsPage()->m_nExportResult, 1);
    EXPECT_EQ(dialogs.shown, dialogs.path) << "the written file is offered";
    const std::string written = readFile(dialogs.path);
    EXPECT_EQ(written.rfind(vlm::controls::exportHeader(true), 0), 0u) << "the export header first";
    EXPECT_NE(written.find("<FONT class=\"style5\">"), std::string::npos) << "the card's text";
    const std::size_t range = written.find("<FONT class=\"style6\">");
    ASSERT_NE(range, std::string::npos) << "the book text of the card's range";
    // The tag `<FONT class="style6">` is 21 characters long. A closing tag more than 30 characters
    // past its start leaves at least 9 characters of book text.
    EXPECT_GT(written.find("</FONT>", range), range + 30) << "and it is not empty";
    EXPECT_NE(written.find(app.UiString(vlm::ui_string::kBookIdentification)), std::string::npos)
        << "the list of the books used";
    // The footer must end the file: its last position plus its length reaches the file size.
    EXPECT_EQ(written.size() - written.rfind(vlm::controls::exportFooter(true)), vlm::controls::exportFooter(true).size());
    // Switch 2 holds the book-list choice set in the dialog.
    EXPECT_EQ(app.m_settings.listExportSwitches[2], 1) << "the choices are kept";
}

// Every test of the suite runs once for English and once for Arabic; GetParam gives the language
// name.
INSTANTIATE_TEST_SUITE_P(Languages, SubjectSheetE2e, ::testing::Values("english", "arabic"));

}  // namespace vlm::test
