#pragma once
// The version of the running system, for the trace file's header.
#include <string>

namespace vlm {

struct OsVersion {
    int major = 0, minor = 0, build = 0;  // of the kernel release
    std::string name;                     // system name and version line
};

// Empty name when the system cannot tell.
OsVersion osVersion();

}  // namespace vlm
