/*
 * Reads the kernel release from uname as three numbers and builds a name line from the system
 * name, release and version. When os-release gives a distribution name, that name is put in front.
 */
#include "platform/os_version.h"

#include <sys/utsname.h>

#include <cstdio>
#include <fstream>
#include <string_view>

namespace vlm {

namespace {

// PRETTY_NAME of os-release ("Debian GNU/Linux 12 (bookworm)"); empty when
// the system has none.
std::string distributionName() {
    // /etc comes first; a missing file gives no lines, and the first PRETTY_NAME found wins.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            constexpr std::string_view key = "PRETTY_NAME=";
            if (line.rfind(key, 0) != 0) continue;
            std::string value = line.substr(key.size());
            // Strips one pair of matching quotes, so "\"Debian\"" gives Debian; a value whose
            // quotes do not match is kept as it is.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

}  // namespace

OsVersion osVersion() {
    OsVersion v;
    struct utsname u {};
    // If uname fails, all numbers stay 0 and the name stays empty.
    if (::uname(&u) != 0) return v;
    // Parsing stops at the first character that does not fit, so "6.1.0-18-amd64" gives 6, 1, 0,
    // and any field not reached keeps 0.
    std::sscanf(u.release, "%d.%d.%d", &v.major, &v.minor, &v.build);
    v.name = std::string(u.sysname) + " " + u.release + " " + u.version;
    if (const std::string distribution = distributionName(); !distribution.empty()) v.name = distribution + ", " + v.name;
    return v;
}

}  // namespace vlm
