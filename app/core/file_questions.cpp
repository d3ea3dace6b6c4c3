#include "app/core/file_questions.h"

#include "app/core/message_asker.h"
#include "platform/asker.h"

#include <atomic>

namespace vlm {
namespace {
std::atomic<MessageAsker*> g_asker{nullptr};
}

int askFileQuestion(int message, const std::string& path) {
    if (MessageAsker* asker = g_asker.load()) return asker->MessBox(message, path, {}, 0, 0, 1);
    AskRequest r;
    r.number = message;
    r.firstText = path;
    r.type = 2;
    return currentAsker().ask(r);
}

void setFileQuestionAsker(MessageAsker* asker) { g_asker.store(asker); }

}  // namespace vlm
