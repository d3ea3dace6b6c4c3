// The readers of a chosen personal collection: the input is cut into the
// collection's files (dictionary header, book offsets, coded texts,
// dictionary, book pieces and raw blocks, appendix index and one data file);
// whatever they hold, the head is read or refused, and every book the
// collection claims is rebuilt or refused without reading outside a file.
#include "import/core/collection_rebuild.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlm::fuzz::InputPieces pieces(data, size);
    const std::string folder = vlm::fuzz::scratchFolder() + "collection/";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(folder + "restore/");
    for (const unsigned n : {1044u, 1004u, 1010u, 1014u, 1015u, 1016u, 1041u, 2000u})
        vlm::fuzz::writeScratch("collection/add_F" + std::to_string(n), pieces.next());
    vlm::fuzz::writeScratch("collection/add_F1012", {});
    vlm::import::CollectionRefusal refusal;
    const auto collection = vlm::import::ReadCollectionHead(folder + "add_F1000", nullptr, refusal);
    if (!collection) return 0;
    vlm::import::CollectionRebuild rebuild;
    if (!rebuild.Open(*collection, refusal)) return 0;
    for (std::uint32_t b = 0; b < collection->books && b < 4; ++b) {
        vlm::import::RebuildOutcome outcome;
        rebuild.RebuildBook(b, {"book" + std::to_string(b) + ".txt", true, 10}, folder + "restore/", {}, {}, outcome);
    }
    return 0;
}
