/*
 * Reads a file whole into a string without ever holding more than maxBytes. A reported size
 * refuses a too-large file before any read, and the chunked loop enforces the limit again for
 * files whose size is unknown or changes. readWholeFile turns every result but Read into nothing.
 */
#include "platform/bounded_read.h"

#include "platform/file_system.h"

#include <filesystem>
#include <fstream>

namespace vlm {

BoundedRead readFileBounded(const std::string& path, std::uint64_t maxBytes, std::string& out) {
    out.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return BoundedRead::Failed;
    std::ifstream in(path, std::ios::binary);
    // The open failed; an existing regular file counts as unreadable (Failed), anything else as
    // Missing.
    if (!in) return fileExists(path) ? BoundedRead::Failed : BoundedRead::Missing;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec) {
        if (size > maxBytes) return BoundedRead::TooLarge;
        out.reserve(static_cast<std::size_t>(size));
    }
    // Read to the end rather than trusting the size: a file that grows
    // meanwhile is still bounded, one that says 0 (/proc) is still read.
    char chunk[1 << 16];
    // The last short read fails but still sets gcount, so the tail is appended too.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (out.size() + got > maxBytes) {
            out.clear();
            return BoundedRead::TooLarge;
        }
        out.append(chunk, got);
    }
    if (in.bad()) {
        out.clear();
        return BoundedRead::Failed;
    }
    return BoundedRead::Read;
}

std::optional<std::string> readWholeFile(const std::string& path, std::uint64_t maxBytes) {
    std::string bytes;
    if (readFileBounded(path, maxBytes, bytes) != BoundedRead::Read) return std::nullopt;
    return bytes;
}

}  // namespace vlm
