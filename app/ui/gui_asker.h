#pragma once
// The question dialog until the program's own message dialog exists: a
// QMessageBox with the buttons of the message's type, answered on the GUI
// thread (a worker's question waits there for the answer).
#include "platform/asker.h"

#include <functional>
#include <string>

#include <QString>

namespace vlm {

class MessageBoxAsker : public Asker {
public:
    // toUnicode turns the program's 8-bit code into text.
    explicit MessageBoxAsker(std::function<QString(const std::string&)> toUnicode);
    int ask(const AskRequest& request) override;

private:
    int askHere(const AskRequest& request);
    std::function<QString(const std::string&)> toUnicode_;
};

}  // namespace vlm
