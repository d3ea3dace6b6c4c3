/*
 * Keeps the program-wide registrations that report lists and trees use for dialogs owned by other
 * parts of the program, and supplies ListDialogs' default behaviour. The installed ListDialogs
 * pointer and the find and record-filter runners each live in a function-local static, so they
 * exist from first use and change only through their set functions. listDialogs() stops the
 * program through missingRegistration when nothing is installed. RunFind and FilterRecords fall
 * back to fixed answers when their runner is empty.
 */
#include "controls/ui/list_owner.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/core/list_export.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/file_filters.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/save_file_dialog.h"
#include "controls/ui/sel_formt.h"
#include "platform/missing_registration.h"


namespace vlm::controls {

namespace {
// One pointer shared by setListDialogs, listDialogs and listDialogsRegistered. It starts null, and
// nothing here deletes the object it points to.
ListDialogs*& installed() {
    static ListDialogs* d = nullptr;
    return d;
}
}  // namespace

ListDialogs& listDialogs() {
    if (!installed()) vlm::missingRegistration("the list dialogs");
    return *installed();
}

void setListDialogs(ListDialogs* dialogs) { installed() = dialogs; }

bool listDialogsRegistered() { return installed() != nullptr; }

namespace {
std::function<bool(QWidget*)>& findDialogRunner() {
    static std::function<bool(QWidget*)> runner;
    return runner;
}
}  // namespace

void setFindDialogRunner(std::function<bool(QWidget* owner)> runner) { findDialogRunner() = std::move(runner); }

bool findDialogRegistered() { return static_cast<bool>(findDialogRunner()); }

// An empty runner answers false, as if the find dialog were cancelled.
bool ListDialogs::RunFind(QWidget* owner) { return findDialogRunner() ? findDialogRunner()(owner) : false; }

std::optional<std::string> ListDialogs::ChooseSaveFile(QWidget* parent, bool& html) {
    const QString text = FileFilter(vlm::ui_string::kTextFiles, QStringLiteral("*.txt"));
    const QString htm = FileFilter(vlm::ui_string::kHtmlFiles, QStringLiteral("*.htm"));
    QString chosen;
    // The filter order follows html on entry. With html true the HTML filter comes first, for
    // example "HTML;;Text;;All"; otherwise the Text filter leads.
    const QString filter = (html ? htm + ";;" + text : text + ";;" + htm) + ";;" + AllFilesFilter();
    const QString path = askSaveFileName(parent, html ? "*.htm" : "*.txt", filter, &chosen);
    if (path.isEmpty()) return std::nullopt;
    // html is reset from the chosen path through IsHtmlExportPath, not from the filter picked. A
    // cancel (empty path) leaves html unchanged and returns nothing.
    html = IsHtmlExportPath(path.toStdString());
    return path.toStdString();
}

bool ListDialogs::ChooseExportFormat(QWidget* parent) {
    CSelFormt dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ListDialogs::CheckFreeSpace(const std::string& folder) {
    // 10,485,760 bytes is 10 × 1024 × 1024.
    constexpr std::uint64_t kExportSpace = 10485760;
    return vlm::controls::host().checkFreeSpace(kExportSpace, folder);
}

namespace {
std::function<bool(QWidget*, bool&)>& recordFilterRunner() {
    static std::function<bool(QWidget*, bool&)> runner;
    return runner;
}
}  // namespace

void setRecordFilterRunner(std::function<bool(QWidget* list, bool& allRows)> runner) {
    recordFilterRunner() = std::move(runner);
}

bool recordFilterRegistered() { return static_cast<bool>(recordFilterRunner()); }

bool ListDialogs::FilterRecords(QWidget* list, bool& allRows) {
    // Set before the runner runs, so a runner that leaves it alone means all rows. With no runner
    // the answer is true, which also means all rows.
    allRows = true;
    return recordFilterRunner() ? recordFilterRunner()(list, allRows) : true;
}

std::optional<std::string> ListDialogs::EnterName(QWidget* parent, const std::string& text, bool* folder,
                                                  bool* child) {
    // A new tree node is asked for with the general prompt; a name to edit
    // with the name prompt.
    const bool insertion = folder || child;
    CAddToTre dialog(parent);
    // Inserting uses caption 0 and prompt 299; editing a name uses caption 5 and prompt 548.
    dialog.m_nCaptionNumber = insertion ? 0 : 5;
    dialog.m_nPrompt = insertion ? 299 : 548;
    dialog.m_strText = text;
    if (folder) dialog.m_nFolder = *folder ? 1 : 0;
    if (child) dialog.m_nChild = *child ? 1 : 0;
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The flags go into the dialog only when their pointers are given. They come back only on
    // acceptance, so a cancel leaves *folder and *child as they were.
    if (folder) *folder = dialog.m_nFolder != 0;
    if (child) *child = dialog.m_nChild != 0;
    std::string name;
    dialog.m_pInput->GetText(name);
    return name;
}

}  // namespace vlm::controls
