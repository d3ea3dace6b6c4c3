/*
 * Owns the frame's two help windows and creates both hidden as children of the frame. The tip
 * reads its pages from the contents window. Ready initialises the contents window once, on the
 * first help request. SaveAtExit writes the found topics, the tree state and the zoom only when
 * that has happened.
 */
#include "options/ui/help_windows.h"

#include "app/core/settings_file.h"
#include "options/ui/explorer1.h"
#include "options/ui/help_tip.h"
#include "options/ui/hlp_cont.h"

namespace vlm::options {

HelpWindows::HelpWindows(const vlm::options::HelpOwners& owners, QWidget* frame)
    : m_settings(owners.settings), m_pContents(new CHlpCont(owners, frame)),
      m_pTip(new CHelpTip(owners.share, *m_pContents, frame)) {}

void HelpWindows::Ready() {
    if (m_bReady) return;
    m_bReady = true;
    // Only the contents window is initialised here; the tip initialises itself on each exec.
    m_pContents->ensureInitialised();
}

HelpWindows::~HelpWindows() {
    // The QPointers read null if the frame has already deleted the windows, so these deletes then
    // do nothing.
    delete m_pTip;
    delete m_pContents;
}

void HelpWindows::ShowHelpWindow() {
    Ready();
    m_pContents->ShowLastTopic();
    // The stored zoom is applied again after the topic is shown, so the page opens at the window's
    // current size.
    m_pContents->Browser()->ExecWB(CExplorer1::kOpticalZoom, CExplorer1::kDoNotPrompt, m_pContents->m_nZoom);
    m_pContents->show();
    m_pContents->raise();
    m_pContents->activateWindow();
}

void HelpWindows::ShowHelpKey(const std::string& key) {
    Ready();
    m_pTip->m_strKey = key;
    // The tip runs modally; this call returns only when it closes.
    m_pTip->exec();
}

void HelpWindows::SaveAtExit() {
    // Help never shown: its files were not read, so there is nothing to keep.
    if (!m_bReady) return;
    m_pContents->SaveFoundTopics();
    m_pContents->SaveTreeState();
    m_settings.helpZoom = m_pContents->m_nZoom;
}

}  // namespace vlm::options
