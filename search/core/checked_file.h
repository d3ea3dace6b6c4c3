#pragma once
// A read-only data file whose length is taken once at open; every read is
// checked against it, so a count or offset from a damaged file can never make
// a read run past the end.
#include "app/core/filea.h"

#include <cstdint>
#include <string>

namespace vlm::search {

class CheckedFile {
public:
    // Opens through the file class (its retry question on failure); false
    // when the user gave up.
    bool open(const std::string& path);
    bool isOpen() const { return m_file.IsOpen(); }
    void close() { m_file.Close(); }

    std::uint64_t length() const { return m_length; }
    const std::string& path() const { return m_path; }

    // count bytes at offset; throws DamagedFile when they are not all there.
    std::string readAt(std::uint64_t offset, std::uint32_t count, const char* what);
    void readAt(std::uint64_t offset, void* buffer, std::uint32_t count, const char* what);

    [[noreturn]] void damaged(const std::string& what) const;

private:
    CFileA m_file;
    std::string m_path;
    std::uint64_t m_length = 0;
};

}  // namespace vlm::search
