#include "program/program_frame_parts.h"

#include "app/core/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/aqaed_sheet.h"
#include "navigation/ui/book_sheet.h"
#include "navigation/ui/range_sheet.h"
#include "search/core/library_header_values.h"

namespace vlm::program {

bool ProgramFrameParts::OpenWordData(CMainFrame&) {
    // A library that failed its check ends the run before anything is searched.
    if (!m_app.g_bLibraryValid) return true;
    const auto library = vlm::search::libraryHeaderValues(m_app);
    const auto personal = vlm::search::personalHeaderValues(m_app);
    auto words = std::make_unique<vlm::search::MainFrameWords>();
    if (!words->Open(vlm::search::wordSearchSetup(m_app, library, m_app.CollectionPresent ? &personal : nullptr)))
        return false;
    // The archive index (entry 114) is rewritten under the backup-and-write-state protocol.
    constexpr int kArchiveEntry = 114;
    Cvlm1App& app = m_app;
    words->archive().m_writeGuard = [&app](bool writing) {
        if (writing) app.BackupFile(app.FilePath(kArchiveEntry));
        app.SetWriteState(kArchiveEntry, writing);
    };
    words->ArchiveLimitMB = m_app.m_settings.archiveQuota;
    m_words = std::move(words);
    return true;
}

bool ProgramFrameParts::BuildBookSheet(CMainFrame& frame) { return buildBookSheet(frame); }

void ProgramFrameParts::FillBookSheet(CMainFrame& frame) { fillBookSheet(frame); }

bool ProgramFrameParts::BuildAqaedSheet(CMainFrame& frame) { return buildAqaedSheet(frame); }

void ProgramFrameParts::BuildInitialRange(CMainFrame& frame) { buildInitialRange(frame); }

void ProgramFrameParts::RunRangeSheet(CMainFrame& frame) { runRangeSheet(frame); }

void ProgramFrameParts::TidySearchArchive(CMainFrame&) {
    if (m_words) m_words->archive().TidyArchive();
}

void ProgramFrameParts::ShowBookIdentity(CMainFrame&, int book, QWidget* parent) { showBookIdentity(m_app, book, parent); }

}  // namespace vlm::program
