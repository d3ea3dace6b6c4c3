#include "platform/asker.h"

#include <atomic>
#include <cstdio>

namespace vlm {
namespace {

class ConsoleAsker : public Asker {
public:
    int ask(const AskRequest& r) override {
        std::fprintf(stderr, "velmora2: message %d: %s %s %s\n", r.number, r.body.c_str(),
                     r.firstText.c_str(), r.shownName.c_str());
        return kCancel;
    }
};

ConsoleAsker g_consoleAsker;
std::atomic<Asker*> g_asker{nullptr};

}  // namespace

void Asker::tell(const std::string& caption, const std::string& utf8Text) {
    std::fprintf(stderr, "velmora2: %s: %s\n", caption.c_str(), utf8Text.c_str());
}

Asker& currentAsker() {
    Asker* a = g_asker.load();
    return a ? *a : g_consoleAsker;
}

void setAsker(Asker* asker) { g_asker.store(asker); }

Asker* installedAsker() { return g_asker.load(); }

ScriptedAsker::ScriptedAsker(std::vector<int> answers) : answers_(answers.begin(), answers.end()) {}

int ScriptedAsker::ask(const AskRequest& request) {
    std::lock_guard lock(mutex_);
    asked_.push_back(request);
    if (answers_.empty()) return kCancel;
    const int a = answers_.front();
    answers_.pop_front();
    return a;
}

void ScriptedAsker::push(int answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(answer);
}

std::vector<AskRequest> ScriptedAsker::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

std::vector<int> ScriptedAsker::askedNumbers() const {
    std::lock_guard lock(mutex_);
    std::vector<int> out;
    for (const auto& r : asked_) out.push_back(r.number);
    return out;
}

}  // namespace vlm
