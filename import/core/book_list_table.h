#pragma once
// A book list as the MDB import reads it: the names and types of the first
// 18 fields of table "bookslist" and every record's 18 values as texts in the
// program's code, in the order of the table's index "0asli".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::import {

inline constexpr int kBookListFields = 18;

// Field types as the database gives them (Jet's codes, also DAO's).
enum BookListFieldType : std::uint16_t {
    kFieldBoolean = 1, kFieldInteger = 3, kFieldLong = 4, kFieldText = 10, kFieldMemo = 12,
};

struct BookListTable {
    std::array<std::string, kBookListFields> fieldNames;
    std::array<std::uint16_t, kBookListFields> fieldTypes{};
    // Values trimmed at both ends; NULL is empty, a true Boolean "-1".
    std::vector<std::array<std::string, kBookListFields>> records;
};

enum class BookListOpen {
    Ok,
    CannotOpen,   // not a database the library reads
    NoTable,      // no table "bookslist", or one with fewer than 18 fields
    NoIndex,      // no index "0asli" on it
};

}  // namespace vlm::import
