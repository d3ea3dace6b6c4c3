#pragma once
// The list dialogs of the running program where printing and the
// after-export window are concerned: prints go to the text printer, an
// exported file is offered in the after-export window.
#include "controls/ui/list_owner.h"

namespace vlm::controls {

class PrintingListDialogs : public ListDialogs {
public:
    void PrintTextFile(const std::string& path) override;
    void ShowExportedFile(const std::string& path) override;
};

}  // namespace vlm::controls
