#pragma once
// Running processes, read from /proc.
#include <optional>
#include <string>
#include <vector>

namespace vlm {

std::vector<int> runningProcessIds();

// The program name of process pid: the base name of its executable, or its
// command name where the executable cannot be read (another user's process).
// nullopt when there is no such process.
std::optional<std::string> processName(int pid);

// Whether process pid works in folder (its current folder is that folder);
// false when its folder cannot be read (another user's process).
bool processWorksIn(int pid, const std::string& folder);

// The base name of this program's executable.
std::string ownProgramName();

}  // namespace vlm
