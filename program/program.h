#pragma once
// The running program: the application object, its main frame and every
// service and observer the kit, the engine and the windows need, wired in one
// place. main() runs it; the end-to-end tests start the same program inside
// their own process.
#include <memory>
#include <string>

class CMainFrame;
class Cvlm1App;

namespace vlm {
class Asker;
}

namespace vlm::program {

struct ProgramOptions {
    std::string folder;          // the library folder; empty: the current folder
    vlm::Asker* asker = nullptr;  // answers the questions; null: the message dialog
};

class Program {
public:
    virtual ~Program() = default;
    virtual Cvlm1App& app() = 0;
    // The main frame once the start-up made it.
    virtual CMainFrame* frame() const = 0;
    // The start-up up to the shown frame; false when the start ended.
    virtual bool Start() = 0;
    // Start, the event loop and the end of the run: the process's exit code.
    virtual int Run() = 0;
    // The end of a run made with Start (the frame is destroyed); once.
    virtual void End() = 0;
    // Closes the program as Exit does, whenever it is asked: before or while
    // the start runs the close waits for the start's end, then the close
    // steps run and the run ends.
    virtual void Close() = 0;
    // The frame asked for a new instance once this one has closed (a changed
    // option that needs one): whoever holds the single-instance guard
    // releases it first, then starts the program again.
    virtual bool RestartRequested() const = 0;
    // The start-up is still running (its splash may still take events).
    virtual bool Starting() const = 0;
};

// Builds the application object and wires every service, observer and hook
// of the program. Null when the application object ended its own start (a
// second instance, a refused library), after it said why.
std::unique_ptr<Program> BuildProgram(const ProgramOptions& options);

}  // namespace vlm::program
