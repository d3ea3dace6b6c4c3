#include "platform/end_program.h"

#include <cstdlib>
#include <mutex>

namespace vlm {
namespace {

std::mutex g_mutex;
EndProgramHook g_hook;
std::function<void()> g_cleanup;

}  // namespace

void endProgram(int exitCode) {
    std::function<void()> cleanup;
    EndProgramHook hook;
    {
        std::lock_guard lock(g_mutex);
        cleanup = g_cleanup;
        hook = g_hook;
    }
    if (cleanup) cleanup();
    if (hook) hook(exitCode);
    std::exit(exitCode);
}

void setEndProgramHook(EndProgramHook hook) {
    std::lock_guard lock(g_mutex);
    g_hook = std::move(hook);
}

void setEndProgramCleanup(std::function<void()> cleanup) {
    std::lock_guard lock(g_mutex);
    g_cleanup = std::move(cleanup);
}

void throwOnEndProgram() {
    setEndProgramHook([](int code) { throw ProgramEnded{code}; });
}

}  // namespace vlm
