#pragma once
// One book the user prepares for the personal collection: 25 catalogue columns
// and the row's origin, the order the books table and an MDB book list give
// them in, which must be filled and how long each may be.
#include <array>
#include <cstddef>
#include <string>

namespace vlm::import {

// Storage columns: a row's index, also the book list's column.
enum BookColumn : int {
    GroupNo = 0,
    ZabanNo,
    MakhtutNo,
    RealPageNo,
    FileMolhaq,
    MasirFileMolhaq,
    Molaf,
    NameFile,
    RealPage,
    Zaban,
    SourceFile,
    Molahezat,
    Shabek,
    Nasher,
    Chap,
    SaleChap,
    NobateChap,
    Tahqiq,
    Makhtut,
    Group,
    SaleVafat,
    Joz,
    NameMoalef,
    NameKetab,
    ShomareKetab,
};

inline constexpr int kBookColumns = 25;
// The string after the columns: the installed book (counted from 0) whose
// restored text the row was made from, empty for a new book. It is no
// catalogue column, so the books table never shows or writes it, but it
// goes wherever the book list moves, sorts or edits the row.
inline constexpr std::size_t kRowOriginString = kBookColumns;
// The string after it: the path of the file an installed book was made from,
// kept while the row points at its restored copy (import/core/kept_books.h).
inline constexpr std::size_t kRowMadeFromString = kRowOriginString + 1;
inline constexpr int kNoLimit = -1;

// Field position (books table, MDB list) to storage column.
inline constexpr std::array<int, kBookColumns> kPositionColumn = {
    ShomareKetab, NameKetab, NameMoalef, Joz,       SaleVafat, GroupNo, MakhtutNo, Tahqiq, NobateChap,
    SaleChap,     Chap,      Nasher,     Shabek,    Molahezat, Molaf,   ZabanNo,   RealPageNo,
    SourceFile,   NameFile,  MasirFileMolhaq, FileMolhaq, Group, Zaban, RealPage,  Makhtut};

inline constexpr std::array<unsigned char, kBookColumns> kColumnRequired = {1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0,
                                                                            0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 1};

// Longest text per storage column, in characters.
inline constexpr std::array<int, kBookColumns> kColumnMaxLength = {
    kNoLimit, kNoLimit, kNoLimit, kNoLimit, 255, kNoLimit, 255, kNoLimit, kNoLimit, kNoLimit, 255, kNoLimit, 255,
    255,      255,      255,      255,      255, kNoLimit, kNoLimit, 255, 255, 255, 255, kNoLimit};

}  // namespace vlm::import

// Strings 0-24 are the storage columns; strings 25 (kRowOriginString) and 26
// (kRowMadeFromString) follow a row of an installed book.
using BookTableKarbar = std::array<std::string, vlm::import::kRowMadeFromString + 1>;

// Orders rows by the number in their ShomareKetab text: -1, 0 or 1.
int CompareBookRows(const BookTableKarbar& a, const BookTableKarbar& b);
