#pragma once
// The book offset tables (data-file entry 4 and the personal collection's
// entry 4) and their join into the one table of the application object.
//
// A file holds three blocks of one 16-byte record per book: block 0 the main
// texts, block 1 the footnotes (part 2), block 2 the commentaries (part 1).
// In the joined table the personal books follow the library books inside each
// block, so the entry of book b (1-based) in block k is at k * N + b - 1.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One book part: where its coded block starts in the coded-text file of its
// collection, and the decoded length of every part up to and including it.
struct _AllBookInf {
    std::uint64_t offset = 0;
    std::uint64_t running = 0;
};

namespace vlm {

inline constexpr std::size_t kBookOffsetRecordSize = 16;

// False when the length is not a whole number of books (three records each).
bool parseBookOffsets(std::string_view bytes, std::vector<_AllBookInf>& records);
std::string bookOffsetBytes(const std::vector<_AllBookInf>& records);

// The part a block holds and back: block 0 part 0, block 1 part 2, block 2 part 1.
inline int blockOfPart(int part) { return part == 0 ? 0 : part == 2 ? 1 : 2; }

struct JoinedBookOffsets {
    std::vector<_AllBookInf> g_aAllBookInf;
    std::vector<std::uint32_t> g_aAllBookInf2;  // coded block lengths without the trailer
    int g_nLibraryRecords = 0, g_nCollectionRecords = 0, g_nAllRecords = 0;
    int g_nLibraryBooks = 0, g_nCollectionBooks = 0, g_nAllBooks = 0;
    std::array<std::uint64_t, 3> g_anPartEnd{};
    std::array<std::uint64_t, 3> g_anPartBase{};

    // Index into the joined tables of (book, part); -1 outside them.
    int RecordIndex(int book, int part) const;
    // Decoded length of (book, part) in characters; 0 outside the tables.
    std::uint64_t PartLength(int book, int part) const;
};

enum class JoinResult { Ok, LibraryDamaged, PersonalDamaged };

// Joins the records of the library (file order) and of the personal
// collection. Offsets must rise inside the coded-text file and leave room for
// each part's trailer, and decoded lengths must not fall; a table that breaks
// either is reported as damaged. textLength is the length of that collection's
// coded-text file.
JoinResult joinBookOffsets(const std::vector<_AllBookInf>& library, std::uint64_t textLength,
                           const std::vector<_AllBookInf>& personal, std::uint64_t userTextLength,
                           JoinedBookOffsets& out);

}  // namespace vlm
