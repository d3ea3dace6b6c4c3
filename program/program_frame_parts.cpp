/*
 * Supplies the main frame's build hooks over the application object: most calls forward to a
 * navigation, search or options builder with the owners made at construction, and the rest build a
 * part here and attach it to the frame. The word data, appendix commands, help windows and
 * beliefs-tree access stay owned here, while the frame and the parts it builds are given raw
 * pointers to some of them. Word data exists only after a successful OpenWordData; the search
 * session, options sheet and archive tidying each accept its absence.
 */
#include "program/program_frame_parts.h"

#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/ahkam_sheet.h"
#include "navigation/ui/appendix_commands.h"
#include "navigation/ui/book_sheet.h"
#include "navigation/ui/tools_sheet.h"
#include "navigation/ui/tool_dlg.h"
#include "navigation/ui/aqaed_sheet.h"
#include "navigation/ui/aq_tree_access.h"
#include "options/ui/help_windows.h"
#include "navigation/ui/aq_tree_page.h"
#include "navigation/ui/range_sheet.h"
#include "options/ui/options_sheet.h"
#include "program/search_wiring.h"
#include "search/ui/search_session.h"
#include "navigation/ui/subject_sheet.h"
#include "search/core/library_header_values.h"

namespace vlm::program {

// The navigation owners and page makers are made once here and shared by every sheet built later.
ProgramFrameParts::ProgramFrameParts(Cvlm1App& app)
    : m_app(app),
      m_navigation(navigationOwners(app)),
      m_rangePages(rangePageMakers(app)),
      m_subjectPages(subjectPageMakers(app)) {}
ProgramFrameParts::~ProgramFrameParts() = default;

bool ProgramFrameParts::OpenWordData(CMainFrame& frame) {
    // A library that failed its check ends the run before anything is searched.
    if (!m_app.g_bLibraryValid) return true;
    // The personal header values are read even without a collection, but they reach the setup only
    // when CollectionPresent is set.
    const auto library = vlm::search::libraryHeaderValues(m_app);
    const auto personal = vlm::search::personalHeaderValues(m_app);
    // The word search tests the frame's search state, which the close path shares.
    auto words = std::make_unique<vlm::search::MainFrameWords>(frame.m_nSearchState);
    // A damaged word file is named once, as every library file is, and ends the start.
    Cvlm1App& data = m_app;
    const auto damaged = [&data](const vlm::DamagedFile& file, bool inPersonal) { data.NoteDamaged(file, inPersonal); };
    if (!words->Open(vlm::search::wordSearchSetup(m_app, library, m_app.CollectionPresent ? &personal : nullptr), damaged))
        return false;
    // The archive index (entry 114) is rewritten under the backup-and-write-state protocol.
    Cvlm1App& app = m_app;
    // Before a write the file is backed up first; a failed backup refuses the write and leaves the
    // write state unset. At the end of a write (false) the state is cleared with no backup.
    words->archive().m_writeGuard = [&app](bool writing) {
        if (writing && !app.BackupFile(app.FilePath(vlm::entry::kSearchArchiveIndex))) return false;
        app.SetWriteState(vlm::entry::kSearchArchiveIndex, writing);
        return true;
    };
    words->ArchiveLimitMB = m_app.m_settings.archiveQuota;
    // Stored only after the open and its setup succeed, so words() stays null after a failed open.
    m_words = std::move(words);
    return true;
}

bool ProgramFrameParts::BuildBookSheet(CMainFrame& frame) { return buildBookSheet(frame, m_navigation); }

bool ProgramFrameParts::BuildAppendices(CMainFrame& frame) {
    m_appendices = buildAppendices(frame, m_navigation);
    // The frame is given the pointer even when the builder made none, and the false return tells
    // the caller.
    frame.AttachAppendices(m_appendices.get());
    return m_appendices != nullptr;
}

void ProgramFrameParts::BuildHelpWindows(CMainFrame& frame) {
    const vlm::options::HelpOwners owners{
        .share = m_app, .settings = m_app.m_settings, .lists = m_app, .files = m_app};
    m_help = std::make_unique<options::HelpWindows>(owners, &frame);
    frame.AttachHelp(m_help.get());
}

std::unique_ptr<vlm::search::SearchSession> ProgramFrameParts::BuildSearchSession(CMainFrame& frame) {
    return buildSearchSession(m_app, frame, m_words.get());
}

bool ProgramFrameParts::BuildToolsSheet(CMainFrame& frame) { return buildToolsSheet(frame, m_navigation); }
bool ProgramFrameParts::BuildAhkamSheet(CMainFrame& frame) { return buildAhkamSheet(frame, m_navigation); }
bool ProgramFrameParts::BuildSubjectSheet(CMainFrame& frame) {
    return buildSubjectSheet(frame, m_app, m_app.m_settings, m_subjectPages);
}

void ProgramFrameParts::FillBookSheet(CMainFrame& frame) { nav::fillBookSheet(frame); }

bool ProgramFrameParts::BuildAqaedSheet(CMainFrame& frame) {
    // Page 0, the beliefs tree, is what the answer cards of page 1 read.
    auto* tree = new CAqTree(m_navigation);
    // The access is made over the tree before the sheet exists, because the sheet builder takes it
    // by reference.
    m_aqTreeAccess = std::make_unique<nav::AqTreeAccess>(m_app, *tree);
    nav::AqaedSheetDock* dock = buildAqaedSheet(frame, m_navigation, tree, *m_aqTreeAccess, [tree] { tree->OnOK(); });
    if (!dock) return false;
    // On close the tree's state is saved only while its tree() is present.
    dock->m_beforeClose = [tree] {
        if (tree->tree()) tree->SaveState();
    };
    frame.AttachAqaedSheet(dock, dock->sheet(), tree);
    return true;
}

void ProgramFrameParts::BuildInitialRange(CMainFrame& frame) { buildInitialRange(frame, m_navigation, m_rangePages); }

void ProgramFrameParts::RunRangeSheet(CMainFrame& frame) { runRangeSheet(frame, m_navigation, m_rangePages); }

void ProgramFrameParts::TidySearchArchive(CMainFrame&) {
    if (m_words) m_words->archive().TidyArchive();
}

void ProgramFrameParts::ShowBookIdentity(CMainFrame&, int book, QWidget* parent) { nav::showBookIdentity(m_app, book, parent); }

bool ProgramFrameParts::RunToolBarDialog(CMainFrame& frame, frame::ToolBarChoice& choice) {
    // The choice is copied into the dialog and back only on Accepted, so Cancel leaves it as it
    // was.
    CToolDlg dialog(&frame);
    dialog.m_abBars = choice.bars;
    dialog.m_bToolTips = choice.toolTips;
    dialog.m_nIconSize = choice.iconSize;
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.bars = dialog.m_abBars;
    choice.toolTips = dialog.m_bToolTips;
    choice.iconSize = dialog.m_nIconSize;
    return true;
}

bool ProgramFrameParts::RunOptionsSheet(CMainFrame& frame, int firstPage) {
    // Null without word data, so the options sheet then gets no archive.
    vlm::search::SearchArchive* const archive = m_words ? &m_words->archive() : nullptr;
    const vlm::options::OptionsOwners owners{.share = m_app, .settings = m_app.m_settings, .lists = m_app};
    if (!options::runOptionsSheet(frame, owners, archive, firstPage)) return false;
    // The search takes the quota the disk-use page left (or Cancel put back).
    if (m_words) m_words->ArchiveLimitMB = m_app.m_settings.archiveQuota;
    return true;
}

}  // namespace vlm::program
