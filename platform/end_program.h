#pragma once
// Ending the program from wherever a fatal failure happens (a refused file
// retry, an invalid handle). It ends the process with a non-zero exit code;
// tests make it throw instead, so the failure can be seen.
#include <functional>

namespace vlm {

constexpr int kFatalExitCode = 3;

// Runs the cleanup (removal of the program's own fonts), then throws when a
// test asked for it; otherwise the process exits.
[[noreturn]] void endProgram(int exitCode = kFatalExitCode);

void setEndProgramCleanup(std::function<void()> cleanup);

// Thrown by endProgram once a test called throwOnEndProgram.
struct ProgramEnded {
    int exitCode;
};
void throwOnEndProgram();

}  // namespace vlm
