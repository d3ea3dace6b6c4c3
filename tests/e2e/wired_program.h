#pragma once
// The real program started inside the test's process through the same
// wiring as main(): a sample library in a temporary folder, questions
// answered from a script, the frame shown offscreen.
#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "program/program.h"
#include "tests/support/test_library.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace vlm::test {

// What a start that failed left behind: the questions it asked and the end of
// its trace, so a failure on a loaded machine can be read from the test's output.
inline std::string startFailureReport(const std::string& folder, const ScriptedAsker& asker) {
    std::string report = "start failed; asked:";
    for (const AskRequest& r : asker.asked())
        report += " [" + std::to_string(r.number) + " " + r.firstText + " " + r.secondText + "]";
    const std::string trace = readFile(folder + "/user/temp/TempMem.Txt");
    report += "\ntrace end:\n" + trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
    return report;
}

// Runs act on the next modal dialog of type Dialog once it is shown (the
// caller then starts what opens it).
template <class Dialog>
void whenModal(std::function<void(Dialog&)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

class WiredProgram {
public:
    explicit WiredProgram(const std::string& language, std::vector<int> answers = {}) : asker(std::move(answers)) {
        buildTestLibrary(folder.path(), language);
        Start();
    }
    ~WiredProgram() {
        if (!program) return;
        if (CMainFrame* f = program->frame()) f->close();
        program->End();
    }
    bool started() const { return program && program->frame(); }
    // Starts the program again over the same folder, as a restart does;
    // false (with the start's report) when the new start fails.
    bool Restart() {
        if (program) {
            if (CMainFrame* f = program->frame()) f->close();
            program->End();
            program.reset();
        }
        return Start();
    }
    CMainFrame* frame() const { return program->frame(); }
    Cvlm1App& app() const { return program->app(); }
    std::string userFile(int entry) const { return program->app().FilePath(entry); }

    TempFolder folder;
    ScriptedAsker asker;
    std::unique_ptr<vlm::program::Program> program;

private:
    bool Start() {
        vlm::program::ProgramOptions options;
        options.folder = folder.path();
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame()) {
            std::fprintf(stderr, "%s\n", startFailureReport(folder.path(), asker).c_str());
            return false;
        }
        frame()->show();
        QApplication::setActiveWindow(frame());
        QApplication::processEvents();
        return true;
    }
};

}  // namespace vlm::test
