#include "search/core/library_header_values.h"

#include "app/core/library_data.h"

namespace vlm::search {

CollectionHeaderValues libraryHeaderValues(const LibraryData& data) {
    const auto& h = data.m_library.header;
    return {h.wordLength, h.occurrenceFileStarts, data.g_anPartEnd};
}

CollectionHeaderValues personalHeaderValues(const LibraryData& data) {
    const auto& h = data.m_personal.header;
    // Personal records follow the library's block 2 at A2 in the joined table,
    // so the last one less A2 is the collection's own total.
    std::uint64_t total = 0;
    if (data.g_nCollectionBooks > 0 && !data.g_aAllBookInf.empty())
        total = data.g_aAllBookInf.back().running - data.g_anPartEnd[2];
    return {h.wordLength, h.occurrenceFileStarts, {data.g_anPartBase[1], data.g_anPartBase[2], total}};
}

}  // namespace vlm::search
