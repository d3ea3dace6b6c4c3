/*
 * Chooses who answers the program's questions. While a close has been asked, a closing asker turns
 * each message into one line for the installed note and answers Cancel; otherwise the installed
 * asker answers, or, when none is installed, a console asker that writes to stderr and answers
 * Cancel. ScriptedAsker answers from a queue and records every request under its mutex.
 */
#include "platform/asker.h"

#include <atomic>
#include <cstdio>
#include <utility>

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

std::atomic<bool> g_closeAsked{false};
std::mutex g_noteMutex;
std::function<void(const std::string&)> g_note;

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

class ClosingAsker : public Asker {
public:
    int ask(const AskRequest& r) override {
        std::string line = "Not shown, the program is closing: message " + std::to_string(r.number) + ": " + r.body;
        // The first text is added only when the body does not already contain it; an empty first
        // text is always found, so nothing is added.
        if (r.body.find(r.firstText) == std::string::npos) line += " " + r.firstText;
        if (!r.shownName.empty()) line += " " + r.shownName;
        note(line);
        return kCancel;
    }
    void tell(const std::string& caption, const std::string& utf8Text) override {
        note("Not shown, the program is closing: " + caption + ": " + utf8Text);
    }

private:
    static void note(const std::string& line) {
        // The note is copied under the lock and called outside it, so a note that calls
        // setCloseAsked does not block on the non-recursive mutex.
        std::function<void(const std::string&)> to;
        {
            std::lock_guard lock(g_noteMutex);
            to = g_note;
        }
        // Carriage returns and line feeds become spaces, so "a\r\nb" is passed on as "a  b".
        if (to) to(oneLine(line));
    }
};

ClosingAsker g_closingAsker;

}  // namespace

void Asker::tell(const std::string& caption, const std::string& utf8Text) {
    std::fprintf(stderr, "velmora2: %s: %s\n", caption.c_str(), utf8Text.c_str());
}

Asker& currentAsker() {
    if (g_closeAsked.load()) return g_closingAsker;
    Asker* a = g_asker.load();
    return a ? *a : g_consoleAsker;
}

void setCloseAsked(std::function<void(const std::string&)> note) {
    // An empty note ends the closing state; the note is stored before the flag is set, so a
    // closing asker finds it.
    const bool asked = static_cast<bool>(note);
    {
        std::lock_guard lock(g_noteMutex);
        g_note = std::move(note);
    }
    g_closeAsked.store(asked);
}

bool closeAsked() { return g_closeAsked.load(); }

void setAsker(Asker* asker) { g_asker.store(asker); }

Asker* installedAsker() { return g_asker.load(); }

// The answers are queued in the order given.
ScriptedAsker::ScriptedAsker(std::vector<int> answers) : answers_(answers.begin(), answers.end()) {}

int ScriptedAsker::ask(const AskRequest& request) {
    std::lock_guard lock(mutex_);
    asked_.push_back(request);
    // Once the script runs out the answer is Cancel, and the request is still recorded.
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
