/*
 * Reads and writes the comment list as one byte string: an 8-byte stamp, a u32 count, then the
 * fields in column blocks (all books, then all parts, then both position columns), and finally
 * each text after its u32 length. parseCommentFile and serializeCommentFile walk the columns in
 * the same order, so a change to one must be made in the other too. CommentKey builds the string
 * that orders comments by book, main position, part and part position.
 */
#include "notes/core/comment_file.h"

#include "platform/le_bytes.h"

#include <cstdio>

namespace vlm::notes {

namespace {

constexpr std::size_t kStampSize = 8;
// Per comment: book, part, two positions and the text's length.
constexpr std::size_t kFixedPerComment = 4 + 1 + 4 + 4 + 4;

}  // namespace

std::optional<std::vector<Comment>> parseCommentFile(std::string_view bytes, std::string* why) {
    std::vector<Comment> out;
    // Twelve bytes are the least that can hold the stamp and the count, so a shorter file yields
    // an empty list rather than a refusal.
    if (bytes.size() <= 11) return out;
    const std::uint32_t n = LeReader(bytes, kStampSize).u32();
    const std::size_t body = bytes.size() - kStampSize - 4;
    // Each comment needs at least 17 fixed bytes, so the count is checked before resize. For
    // example, a 46-byte file leaves 34 body bytes, which allows at most 2 comments, so a count
    // that does not fit cannot allocate a huge list.
    if (n > body / kFixedPerComment) {
        if (why) *why = "the comment count " + std::to_string(n) + " does not fit the file";
        return std::nullopt;
    }
    out.resize(n);
    LeReader r(bytes, kStampSize + 4);
    for (Comment& c : out) c.book = r.u32();
    for (Comment& c : out) c.part = r.u8();
    for (Comment& c : out) c.partPosition = r.u32();
    for (Comment& c : out) c.mainPosition = r.u32();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t length = r.u32();
        // ok() turns false once the fixed columns have run past the end, and a text length beyond
        // the remaining bytes refuses the whole file.
        if (!r.ok() || length > r.remaining()) {
            if (why) *why = "the text of comment " + std::to_string(i + 1) + " does not fit the file";
            return std::nullopt;
        }
        out[i].text = std::string(r.bytes(length));
    }
    return out;
}

std::string serializeCommentFile(const std::vector<Comment>& comments, std::string_view stamp) {
    std::string b;
    if (comments.empty()) return b;
    std::string s(stamp.substr(0, kStampSize));
    s.resize(kStampSize, ' ');
    b += s;
    appendU32(b, static_cast<std::uint32_t>(comments.size()));
    for (const Comment& c : comments) appendU32(b, c.book);
    for (const Comment& c : comments) appendU8(b, c.part);
    for (const Comment& c : comments) appendU32(b, c.partPosition);
    for (const Comment& c : comments) appendU32(b, c.mainPosition);
    for (const Comment& c : comments) {
        appendU32(b, static_cast<std::uint32_t>(c.text.size()));
        b += c.text;
    }
    return b;
}

std::string CommentKey(const Comment& c) {
    char key[64];
    // The fields are zero-padded so keys compare as text in numeric order while each number fits
    // its width. For example, book 12, main position 345, part 1 and part position 67 give
    // b000012000034510000067.
    std::snprintf(key, sizeof key, "b%06u%07u%01u%07u", c.book, c.mainPosition, static_cast<unsigned>(c.part),
                  c.partPosition);
    return key;
}

}  // namespace vlm::notes
