#pragma once
// The list dialogs of the running program where printing and the
// after-export window are concerned: prints go to the text printer, an
// exported file is offered in the after-export dialog.
#include "controls/ui/list_owner.h"

#include <QPointer>
#include <QWidget>

class CSelEdit;

namespace vlm::controls {

class PrintingListDialogs : public ListDialogs {
public:
    void PrintTextFile(const std::string& path) override;
    // The after-export dialog runs modal, owned by this window (the main
    // window), and goes with it.
    void SetOwner(QWidget* owner);
    void ShowExportedFile(const std::string& path) override;

private:
    QPointer<QWidget> m_owner;
    QPointer<CSelEdit> m_dialog;
};

}  // namespace vlm::controls
