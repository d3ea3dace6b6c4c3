#pragma once
// The real program started inside the test's process through the same
// wiring as main(): a sample library in a temporary folder, questions
// answered from a script, the frame shown offscreen.
#include "app/core/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "program/program.h"
#include "tests/support/test_library.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vlm::test {

class WiredProgram {
public:
    explicit WiredProgram(const std::string& language, std::vector<int> answers = {}) : asker(std::move(answers)) {
        buildTestLibrary(folder.path(), language);
        vlm::program::ProgramOptions options;
        options.folder = folder.path();
        options.asker = &asker;
        program = vlm::program::BuildProgram(options);
        if (!program || !program->Start() || !program->frame()) return;
        frame()->show();
        QApplication::setActiveWindow(frame());
        QApplication::processEvents();
    }
    ~WiredProgram() {
        if (!program) return;
        if (CMainFrame* f = program->frame()) f->close();
        program->End();
    }
    bool started() const { return program && program->frame(); }
    CMainFrame* frame() const { return program->frame(); }
    Cvlm1App& app() const { return program->app(); }
    std::string userFile(int entry) const { return program->app().FilePath(entry); }

    TempFolder folder;
    ScriptedAsker asker;
    std::unique_ptr<vlm::program::Program> program;
};

}  // namespace vlm::test
