/*
 * Writes the input as a zip archive on disk, opens it, reads the entry info of each of the first
 * 64 entries and unpacks them, then looks up one name.
 */
#include "platform/zip/zip_reader.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path =
        vlm::fuzz::writeScratch("archive.zip", std::string(reinterpret_cast<const char*>(data), size));
    auto reader = vlm::OpenZip(path);
    if (!reader)
        return 0;
    vlm::ZipEntryInfo entry;
    std::vector<char> bytes;
    for (int i = 0; i < reader->Count() && i < 64; ++i) {
        reader->GetZipItem(i, entry);
        reader->UnzipItem(i, bytes, 1 << 20);
    }
    reader->FindItem("F5006");
    return 0;
}
