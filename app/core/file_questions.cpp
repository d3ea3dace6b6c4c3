#include "app/core/file_questions.h"

#include "app/core/message_asker.h"
#include "platform/asker.h"

#include <atomic>

namespace vlm {
namespace {
std::atomic<MessageAsker*> g_asker{nullptr};
}

int askFileQuestion(int message, const std::string& path) {
    // The path is the disk's (UTF-8): named on a line of its own as it is,
    // since the program's 8-bit code may not hold its letters.
    if (MessageAsker* asker = g_asker.load()) return asker->MessBoxNaming(message, path);
    AskRequest r;
    r.number = message;
    r.shownName = path;
    r.type = 2;
    return currentAsker().ask(r);
}

void setFileQuestionAsker(MessageAsker* asker) { g_asker.store(asker); }

}  // namespace vlm
