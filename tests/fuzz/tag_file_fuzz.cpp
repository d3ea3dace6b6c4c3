// The tag file reader over arbitrary bytes, and the merge of what it accepts
// as both collections' files: byte 0 the library's book count, byte 1 the
// personal collection's, the rest the file (read as the library's and, with
// the library's count and width, as the personal one).
#include "frame/core/frame_tags.h"
#include "frame/core/tag_file.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint32_t libraryBooks = data[0], personalBooks = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    vlm::frame::TagFileContents library;
    if (vlm::frame::ReadTagFile(bytes, 3 * libraryBooks, library, "fuzz")) return 0;
    if (library.heads.size() != library.names.size()) std::abort();
    vlm::frame::FrameTags tags;
    vlm::frame::LoadLibraryTags(tags, library);
    std::vector<vlm::frame::TagHead> heads;
    std::vector<vlm::frame::AllTagInFile> occurrences;
    if (personalBooks == 0 ||
        vlm::frame::ReadPersonalTagFile(bytes, tags.m_nTags, tags.m_nTagNameWidth, 3 * personalBooks, heads, occurrences, "fuzz"))
        return 0;
    vlm::frame::MergePersonalTags(tags, heads, occurrences, {libraryBooks, personalBooks, {10, 20, 30}, {5, 6, 7}});
    const auto total = std::accumulate(tags.m_aTagHeads.begin(), tags.m_aTagHeads.end(), std::uint64_t{0},
                                       [](std::uint64_t s, const vlm::frame::TagHead& h) { return s + h.count; });
    if (total != tags.m_aTagOccurrences.size()) std::abort();
    for (const auto& r : tags.m_aTagOccurrences)
        if (r.unit >= 3 * (libraryBooks + personalBooks) || r.tag >= tags.m_nTags) std::abort();
    return 0;
}
