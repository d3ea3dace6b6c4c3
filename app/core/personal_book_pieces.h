#pragma once
// The pieces a personal book's import kept (personal entries 15 and 16): the
// index file holds per book, and once more after the last, a 12-byte record
// (u32 first piece, u64 offset of its verbatim bytes), then the 10-byte
// pieces (u8 source, u32 start, u32 end, u8 line switch); the raw file holds
// the verbatim bytes back to back. The builder and the tests write them; the
// book export reads them back.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vlm {

inline constexpr int kPersonalBookRecordSize = 12, kPersonalPieceSize = 10;

struct PersonalPieceRec {
    std::uint8_t source = 0;  // 0 main text, 1 commentary, 2 footnotes, 3 verbatim bytes
    std::uint32_t start = 0, end = 0;
    std::uint8_t lineSwitch = 0;
    bool operator==(const PersonalPieceRec&) const = default;
};
std::string personalPieceBytes(const PersonalPieceRec& p);

struct PersonalBookSource {
    std::vector<PersonalPieceRec> pieces;
    std::string verbatim;
};
// The index and raw files of a collection from each book's pieces and
// verbatim bytes.
std::pair<std::string, std::string> personalBookFiles(const std::vector<PersonalBookSource>& books);

}  // namespace vlm
