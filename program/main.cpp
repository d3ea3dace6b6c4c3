#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "platform/asker.h"
#include "platform/file_system.h"
#include "platform/desktop_services.h"
#include "platform/single_instance.h"
#include "platform/termination_signal.h"
#include "program/program.h"
#include "program/program_close.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Unattended, each numbered message is written to standard error as well, so
// that a run (such as the start the collection maker runs) can be read
// afterwards.
class UnattendedAsker : public vlm::ScriptedAsker {
public:
    using ScriptedAsker::ScriptedAsker;
    int ask(const vlm::AskRequest& r) override {
        std::fprintf(stderr, "velmora2: message %d: %s\n", r.number, r.body.c_str());
        return ScriptedAsker::ask(r);
    }
};

}  // namespace

// VLM_ANSWERS="1,6,..." runs the program unattended: questions take these
// button codes in order (Cancel when they run out) and plain messages go to
// standard error. Used by the end-to-end tests and the benchmarks.
static std::unique_ptr<vlm::ScriptedAsker> unattendedAsker() {
    const char* answers = std::getenv("VLM_ANSWERS");
    if (!answers) return nullptr;
    std::vector<int> codes;
    std::stringstream ss(answers);
    for (std::string item; std::getline(ss, item, ',');)
        if (!item.empty()) codes.push_back(std::atoi(item.c_str()));
    return std::make_unique<UnattendedAsker>(codes);
}

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName("Velmora2.0");
    QApplication::setApplicationName("Velmora2.0");

    // One running program per library folder; a second start asks the first
    // to show itself, shows the warning and ends without touching any file.
    const std::string libraryKey = vlm::currentFolder();
    auto guard = std::make_unique<vlm::SingleInstance>(libraryKey);
    vlm::SingleInstance& instance = *guard;
    Cvlm1App::s_otherInstanceRunning = [&] {
        if (instance.acquire()) return false;
        vlm::SingleInstance::send(libraryKey, "show");
        return true;
    };

    const auto scripted = unattendedAsker();
    vlm::program::ProgramOptions options;
    options.asker = scripted.get();
    const auto program = vlm::program::BuildProgram(options);
    if (!program) return 0;

    instance.onShow = [&] {
        if (CMainFrame* frame = program->frame()) frame->ShowRunning();
    };
    instance.onClose = [&] { vlm::program::CloseProgram(*program); };
    // The run itself takes the signals over while its event loop runs.
    vlm::onTerminationSignal(instance.onClose);
    instance.state = [&]() -> std::string {
        const CMainFrame* frame = program->frame();
        // The start takes queued requests before its splash goes: a shown
        // frame is ready only once the start has ended.
        return frame && frame->isVisible() && !program->Starting() ? "ready" : "starting";
    };
    const int code = program->Run();
    if (!program->RestartRequested()) return code;
    // The new instance starts after this one has closed, with the guard released.
    guard.reset();
    vlm::startProgram(QCoreApplication::applicationFilePath().toStdString(), {});
    return code;
}
