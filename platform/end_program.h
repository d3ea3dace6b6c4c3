#pragma once
// Ending the program from wherever a fatal failure happens (a refused file
// retry, an invalid handle). The default ends the process with a non-zero exit
// code; tests replace the hook with one that throws, so the failure can be seen.
#include <functional>

namespace vlm {

constexpr int kFatalExitCode = 3;

using EndProgramHook = std::function<void(int exitCode)>;

// Runs the cleanup (removal of the program's own fonts), then the hook. When
// the hook returns, the process exits anyway.
[[noreturn]] void endProgram(int exitCode = kFatalExitCode);

void setEndProgramHook(EndProgramHook hook);  // empty restores the default
void setEndProgramCleanup(std::function<void()> cleanup);

// Thrown by the hook tests install.
struct ProgramEnded {
    int exitCode;
};
void throwOnEndProgram();

}  // namespace vlm
