/*
 * The cleanup and the throw flag share one mutex; endProgram copies both under the lock and runs
 * the cleanup after releasing it, so a cleanup may call setEndProgramCleanup without deadlock.
 */
#include "platform/end_program.h"

#include <cstdlib>
#include <mutex>

namespace vlm {
namespace {

std::mutex g_mutex;
bool g_throw = false;
std::function<void()> g_cleanup;

}  // namespace

void endProgram(int exitCode) {
    std::function<void()> cleanup;
    bool throws = false;
    {
        std::lock_guard lock(g_mutex);
        cleanup = g_cleanup;
        throws = g_throw;
    }
    if (cleanup) cleanup();
    if (throws) throw ProgramEnded{exitCode};
    std::exit(exitCode);
}

void setEndProgramCleanup(std::function<void()> cleanup) {
    std::lock_guard lock(g_mutex);
    g_cleanup = std::move(cleanup);
}

void throwOnEndProgram() {
    std::lock_guard lock(g_mutex);
    g_throw = true;
}

}  // namespace vlm
