// The record filter asked by a list export of the running program: the
// chosen columns and records go to the file, and the record choice is in
// the settings file the program writes when it closes.
// A near condition made in the conditions dialog of the running program and
// run by the search engine over the program's library: the dialog's clause
// is one the engine reads, and it finds the sample book's phrase "آداب طالب"
// while the same condition with a word far away finds nothing.
#include "app/core/settings_file.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/new_edit.h"
#include "platform/bounded_read.h"
#include "search/core/library_search.h"
#include "search/core/statement_list_file.h"
#include "search/core/statement_syntax.h"
#include "search/ui/condit.h"
#include "search/ui/file_list.h"
#include "navigation/core/book_list_fill.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "tests/e2e/wired_program.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using vlm::test::WiredProgram;
namespace search = vlm::search;

// Runs the dialog modally as the search dialog will, answering it like a
// user: near, the operand typed, distance 5, either side; Add, then OK.
std::optional<std::vector<std::string>> conditionFromDialog(Cvlm1App& app, const std::string& input, const QString& operand) {
    std::vector<search::ConditionInput> inputs{{input, false}};
    auto& s = app.m_settings;
    const search::ConditionChoices choices{&s.conditionFirstListWords, &s.conditionFirstListSingle,
                                           &s.conditionSecondList, &s.conditionNumber,
                                           {app.ConditionWords, app.UnitWords}};
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<CCondit*>(QApplication::activeModalWidget());
        if (!d) return;
        static_cast<QComboBox*>(d->control(CCondit::IdKind))->setCurrentIndex(search::kChoiceNear);
        d->OnKindChange();
        static_cast<QComboBox*>(d->control(CCondit::IdDirection))->setCurrentIndex(0);
        d->OnUnitChange();
        d->distanceEdit()->setValue(5);
        d->operandEdit()->SetWideText(operand);
        static_cast<QPushButton*>(d->control(CCondit::IdAdd))->click();
        static_cast<QPushButton*>(d->control(CCondit::IdBuild))->click();
    });
    auto outputs = search::RunConditions(nullptr, inputs, choices, app.FilePath(vlm::entry::kAffixTable));
    EXPECT_TRUE(inputs[0].used);
    return outputs;
}

TEST(SearchConditionsE2E, NearConditionFromTheDialogFindsThePhrase) {
    WiredProgram program("arabic");
    ASSERT_TRUE(program.started());
    Cvlm1App& app = program.app();
    const std::string talib = app.UnicodeToCode(QString::fromUtf8("طالب"));

    const auto near = conditionFromDialog(app, talib, QString::fromUtf8("آداب"));
    ASSERT_TRUE(near);
    ASSERT_EQ(near->size(), 1u);
    const auto far = conditionFromDialog(app, talib, QString::fromUtf8("الرحمن"));
    ASSERT_TRUE(far);
    // The dialog remembers its choices in the settings.
    EXPECT_EQ(app.m_settings.conditionNumber, 5);
    EXPECT_EQ(app.m_settings.conditionFirstListSingle, search::kChoiceNear);

    search::LibrarySearch library;
    std::string error;
    ASSERT_TRUE(library.Open(program.folder.path(), error)) << error;
    std::vector<std::string> statements{near->front(), far->front()};
    // As the search dialog writes them: folded, with one blank after each.
    for (auto& s : statements) {
        search::NormalizeStatement(s, {true, true}, library.setup.keywords, library.words.substitutes());
        s += ' ';
    }
    const search::SearchCondition clause = search::ParseCondition(
        statements[0].substr(statements[0].find(search::kTokenClose) + search::kTokenClose.size()), library.setup.keywords);
    EXPECT_EQ(clause.kind, 0);
    EXPECT_EQ(clause.direction, 0);
    EXPECT_EQ(clause.distance, 5);

    {
        std::ofstream out(library.files().statements + ".tmp", std::ios::binary | std::ios::trunc);
        const std::string bytes = search::statementListBytes(statements);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    search::LibrarySearchOptions options;
    options.archiveLimitMB = 0;
    library.Prepare(library.WholeLibrary(), options);
    const auto outcome = library.Run();
    ASSERT_EQ(outcome.end, search::SearchRunOutcome::End::Completed);
    const std::string written = vlm::readWholeFile(library.files().statements).value_or(std::string());
    const auto list = search::parseStatementList(written);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->records.size(), 2u);
    EXPECT_GE(list->records[0].hits, 1u);
    EXPECT_EQ(list->records[0].books, 1u);
    EXPECT_EQ(list->records[1].hits, 0u);
}

// The save dialog's answer without a window.
class SavePath : public vlm::controls::ListDialogs {
public:
    explicit SavePath(std::string path) : m_path(std::move(path)) {}
    std::optional<std::string> ChooseSaveFile(QWidget*, bool& html) override {
        html = false;
        return m_path;
    }

private:
    std::string m_path;
};

TEST(SearchConditionsE2E, ListExportAsksTheRecordFilter) {
    WiredProgram program("english");
    ASSERT_TRUE(program.started());
    auto* dock = static_cast<vlm::nav::BookSheetDock*>(program.frame()->BookDock());
    ASSERT_TRUE(dock);
    CListCtrlEx* list = dock->listPage()->list();
    ASSERT_GT(list->GetItemCount(), 1);
    list->Rows().ClearSelection();
    list->Rows().SetSelected(0, true);
    SavePath dialogs(program.folder.file("books.txt"));
    auto* const previousDialogs = &vlm::controls::listDialogs();
    vlm::controls::setListDialogs(&dialogs);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<CFileList*>(QApplication::activeModalWidget());
        if (!d) return;
        asked = true;
        // Leave out the list's last column (the filter's first row); write every record.
        d->columnList()->SetItemText(0, CFileList::kTickColumn, "0");
        d->OnAllRecords();
        d->accept();
    });
    list->OnSaveAs();
    vlm::controls::setListDialogs(previousDialogs);
    EXPECT_TRUE(asked);
    EXPECT_EQ(program.app().m_settings.recordFilterChoice, 0);
    const std::string saved = vlm::test::readFile(program.folder.file("books.txt"));
    const int last = static_cast<int>(list->Columns().size()) - 1;
    EXPECT_EQ(saved.find(list->Column(last).caption + "|"), std::string::npos) << saved;
    // Every row, though one was selected, without the unticked column.
    for (int r = 0; r < list->GetItemCount(); ++r)
        EXPECT_NE(saved.find(list->GetItemText(r, vlm::nav::kListTitleColumn)), std::string::npos) << r;

    // The choice is kept in the settings file the program writes when it closes.
    program.frame()->close();
    program.program->End();
    vlm::SettingsValues s;
    ASSERT_EQ(vlm::parseSettings(vlm::test::readFile(program.userFile(100)), s).state, vlm::SettingsParse::Complete);
    EXPECT_EQ(s.recordFilterChoice, 0);
}

}  // namespace
