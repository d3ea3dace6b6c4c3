#pragma once
// The frame's help windows: the help contents window, made hidden with the
// frame and kept, and the context-help tip run on a key. The help files are
// read when help is first asked for, not while the program starts.
#include "frame/ui/frame_sheets.h"
#include "options/ui/help_tip.h"
#include "options/ui/hlp_cont.h"

#include <QPointer>

class QWidget;

namespace vlm::options {

class HelpWindows : public frame::HelpLink {
public:
    HelpWindows(const vlm::options::HelpOwners& owners, QWidget* frame);
    ~HelpWindows() override;

    void ShowHelpWindow() override;
    void ShowHelpKey(const std::string& key) override;
    void SaveAtExit() override;

    CHlpCont& Contents() {
        Ready();
        return *m_pContents;
    }
    CHelpTip& Tip() {
        Ready();
        return *m_pTip;
    }

private:
    void Ready();

    SettingsValues& m_settings;
    bool m_bReady = false;
    // Children of the frame: it may delete them first.
    QPointer<CHlpCont> m_pContents;
    QPointer<CHelpTip> m_pTip;
};

}  // namespace vlm::options
