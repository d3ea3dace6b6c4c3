#pragma once
// What every reader reports about a file it refuses: the file and why. The
// windows name the file (message 5 for the library, 87 for the personal
// collection, a plain message for the user's files); the reason goes to the
// trace, for whoever repairs the file.
#include <string>

namespace vlm {

struct DamagedFile {
    std::string file;
    std::string reason;  // which count, offset or length does not fit

    std::string text() const { return reason.empty() ? file : file + ": " + reason; }
    bool operator==(const DamagedFile&) const = default;
};

}  // namespace vlm
