// The dictionary header reader: any bytes are parsed or refused, and what is
// parsed writes back to bytes that parse to the same header.
#include "app/core/dictionary_header.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto h = vlm::parseDictionaryHeader(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!h) return 0;
    const auto again = vlm::parseDictionaryHeader(vlm::dictionaryHeaderBytes(*h));
    if (!again || again->occurrenceFileStarts != h->occurrenceFileStarts ||
        again->attachmentHighest != h->attachmentHighest || again->codeLimits != h->codeLimits)
        std::abort();
    return 0;
}
