/*
 * Implements CFileA on POSIX file descriptors. A failed read, write, seek, resize or flush is
 * repeated while the user answers the retry question with 4, and any other answer ends the
 * program. Open alone can also answer false. The system calls go through the virtual Raw hooks, so
 * tests can make them fail. Each thread remembers the path it last opened successfully.
 */
#include "app/core/filea.h"

#include "app/core/file_questions.h"
#include "app/core/message_numbers.h"
#include "platform/end_program.h"
#include "platform/file_system.h"
#include "platform/system_message.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Only the two low bits choose the access mode, and the share flags add nothing. Create truncates
// unless modeNoTruncate is set, and O_CLOEXEC keeps the descriptor out of child processes.
int openFlagsFor(unsigned flags) {
    int o = 0;
    switch (flags & 0x3) {
    case CFileA::modeWrite: o = O_WRONLY; break;
    case CFileA::modeReadWrite: o = O_RDWR; break;
    default: o = O_RDONLY; break;
    }
    if (flags & CFileA::modeCreate) {
        o |= O_CREAT;
        if (!(flags & CFileA::modeNoTruncate)) o |= O_TRUNC;
    }
    return o | O_CLOEXEC;
}

}  // namespace

CFileA::~CFileA() { Close(); }

namespace {
thread_local std::string t_lastOpened;
}  // namespace

std::string CFileA::LastOpenedPath() { return t_lastOpened; }

bool CFileA::Open(const std::string& path, unsigned flags, int ask, int required) {
    for (;;) {
        struct stat st {};
        // A folder counts as a failed open without calling open, which could succeed read-only on
        // a directory.
        const bool isFolder = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        const int fd = isFolder ? -1 : ::open(path.c_str(), openFlagsFor(flags), 0644);
        if (fd >= 0) {
            // The object's previous file is closed only once the new one is open; a failed open
            // keeps it.
            Close();
            m_hFile = fd;
            m_strFilePath = path;
            t_lastOpened = path;
            return true;
        }
        // With ask 0 the failure asks nothing and leaves m_nLastAnswer unchanged.
        if (!ask) return false;
        // The message is chosen in order: create, then optical disc, then required, then the plain
        // one.
        int message = vlm::message::kFileNotOpened;
        if (flags & modeCreate) message = vlm::message::kFileNotCreated;
        else if (vlm::isOnCdRom(path)) message = vlm::message::kInsertDisc;
        else if (required) message = vlm::message::kRequiredFileNotOpened;
        m_nLastAnswer = vlm::askFileQuestion(message, path);
        // Answer 4 retries the open; 5 or 2 give up with false, and any other answer ends the
        // program.
        if (m_nLastAnswer == 4) continue;  // Retry
        if (m_nLastAnswer == 5 || m_nLastAnswer == 2) return false;
        vlm::endProgram();
    }
}

std::uint32_t CFileA::Read(void* buffer, std::uint32_t count) {
    if (!IsOpen()) InternalError(" (22) ");
    if (count == 0) return 0;
    if (!buffer) InternalError(" (29) ");
    // A failed pass may have moved the position, so a retry rereads the whole block from this
    // start.
    const off_t start = ::lseek(m_hFile, 0, SEEK_CUR);
    for (;;) {
        std::uint32_t done = 0;
        bool failed = false;
        while (done < count) {
            const ssize_t n = RawRead(m_hFile, static_cast<char*>(buffer) + done, count - done);
            if (n < 0) {
                // An interrupted call is repeated without asking.
                if (errno == EINTR) continue;
                failed = true;
                break;
            }
            // End of file is not a failure: the short count is returned and the caller compares it
            // with count.
            if (n == 0) break;  // end of file
            done += static_cast<std::uint32_t>(n);
        }
        if (!failed) return done;
        m_nLastAnswer = vlm::askFileQuestion(vlm::message::kFileNotReadOrWritten, m_strFilePath);
        if (m_nLastAnswer != 4) vlm::endProgram();
        ::lseek(m_hFile, start, SEEK_SET);
    }
}

