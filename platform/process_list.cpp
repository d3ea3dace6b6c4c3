/*
 * Reads process facts from /proc. The entries with numeric names are the process ids; a process's
 * name comes from its exe link, with its comm file as the fallback; its folder comes from its cwd
 * link. Errors are taken through error_code overloads and become empty or false results instead of
 * exceptions.
 */
#include "platform/process_list.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace vlm {
namespace {

// The executable's link ends in " (deleted)" when the file was replaced after the start.
std::string baseNameOfExecutable(const fs::path& link) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(link, ec);
    if (ec) return {};
    std::string name = target.filename().string();
    const std::string deleted = " (deleted)";
    // Drops the suffix only when something comes before it, so "velmora2 (deleted)" gives
    // velmora2.
    if (name.size() > deleted.size() && name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
        name.resize(name.size() - deleted.size());
    return name;
}

}  // namespace

std::vector<int> runningProcessIds() {
    std::vector<int> ids;
    std::error_code ec;
    // If the listing fails partway, the ids gathered so far are returned.
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // At most 9 digits always fits in an int, so stoi cannot throw for out-of-range values.
        if (name.empty() || name.size() > 9) continue;
        bool digits = true;
        // Only names made wholly of digits are process folders; "self" and "sys" are skipped.
        for (const char c : name) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) ids.push_back(std::stoi(name));
    }
    return ids;
}

std::optional<std::string> processName(int pid) {
    if (pid <= 0) return std::nullopt;
    const fs::path folder = "/proc/" + std::to_string(pid);
    std::ifstream comm(folder / "comm");
    std::string command;
    // Whether the process exists is decided by its comm file; exe is read only after comm
    // succeeds.
    if (!comm || !std::getline(comm, command)) return std::nullopt;
    const std::string exe = baseNameOfExecutable(folder / "exe");
    return exe.empty() ? command : exe;
}

bool processWorksIn(int pid, const std::string& folder) {
    if (pid <= 0) return false;
    std::error_code ec;
    const fs::path cwd = fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ec);
    // equivalent sets ec when either path does not exist, so a missing folder gives false.
    return !ec && fs::equivalent(cwd, folder, ec) && !ec;
}

std::string ownProgramName() {
    const std::string name = baseNameOfExecutable("/proc/self/exe");
    // When the exe link cannot be read, falls back to the comm name of this process's own pid.
    return name.empty() ? processName(static_cast<int>(::getpid())).value_or(std::string()) : name;
}

}  // namespace vlm
