#pragma once
// The comment file (data-file entry 94): an 8-byte data-version stamp, the
// count N, then the books, parts, part positions and main positions of the N
// comments in blocks of one field each, then each text as a u32 length and
// its bytes. An empty list is a 0-byte file; a file of 11 bytes or less
// reads as empty. CommentKey is the list's sort key "b%06d%07d%01d%07d".
#include "app/core/data_file_entries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::notes {

inline constexpr int kCommentFileEntry = vlm::entry::kComments;

struct Comment {
    std::uint32_t book = 0;
    std::uint8_t part = 0;  // 0 main text, 1 commentary, 2 footnotes
    std::uint32_t partPosition = 0;
    std::uint32_t mainPosition = 0;
    std::string text;  // program code
    bool operator==(const Comment&) const = default;
};

// Nothing when the count or a text length does not fit the bytes (the
// reason in *why): the caller refuses the file and leaves it as it is.
std::optional<std::vector<Comment>> parseCommentFile(std::string_view bytes, std::string* why = nullptr);
// Empty for no comments; stamp is cut or padded with blanks to 8 bytes.
std::string serializeCommentFile(const std::vector<Comment>& comments, std::string_view stamp);

std::string CommentKey(const Comment& c);

}  // namespace vlm::notes
