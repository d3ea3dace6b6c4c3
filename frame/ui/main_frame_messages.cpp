// The main frame's end of the messages of sheets, pages and book windows.
// Each docked sheet and page answers the messages about its own window
// through a handler it adds to the frame's link; what is left here is the
// frame's own part: the active book, the re-highlighting of the book views
// and the interface language chosen in the Options sheet.
#include "app/core/message_numbers.h"
#include "app/core/share.h"
#include "controls/core/control_services.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "platform/ini_file.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

void CMainFrame::RemarkCards(bool hideList) {
    const auto forEachView = [this](const std::function<void(CStudy&)>& step) {
        for (CSplitfrm* f : BookFrames())
            for (int part = 0; part < 3; ++part)
                if (CStudy* v = f->View(part); v && (part == 0 || !v->PartEmpty())) step(*v);
    };
    // The cards marked so far go first: a card deleted or replaced by a
    // restored backup is no longer among the chosen ones to mark again.
    forEachView([](CStudy& v) { v.Marks().ClearCardRanges(v.MarksView()); });
    if (m_pSubjectLink) m_pSubjectLink->SelectAndListCards(hideList ? 1 : 0);
    QMdiSubWindow* top = m_mdi ? m_mdi->activeSubWindow() : nullptr;
    forEachView([](CStudy& v) {
        const vlm::reader::ViewText text = v.MarksView();
        v.Marks().MarkCardRanges(text, -1, -1);
        // Plain text over a card also took the hits inside it.
        v.Marks().RemarkSearchHits(text);
        v.Redraw();
    });
    if (top) m_mdi->setActiveSubWindow(top);
}

bool CMainFrame::ChangeUiLanguage(int language) {
    if (language == m_nUiLanguage || language < 0 || language > 2) return false;
    if (m_share.MessBox(vlm::message::kRestartForLanguage) != vlm::kYes) return false;
    m_bLanguageChanged = true;
    m_nUiLanguage = language;
    QApplication::beep();
    static const char* const names[] = {"arabic", "farsi", "english"};
    // One line of the ini changes; the rest of the file stays as the user keeps it.
    if (!vlm::IniFile::writeValue(m_share.m_strIniPath, "language", "language", names[language]))
        m_share.TraceLog("Mainfrm the ini's language line could not be written");
    return true;
}

void CMainFrame::RestartProgram() {
    if (m_onRestart) m_onRestart();
    close();
}
