#pragma once
// The favourites file (data-file entry 93): the count N, the N books, the N
// main-text positions, then each title as a u32 length and its bytes; no
// stamp. An empty list is a 0-byte file; a file of 3 bytes or less reads as
// empty.
#include "app/core/data_file_entries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::notes {

inline constexpr int kFavoritesFileEntry = vlm::entry::kFavorites;

struct Favorite {
    std::uint32_t book = 0;
    std::uint32_t position = 0;
    std::string title;  // program code
    bool operator==(const Favorite&) const = default;
};

// Nothing when the count or a title length does not fit the bytes.
std::optional<std::vector<Favorite>> parseFavoritesFile(std::string_view bytes, std::string* why = nullptr);
std::string serializeFavoritesFile(const std::vector<Favorite>& favorites);

}  // namespace vlm::notes
