#pragma once
// The statement list file: a u32 count, one 16-byte record per statement
// (text offset, text length, hits, books with hits), then the texts one after
// the other. The dialog writes it; the search fills the two counts.
// What the user typed for each statement follows the texts: a mark, then each
// typed form as a u32 length and its bytes. Readers of the table and texts
// never reach it, so a list without it, or one of an older build, reads alike.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::search {

inline constexpr std::size_t kStatementRecSize = 16;

struct StatementRec {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t hits = 0;
    std::uint32_t books = 0;
};

struct StatementList {
    std::vector<StatementRec> records;
    std::vector<std::string> texts;
    // What was typed for each text; empty when the file does not keep it whole.
    std::vector<std::string> typed;
    // Each statement as the user sees it: as typed where the file keeps that.
    const std::vector<std::string>& shown() const { return typed.empty() ? texts : typed; }
};

// Each text ends with one blank: a blank is appended to a text without one.
// typed, as many as the statements (or none), is kept after the texts, each
// with one blank at its end too.
std::string statementListBytes(const std::vector<std::string>& statements, const std::vector<std::string>& typed = {});

// nullopt when the count or a record's text reaches past the end of the file.
// A file of 4 bytes or less holds no statement.
std::optional<StatementList> parseStatementList(std::string_view bytes);

// The bytes that record i's two counts take at offset 12 + 16 i.
std::uint64_t statementCountsOffset(std::uint32_t index);
std::string statementCountsBytes(std::uint32_t hits, std::uint32_t books);

}  // namespace vlm::search
