// The Add Mdb command of the book list page: the import of an MDB book list.
#include "app/core/ui_string_numbers.h"
#include "import/ui/karbar_d3_1.h"

#include "controls/core/control_services.h"
#include "controls/ui/file_filters.h"
#include "controls/ui/sel_edit.h"
#include "controls/ui/simpview.h"
#include "import/core/book_list_import.h"
#include "import/core/karbar_data.h"
#include "import/ui/karbar_d3_3.h"
#include "platform/long_operation.h"

#include <QApplication>

#include <filesystem>

using namespace vlm::import;

namespace {
// Room the import asks for on the coding folder's file system.
constexpr std::uint64_t kImportSpace = 10000000;
}  // namespace

// Imports an MDB book list into m_karbar once the language hook, the choice of an existing file
// and the free-space hook all pass; if any one fails, the method returns before anything changes.
// The import reports back through hooks: new group names open CKarbarD3_3, progress goes to the
// status pane and the log opens in CSelEdit.
void CKarbarD3_1::OnBnClickedAddMdb() {
    if (m_context.findTextLanguages && !m_context.findTextLanguages()) return;
    ShowHelp(vlm::ui_string::kAddMdbExplanation);
    const QString filter = vlm::controls::FileFilter(vlm::ui_string::kDatabaseFiles, QStringLiteral("*.mdb"));
    const std::optional<std::string> path = m_context.ChooseFile(this, filter);
    std::error_code ec;
    if (!path || path->empty() || !std::filesystem::is_regular_file(*path, ec)) return;
    if (m_context.checkFreeSpace && !m_context.checkFreeSpace(kImportSpace)) return;

    // The stop flag and queued key presses are cleared, so an earlier request does not stop this
    // import at once.
    vlm::controls::stopFlag() = 0;
    vlm::longop::clearKeyPresses();
    BookListImportHooks hooks;
    hooks.groupCount = m_context.groupCount;
    hooks.uiLanguage = m_context.uiLanguage;
    hooks.nameNewGroups = [this] {
        CKarbarD3_3 groups(m_karbar, m_context, this);
        m_context.Run(groups);
    };
    hooks.status = [](const std::string& text) { vlm::controls::setStatusPane1(text); };
    // Keys wait in the queue until here; Esc asks whether to stop.
    hooks.stopRequested = [] { return vlm::controls::stopRequested(); };
    hooks.showLog = [this](const std::string& logPath) {
        CSelEdit dialog(this);
        dialog.m_strPath = logPath;
        m_context.Run(dialog);
    };
    bool waiting = true;
    // Restores the wait cursor only once, whether the import's passes end first or the import
    // returns; the flag keeps the second call from popping a cursor it did not set.
    const auto stopWaiting = [&waiting] {
        if (waiting) QApplication::restoreOverrideCursor();
        waiting = false;
    };
    hooks.passesEnded = stopWaiting;
    hooks.fillList = [this](int added) {
        vlm::controls::trace("KarbarD3_1 line 1502, FillList");
        // The list is refilled only when rows were added, and then selects its first row.
        if (added > 0) FillList(0);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImportMdbBookList(m_karbar, *path, hooks);
    stopWaiting();
    vlm::controls::trace("KarbarD3_1 line 1515, End of OnBnClickedAddMdb");
}
