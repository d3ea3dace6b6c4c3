// The search archive index over arbitrary bytes: read, look up, rewrite.
#include "search/core/search_archive.h"
#include "tests/fuzz/fuzz_files.h"

// Runs one archive through reading, a lookup, a new cache path and a write over the input bytes;
// the run passes if it finishes without a fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string index =
        vlm::fuzz::writeScratch("F6003", std::string(reinterpret_cast<const char*>(data), size));
    vlm::search::SearchArchive archive(index, vlm::fuzz::scratchFolder() + "cache/", 12);
    archive.ReadArchive();
    archive.FindArchived("a ", {true, true});
    archive.NewCachePath();
    archive.WriteArchive(true);
    // A fresh object reads the index as WriteArchive left it.
    vlm::search::SearchArchive again(index, vlm::fuzz::scratchFolder() + "cache/", 12);
    again.ReadArchive();
    return 0;
}
