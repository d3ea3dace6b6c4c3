#pragma once
// The one way the program asks the user a numbered question.
//
// The windows install an asker that shows the message dialog; tests install a
// scripted one. A question asked off the GUI thread is the asker's to marshal.
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vlm {

// Button codes a question answers with.
enum Answer : int { kOk = 1, kCancel = 2, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7 };

struct AskRequest {
    int number = 0;           // message number; 0 for a caller's own text
    std::string firstText;    // program 8-bit code
    std::string secondText;   // program 8-bit code
    int type = 0;             // button set
    int iconId = 0;
    int focusId = 1;
    bool offersSwitchOff = false;
    std::string caption;      // program 8-bit code
    std::string body;         // program 8-bit code, lines separated by CR LF
    // UTF-8, shown on a line of its own after the body: a name as the user
    // sees it (a file name), which the program's 8-bit code may not hold.
    std::string shownName;
};

class Asker {
public:
    virtual ~Asker() = default;
    virtual int ask(const AskRequest& request) = 0;
    // A plain notice in UTF-8 with only an OK button, for what is told before
    // the program's texts are loaded (construction failures). The console and
    // scripted askers write it to standard error.
    virtual void tell(const std::string& caption, const std::string& utf8Text);
};

// The installed asker; a console asker that answers Cancel until one is set.
// Once a close was asked, the closing asker instead (below).
Asker& currentAsker();
void setAsker(Asker* asker);  // nullptr restores the console asker
Asker* installedAsker();      // nullptr: the console asker

// Once the program was asked to close by anything but an answer (a later
// start's close request, a termination signal, a close of its windows while
// it starts), nobody is there to answer: no question or notice shows any
// more. Each goes to note as the line it would have shown, and a question
// takes Cancel, as its close box gives; the close that was asked decides
// nothing in the user's place. An empty note shows them again (the next run
// in the same process).
void setCloseAsked(std::function<void(const std::string& line)> note);
bool closeAsked();

// Answers from a script, in order, and records what was asked. When the script
// runs out it answers Cancel.
class ScriptedAsker : public Asker {
public:
    explicit ScriptedAsker(std::vector<int> answers = {});
    int ask(const AskRequest& request) override;
    void push(int answer);
    std::vector<AskRequest> asked() const;
    std::vector<int> askedNumbers() const;

private:
    mutable std::mutex mutex_;
    std::deque<int> answers_;
    std::vector<AskRequest> asked_;
};

// Installs an asker for the lifetime of a scope; the one installed before
// comes back at its end (a command run inside the program leaves the
// program's asker in place).
class ScopedAsker {
public:
    explicit ScopedAsker(Asker& asker) : previous_(installedAsker()) { setAsker(&asker); }
    ~ScopedAsker() { setAsker(previous_); }
    ScopedAsker(const ScopedAsker&) = delete;
    ScopedAsker& operator=(const ScopedAsker&) = delete;

private:
    Asker* previous_;
};

}  // namespace vlm
