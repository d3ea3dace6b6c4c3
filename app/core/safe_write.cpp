/*
 * Writes files so that a write cut short leaves either the old or the new bytes whole. Data goes
 * to a temporary beside the target, is flushed with fsync and renamed into place, and then the
 * folder is flushed so the rename itself reaches the disk. Backups, restores and whole-file writes
 * all take this path. rewriteStep calls an optional hook between the steps, so a test can stop the
 * process at each one.
 */
#include "app/core/safe_write.h"

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace vlm {
namespace {

// Atomic, so a hook stored on one thread is seen by rewriteStep on another; a null hook means
// nothing is called.
std::atomic<RewriteStepHook> g_stepHook{nullptr};

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now: a close can report a deferred write error.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// write may take fewer bytes than asked, so this loops. EINTR retries, and a write of zero bytes
// sets ENOSPC so the caller still gets a reason.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies from into to (created anew), flushed; errno tells why on false
// (EFBIG for a file past kLargestBackupCopy, checked before and during the copy).
bool copyFlushed(const std::string& from, const std::string& to) {
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return false;
    struct stat st {};
    // Checked before the destination is opened, so an oversized file leaves no copy behind. If
    // fstat fails, the running count in the loop still enforces the limit.
    if (::fstat(in.get(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > kLargestBackupCopy) {
        errno = EFBIG;
        return false;
    }
    Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0) return false;
    char buffer[1 << 16];
    std::uint64_t copied = 0;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        copied += static_cast<std::uint64_t>(n);
        if (copied > kLargestBackupCopy) {
            errno = EFBIG;
            return false;
        }
        if (!writeAll(out.get(), buffer, static_cast<std::size_t>(n))) return false;
    }
    // Both fsync and the explicit close must succeed; otherwise the copy is not known to be on the
    // disk.
    return ::fsync(out.get()) == 0 && out.close();
}

// Copies from over to through a flushed temporary beside to.
bool replaceFlushed(const std::string& from, const std::string& to, const std::string& temporary) {
    if (!copyFlushed(from, temporary)) {
        // errno is saved around the unlink so the caller sees the copy's reason, not the
        // cleanup's.
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return false;
    }
    rewriteStep("copy flushed");
    // rename replaces to in one step, so to holds either the old file or the whole flushed copy.
    if (::rename(temporary.c_str(), to.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return false;
    }
    return flushFolder(folderOf(to));
}

}  // namespace

std::string backupPathFor(const std::string& lastexitFolder, const std::string& path) {
    return lastexitFolder + fileTitleOf(path) + ".bak";
}

bool backupFile(const std::string& lastexitFolder, const std::string& path, std::string* error) {
    const std::string backup = backupPathFor(lastexitFolder, path);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > kLargestBackupCopy) {
        // Refused before the old backup goes: it may be the last good copy.
        if (error) *error = std::strerror(EFBIG);
        return false;
    }
    std::error_code ec;
    fs::remove(backup, ec);
    // The old backup is removed first even when the file is absent. With no backup, a later
    // restore removes the file instead of bringing back a stale copy.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return true;
    if (replaceFlushed(path, backup, backup + ".tmp")) return true;
    if (error) *error = std::strerror(errno);
    // The rename may have succeeded with only the folder flush failing. That backup is removed
    // too, so no backup of unknown state remains.
    fs::remove(backup, ec);
    return false;
}

void deleteBackupFile(const std::string& lastexitFolder, const std::string& path) {
    std::error_code ec;
    fs::remove(backupPathFor(lastexitFolder, path), ec);
}

std::vector<FailedRestore> restoreFromBackups(const std::string& lastexitFolder, const std::vector<std::string>& paths) {
    std::vector<FailedRestore> failed;
    for (const auto& path : paths) {
        const std::string backup = backupPathFor(lastexitFolder, path);
        std::error_code ec;
        if (!fs::is_regular_file(backup, ec)) {
            // No backup means the file did not exist before its write, so removing it restores
            // that state. A file that is already absent (ENOENT) is not a failure.
            if (::unlink(path.c_str()) == 0) flushFolder(folderOf(path));
            else if (errno != ENOENT) failed.push_back({path, std::strerror(errno)});
            continue;
        }
        if (!replaceFlushed(backup, path, path + ".restore")) failed.push_back({path, std::strerror(errno)});
    }
    return failed;
}

bool writeFileWhole(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    const auto fail = [&] {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return false;
    };
    {
        Fd out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (out.get() < 0) return false;
        rewriteStep("temporary created");
        if (!writeAll(out.get(), bytes.data(), bytes.size())) return fail();
        rewriteStep("temporary written");
        // Flushed and closed before the rename, so path never names a file whose bytes may not yet
        // be on the disk.
        if (::fsync(out.get()) != 0 || !out.close()) return fail();
        rewriteStep("temporary flushed");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail();
    rewriteStep("temporary renamed");
    return flushFolder(folderOf(path));
}

bool flushFolder(const std::string& folder) {
    // An empty folder, as for a bare file name, means the current directory. fsync on it makes its
    // new entries and renames durable.
    Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

void setRewriteStepHook(RewriteStepHook hook) { g_stepHook.store(hook); }

void rewriteStep(const char* step) {
    if (const RewriteStepHook hook = g_stepHook.load()) hook(step);
}

}  // namespace vlm