// pread at offset + done leaves the position alone, so a retry needs no rewind.
std::uint32_t CFileA::ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count) {
    if (!IsOpen()) InternalError(" (22) ");
    if (count == 0) return 0;
    if (!buffer) InternalError(" (29) ");
    for (;;) {
        std::uint32_t done = 0;
        bool failed = false;
        while (done < count) {
            const ssize_t n = RawReadAt(m_hFile, static_cast<char*>(buffer) + done, count - done,
                                        static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                failed = true;
                break;
            }
            if (n == 0) break;  // end of file
            done += static_cast<std::uint32_t>(n);
        }
        if (!failed) return done;
        m_nLastAnswer = vlm::askFileQuestion(vlm::message::kFileNotReadOrWritten, m_strFilePath);
        if (m_nLastAnswer != 4) vlm::endProgram();
    }
}

void CFileA::Write(const void* buffer, std::uint32_t count) {
    // TryWrite has already moved back to the block's start, so each retry rewrites the whole
    // block.
    while (!TryWrite(buffer, count)) {
        m_nLastAnswer = vlm::askFileQuestion(vlm::message::kFileNotReadOrWritten, m_strFilePath);
        if (m_nLastAnswer != 4) vlm::endProgram();
    }
}

bool CFileA::TryWrite(const void* buffer, std::uint32_t count) {
    if (!IsOpen()) InternalError(" (60) ");
    if (count == 0) return true;
    if (!buffer) InternalError(" (69) ");
    const off_t start = ::lseek(m_hFile, 0, SEEK_CUR);
    std::uint32_t done = 0;
    while (done < count) {
        const ssize_t n = RawWrite(m_hFile, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A retry writes the whole block again from where it began.
            const int why = n == 0 ? ENOSPC : errno;
            ::lseek(m_hFile, start, SEEK_SET);
            // errno is set again because the lseek before it may overwrite it.
            errno = why;
            return false;
        }
        done += static_cast<std::uint32_t>(n);
    }
    return true;
}

std::uint64_t CFileA::Seek(std::int64_t offset, SeekPosition from) {
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    for (;;) {
        const off_t pos = IsOpen() ? RawSeek(m_hFile, static_cast<off_t>(offset), whence) : -1;
        if (pos >= 0) return static_cast<std::uint64_t>(pos);
        m_nLastAnswer = vlm::askFileQuestion(vlm::message::kFilePositionNotSet, m_strFilePath);
        if (m_nLastAnswer != 4) vlm::endProgram();
    }
}

void CFileA::SetLength(std::uint64_t length) {
    if (!IsOpen()) InternalError(" (90) ");
    // ftruncate cuts the file or extends it with zero bytes.
    while (::ftruncate(m_hFile, static_cast<off_t>(length)) != 0) {
        m_nLastAnswer = vlm::askFileQuestion(vlm::message::kFileNotReadOrWritten, m_strFilePath);
        if (m_nLastAnswer != 4) vlm::endProgram();
    }
}

void CFileA::Flush() {
    if (!IsOpen()) InternalError(" (80) ");
    while (RawFlush(m_hFile) != 0) {
        if (errno == EINTR) continue;
        m_nLastAnswer = vlm::askFileQuestion(vlm::message::kFileNotReadOrWritten, m_strFilePath);
        if (m_nLastAnswer != 4) vlm::endProgram();
    }
}

void CFileA::Close() {
    // The handle becomes -1, so a second Close or the destructor closes nothing twice.
    if (m_hFile >= 0) ::close(m_hFile);
    m_hFile = -1;
}

std::uint64_t CFileA::GetLength() const {
    struct stat st {};
    // A closed file and a failed fstat both answer 0, as an empty file does.
    if (!IsOpen() || ::fstat(m_hFile, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t CFileA::GetPosition() const {
    if (!IsOpen()) return 0;
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

ssize_t CFileA::RawRead(int fd, void* buffer, std::size_t count) { return ::read(fd, buffer, count); }
ssize_t CFileA::RawReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
    return ::pread(fd, buffer, count, offset);
}
ssize_t CFileA::RawWrite(int fd, const void* buffer, std::size_t count) { return ::write(fd, buffer, count); }
off_t CFileA::RawSeek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }
int CFileA::RawFlush(int fd) { return ::fsync(fd); }

// Shows the call's code tag as an internal error and ends the program; it never returns.
void CFileA::InternalError(const char* line) {
    vlm::showInternalError(" FILEA ", line);
    vlm::endProgram();
}
