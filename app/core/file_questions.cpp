#include "app/core/file_questions.h"

#include "platform/asker.h"

#include <atomic>

namespace vlm {
namespace {
std::atomic<MessageFunction> g_function{nullptr};
}

int askFileQuestion(int message, const std::string& path) {
    if (MessageFunction f = g_function.load()) return f(message, path);
    AskRequest r;
    r.number = message;
    r.firstText = path;
    r.type = 2;
    return currentAsker().ask(r);
}

void setFileQuestionFunction(MessageFunction f) { g_function.store(f); }

}  // namespace vlm
