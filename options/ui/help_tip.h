#pragma once
// The context-help tip: the help text of one dialog control or one topic,
// found by key in the help window's topic tree or in the context-help index,
// in a small window with Back, Forward and Close.
#include "app/core/data_file_entries.h"
#include "controls/ui/dialog_nw.h"
#include "options/core/help_history.h"

#include <string>

class CExplorer1;
class CHlpCont;
class CImageButtonWithStyle;
class CShare;

class CHelpTip : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1270, kContextIndex = vlm::entry::kContextHelpIndex;

    CHelpTip(CShare& share, CHlpCont& help, QWidget* parent);

    void OnInitDialog() override;
    // Each modal run starts over with m_strKey.
    int exec() override;
    void ShowHelpKey();
    void OnBeforeNavigate2(const QString& url);
    void OnBnClickedBack();
    void OnBnClickedForward();
    void UpdateHistoryButtons();
    void ResetHistory() { m_history.Reset(); }

    CExplorer1* Browser() const { return m_pBrowser; }
    const vlm::options::HelpHistory<std::string>& History() const { return m_history; }

    std::string m_strKey;

private:
    CShare& m_share;
    CHlpCont& m_help;
    CExplorer1* m_pBrowser;
    CImageButtonWithStyle *m_pForward, *m_pBack, *m_pClose;
    vlm::options::HelpHistory<std::string> m_history;
};
