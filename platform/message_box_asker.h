#pragma once
// The system's own message box behind the asker interface, for what is told
// where the program's message dialog is not at hand: before the program's
// texts are loaded, or in the helper programs. It asks nothing (Cancel).
#include "platform/asker.h"

namespace vlm {

class MessageBoxAsker : public Asker {
public:
    enum class Icon { Information, Warning };
    explicit MessageBoxAsker(Icon icon = Icon::Information) : icon_(icon) {}
    int ask(const AskRequest& request) override;
    // Shows the text (CR LF line ends allowed) under caption with an OK button.
    void tell(const std::string& caption, const std::string& utf8Text) override;

private:
    Icon icon_;
};

}  // namespace vlm
