#pragma once
// The frame's help windows: the help contents window, made hidden with the
// frame and kept, and the context-help tip run on a key.
#include "frame/ui/frame_sheets.h"
#include "options/ui/help_tip.h"
#include "options/ui/hlp_cont.h"

#include <QPointer>

class Cvlm1App;
class QWidget;

class HelpWindows : public HelpLink {
public:
    HelpWindows(Cvlm1App& app, QWidget* frame);
    ~HelpWindows() override;

    void ShowHelpWindow() override;
    void ShowHelpKey(const std::string& key) override;
    void SaveAtExit() override;

    CHlpCont& Contents() { return *m_pContents; }
    CHelpTip& Tip() { return *m_pTip; }

private:
    Cvlm1App& m_app;
    // Children of the frame: it may delete them first.
    QPointer<CHlpCont> m_pContents;
    QPointer<CHelpTip> m_pTip;
};
