#pragma once
// Opening files and folders with the desktop's default handlers, and
// starting programs with argument vectors (never through a shell).
#include <functional>
#include <string>
#include <vector>

namespace vlm {

// Hands a local path to the desktop's default handler; false when none took it.
bool openWithDesktop(const std::string& path);
// Replaces the desktop handler (tests); empty restores it.
void setDesktopOpenHook(std::function<bool(const std::string& path)> hook);

enum class StartResult { Started, NotFound, Failed };

// Starts program (a path, or a name looked up on PATH) detached, with its
// arguments as they are.
StartResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                         long long* processId = nullptr);

}  // namespace vlm
