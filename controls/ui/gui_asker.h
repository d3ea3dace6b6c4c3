#pragma once
// The asker of the windows: shows the message dialog modally on the GUI
// thread. A question from another thread blocks that thread on a queued call
// until the user has answered on the GUI thread.
#include "platform/asker.h"

namespace vlm::controls {

class GuiAsker : public vlm::Asker {
public:
    int ask(const vlm::AskRequest& request) override;
    // The system's own message box: the program's texts may not be loaded yet.
    void tell(const std::string& caption, const std::string& utf8Text) override;
};

}  // namespace vlm::controls
