#include "platform/os_version.h"

#include <sys/utsname.h>

#include <cstdio>

namespace vlm {

OsVersion osVersion() {
    OsVersion v;
    struct utsname u {};
    if (::uname(&u) != 0) return v;
    std::sscanf(u.release, "%d.%d.%d", &v.major, &v.minor, &v.build);
    v.name = std::string(u.sysname) + " " + u.release + " " + u.version;
    return v;
}

}  // namespace vlm
