// The Options command and the frame's end of the Options sheet: the option
// values its pages change in place are copied before it is shown and put
// back on Cancel; OK takes the pages' style copies and texts, asks for a
// restart where a change needs one and writes a new interface language.
#include "app/core/message_numbers.h"
#include "app/core/library_data.h"
#include "app/core/program_settings.h"
#include "app/core/share.h"
#include "frame/core/export_texts.h"
#include "frame/core/style_restart.h"
#include "frame/ui/main_frame.h"
#include "frame/ui/options_sheet_link.h"
#include "platform/asker.h"
#include "reader/ui/contents_pane.h"
#include "reader/ui/splitfrm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace {


}  // namespace

void CMainFrame::OnOptions(int firstPage) {
    m_optionsSnapshot = vlm::frame::takeOptionsSnapshot(m_program.m_settings, m_share);
    m_bRestartNeeded = false;
    m_bLanguageChanged = false;
    if (!m_parts.RunOptionsSheet(*this, firstPage)) {
        // Nothing was shown: the run counts as Cancel.
        m_share.MessBox(vlm::message::kErrorOccurred, {});
        ApplyOptions();
    }
    m_pOptionsLink = nullptr;
    if (m_bRestartNeeded || m_bLanguageChanged || m_program.m_settings.checkDataFiles != 0) RestartProgram();
}

std::optional<long long> CMainFrame::OnOptionsSheetEvent(vlm::controls::SheetEvent event,
                                                          vlm::controls::WindowHandle sheet) {
    if (!m_pOptionsLink || sheet != m_pOptionsLink->SheetHandle()) return std::nullopt;
    if (event == vlm::controls::SheetEvent::Ok) {
        OnOptionsOk(m_pOptionsLink->OkValues());
        return 1;
    }
    if (event == vlm::controls::SheetEvent::Cancelled) {
        ApplyOptions();
        return 1;
    }
    return std::nullopt;
}

void CMainFrame::OnOptionsOk(const vlm::frame::OptionsOkValues& v) {
    if (v.showContents && *v.showContents != m_program.m_settings.showContents) {
        m_program.m_settings.showContents = *v.showContents;
        ShowContentsPanes();
    }

    // The book views take the new styles now; only the styles of windows
    // made at start wait for a restart.
    const bool stylesWaitForRestart =
        v.textStylesChanged && vlm::frame::textStylesNeedRestart(m_share.TextStyles.styles, v.textStyles);
    m_share.TextStyles.styles = v.textStyles;
    // The page's copy predates a change of font smoothing on the page.
    m_share.ApplyFontSmoothing();
    m_share.RefreshSystemFontSizes();
    m_share.CreateTextFonts();
    ApplyDisplayStyles();

    if (v.exportStyles) {
        vlm::DialogStyleSet& d = m_share.DialogStyles;
        d.styles = v.exportStyles->styles;
        m_share.CreateDialogFonts();
        d.exportHeaderText = v.exportStyles->header;
        d.exportSplitterText = v.exportStyles->separator;
        d.exportFooterText = v.exportStyles->footer;
        d.exportSpacingText = v.exportStyles->itemSpacer;
        vlm::frame::normaliseExportTexts(d);
    }

    if (m_share.ShowAllMessages == 1) std::fill(m_share.MessageShowFlags.begin(), m_share.MessageShowFlags.end(), 1);

    if ((stylesWaitForRestart || v.attachmentsChanged) && m_program.m_settings.checkDataFiles == 0 &&
        m_share.MessBox(vlm::message::kRestartForChange) == vlm::kYes)
        m_bRestartNeeded = true;

    if (v.uiLanguage) ChangeUiLanguage(*v.uiLanguage);
}

void CMainFrame::ApplyOptions() {
    const vlm::frame::OptionsRestored restored = vlm::frame::restoreOptionsSnapshot(m_optionsSnapshot, m_program.m_settings, m_share);
    if (restored.background) {
        SetBackground();
        update();
    }
    if (restored.fontSmoothing) {
        m_share.CreateTextFonts();
        ApplyDisplayStyles();
    }
}

void CMainFrame::ShowContentsPanes() {
    const bool show = m_program.m_settings.showContents != 0;
    QMdiSubWindow* top = m_mdi ? m_mdi->activeSubWindow() : nullptr;
    for (CSplitfrm* f : BookFrames()) {
        const _BooksInf* record = m_library.BooksInfOf(f->m_nBook);
        if (!record || record->contentsCount == 0) continue;
        if (auto* contents = qobject_cast<CContents*>(f->Contents())) contents->FillList();
        f->ShowContentsColumn(show);
    }
    if (!top) return;
    m_mdi->setActiveSubWindow(top);
    if (top->widget()) top->widget()->setFocus();
}
