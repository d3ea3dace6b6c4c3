#pragma once
// A new ZIP archive: entries are added from memory (or from a file, read at
// once so the caller may delete it) and the archive is written whole when it
// is closed. An archive that is never closed leaves no file behind.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct zip;

namespace vlm {

class ZipWriter {
public:
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // False, with the reason in Error(), when the name is unsafe or already
    // taken, or the bytes cannot be taken over.
    bool ZipAdd(const std::string& entryName, std::string_view bytes);
    // Reads sourcePath now; false when it cannot be read or exceeds maxBytes.
    bool ZipAddFile(const std::string& entryName, const std::string& sourcePath,
                    std::uint64_t maxBytes = kMaxSourceBytes);

    // Writes the archive (through a temporary file, renamed at the end).
    // False when it could not be written or has no entry; then the path is
    // left as it was.
    bool CloseZipZ();

    const std::string& Error() const { return m_error; }
    const std::string& Path() const { return m_path; }

    static constexpr std::uint64_t kMaxSourceBytes = 1ull << 31;

private:
    friend std::unique_ptr<ZipWriter> CreateZip(const std::string& path, std::string* error);
    ZipWriter(zip* archive, std::string path) : m_archive(archive), m_path(std::move(path)) {}
    bool fail(std::string reason);

    zip* m_archive = nullptr;
    std::string m_path;
    std::string m_error;
};

// Nothing, with the reason in *error, when the folder of path does not exist
// or cannot be written, or path names a folder. An existing file at path is
// replaced only when the archive is closed.
std::unique_ptr<ZipWriter> CreateZip(const std::string& path, std::string* error = nullptr);

}  // namespace vlm
