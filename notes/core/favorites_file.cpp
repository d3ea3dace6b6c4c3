/*
 * Reads and writes the favourites list as a u32 count, the books and positions in two column
 * blocks, and then each title after its u32 length. Both functions walk the columns in the same
 * order.
 */
#include "notes/core/favorites_file.h"

#include "platform/le_bytes.h"

namespace vlm::notes {

std::optional<std::vector<Favorite>> parseFavoritesFile(std::string_view bytes, std::string* why) {
    std::vector<Favorite> out;
    // Four bytes are the least that can hold the count, so anything shorter is an empty list.
    if (bytes.size() <= 3) return out;
    // Each favourite needs at least 12 bytes, so a 28-byte file allows at most (28 - 4) / 12 = 2
    // before resize allocates anything.
    const std::uint32_t n = LeReader(bytes).u32();
    // Per favourite: book, position and the title's length.
    if (n > (bytes.size() - 4) / 12) {
        if (why) *why = "the favourite count " + std::to_string(n) + " does not fit the file";
        return std::nullopt;
    }
    out.resize(n);
    LeReader r(bytes, 4);
    for (Favorite& f : out) f.book = r.u32();
    for (Favorite& f : out) f.position = r.u32();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t length = r.u32();
        if (!r.ok() || length > r.remaining()) {
            if (why) *why = "the title of favourite " + std::to_string(i + 1) + " does not fit the file";
            return std::nullopt;
        }
        out[i].title = std::string(r.bytes(length));
    }
    return out;
}

std::string serializeFavoritesFile(const std::vector<Favorite>& favorites) {
    std::string b;
    if (favorites.empty()) return b;
    appendU32(b, static_cast<std::uint32_t>(favorites.size()));
    for (const Favorite& f : favorites) appendU32(b, f.book);
    for (const Favorite& f : favorites) appendU32(b, f.position);
    for (const Favorite& f : favorites) {
        appendU32(b, static_cast<std::uint32_t>(f.title.size()));
        b += f.title;
    }
    return b;
}

}  // namespace vlm::notes
