#pragma once
// An existing ZIP archive opened for reading: its entries listed and one
// entry read whole into memory, bounded by the caller, with its check sum
// verified. A damaged or hostile archive is refused with a reason, never
// read past its bounds.
#include "platform/zip/zip_entry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace vlm {

class ZipReader {
public:
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    int Count() const { return m_count; }
    // False when index is out of range or the entry cannot be described.
    bool GetZipItem(int index, ZipEntryInfo& entry);
    // The first entry whose name equals name without regard to ASCII case; -1 when none.
    int FindItem(std::string_view name);

    // Reads entry index whole into out. False, with out emptied and the
    // reason in Error(), when its size exceeds maxBytes, it is encrypted or
    // compressed in a way not supported, its data are damaged or shorter or
    // longer than its directory says, or its check sum does not match.
    bool UnzipItem(int index, std::vector<char>& out, std::uint64_t maxBytes);

    void CloseZipU();

    const std::string& Error() const { return m_error; }
    const std::string& Path() const { return m_path; }

    // More entries than any archive of the program holds: refused at opening.
    static constexpr int kMaxEntries = 1 << 20;

private:
    friend std::unique_ptr<ZipReader> OpenZip(const std::string& path, std::string* error);
    ZipReader(zip* archive, std::string path, int count) : m_archive(archive), m_path(std::move(path)), m_count(count) {}
    bool fail(std::string reason);

    zip* m_archive = nullptr;
    std::string m_path;
    int m_count = 0;
    std::string m_error;
};

// Nothing, with the reason in *error, when the file is missing, unreadable,
// not a ZIP archive, inconsistent, or lists more than kMaxEntries entries.
std::unique_ptr<ZipReader> OpenZip(const std::string& path, std::string* error = nullptr);

}  // namespace vlm
