// The frame's close: the open book windows recorded for the next start, the
// main-window placement, and every settings file written under the
// backup-and-write-state protocol, in a fixed order.
#include "app/core/data_file_entries.h"
#include "app/core/library_data_stamp.h"
#include "app/core/program_settings.h"
#include "app/core/share.h"
#include "app/core/user_files.h"
#include "controls/core/layout_record_store.h"
#include "frame/ui/main_frame.h"

#include "app/core/style_files.h"
#include "reader/core/recordable_book_window.h"
#include "search/ui/search_session.h"
#include "search/ui/srch_win.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <new>

namespace {


vlm::WindowPlacement placementOf(const QWidget* w, const QRect& normal) {
    vlm::WindowPlacement p;
    p.length = vlm::WindowPlacement::kSize;
    p.showCmd = w->isMaximized()   ? vlm::WindowPlacement::kShowMaximized
                : w->isMinimized() ? vlm::WindowPlacement::kShowMinimized
                                   : vlm::WindowPlacement::kShowNormal;
    p.flags = 0;
    p.left = normal.x();
    p.top = normal.y();
    p.right = normal.x() + normal.width();
    p.bottom = normal.y() + normal.height();
    return p;
}

// The child the MDI area would activate now: the current one, else the one
// active most recently.
QMdiSubWindow* nextActiveChild(QMdiArea* area) {
    if (QMdiSubWindow* current = area->currentSubWindow()) return current;
    const auto history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    return history.isEmpty() ? nullptr : history.last();
}

}  // namespace

std::optional<WindowRecord> CMainFrame::RecordBookWindow(QMdiSubWindow* child) {
    auto* book = dynamic_cast<vlm::reader::RecordableBookWindow*>(child->widget());
    if (!book) book = dynamic_cast<vlm::reader::RecordableBookWindow*>(child);
    if (!book) return std::nullopt;
    WindowRecord record;
    record.placement = placementOf(child, child->geometry());
    book->SaveForNextStart(record);
    return record;
}

void CMainFrame::RecordOpenBookWindows() {
    auto& s = m_program.m_settings;
    s.g_pSavedWindows.clear();
    QMdiSubWindow* child = m_mdi ? nextActiveChild(m_mdi) : nullptr;
    // With no window open the active book keeps its value.
    if (child) s.g_nActiveBook = -1;
    for (bool first = true; child; first = false, child = nextActiveChild(m_mdi)) {
        if (auto record = RecordBookWindow(child)) {
            if (first) s.g_nActiveBook = record->book;
            s.g_pSavedWindows.push_back(*record);
        }
        // Each window does its own close-time work now, while the sheets still exist.
        delete child;
    }
}

void CMainFrame::SaveMainPlacement() {
    vlm::WindowPlacement& p = m_program.m_settings.g_wpMainWindow;
    p = placementOf(this, isMaximized() || isMinimized() ? normalGeometry() : geometry());
    if (isMaximized()) p.flags = vlm::WindowPlacement::kRestoreToMaximized;
    WriteWindowPlacement(p);
}

bool CMainFrame::OnClose() {
    m_nCloseProgress = 0;
    SaveDockState();
    StepCloseProgress();
    // A running search is asked to close the frame itself once it has stopped.
    for (std::uint32_t state = m_nSearchState.load(); state != kSearchIdle;) {
        if (m_nSearchState.compare_exchange_weak(state, kSearchClose)) return false;
    }

    // From here every file the close (and the frame's windows as they go)
    // cannot write is named in one message once the program has closed.
    m_files.CollectWriteFailures();
    try {
        RecordOpenBookWindows();
    } catch (const std::bad_alloc&) {
        m_files.ReportWriteFailures();
        m_share.ErrorMess({});
        return false;
    }
    StepCloseProgress();
    SaveMainPlacement();
    StepCloseProgress();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    const auto trace = [this](int entry) { m_share.TraceLog("Mainfrm OnClose, writing entry " + std::to_string(entry)); };
    trace(vlm::entry::kTextStyles);
    m_files.SafeWrite(vlm::entry::kTextStyles, vlm::textStyleFileBytes(m_share.TextStyles));
    StepCloseProgress();
    if (m_pHelpLink) m_pHelpLink->SaveAtExit();
    emit SavingSettings();
    if (m_bSaveSettings) {
        // The settings file stays open: windows append their layout records to it as they go.
        trace(vlm::entry::kSettings);
        m_program.WriteSettings();
        StepCloseProgress();
        trace(vlm::entry::kBarSettings);
        WriteBarSettings();
        StepCloseProgress();
    }
    trace(vlm::entry::kDialogStyles);
    m_files.SafeWrite(vlm::entry::kDialogStyles, vlm::dialogStyleFileBytes(m_share.DialogStyles));
    StepCloseProgress();
    if (m_bSaveSettings && m_bSearchRangeSet) {
        trace(vlm::entry::kSearchRange);
        // Written from this data: its stamp goes beside it.
        if (m_files.SafeWrite(vlm::entry::kSearchRange, vlm::search::searchRangeFileBytes(m_searchRange)))
            vlm::recordDataStamp(m_share.FilePath(vlm::entry::kSearchRange), vlm::libraryDataStamp(m_share));
        StepCloseProgress();
    }
    // A result read by its contents (none kept a stamp) and shown fits this data.
    if (m_search && m_search->Results()) m_search->Results()->StampShownResult();
    // The dialogs, sheets and pages made with the frame leave their
    // placements and splitter positions after the settings, in the order
    // they were made, which is the order the next start reads them in.
    layoutRecords().leaveRecords();
    m_program.FinishSettingsFile();
    StepCloseProgress();
    m_share.TraceFile.Close();
    QGuiApplication::restoreOverrideCursor();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_closed) {
        if (!OnClose()) {
            event->ignore();
            return;
        }
        m_closed = true;
    }
    event->accept();
}
