/*
 * Builds and reads the statement list file as little-endian u32 fields. statementListBytes lays
 * out the count, the record table and the texts, and appends the typed forms behind a mark only
 * when there is one per statement. parseStatementList checks every record against the buffer, and
 * keeps the typed forms only if they fill the rest of it exactly. statementCountsOffset and
 * statementCountsBytes let the search overwrite one record's hits and books in place.
 */
#include "search/core/statement_list_file.h"

#include "platform/le_bytes.h"

#include <algorithm>
#include <stdexcept>

namespace vlm::search {
namespace {

constexpr std::string_view kTypedMark{"VLMTYPED", 8};

std::string endingInBlank(std::string text) {
    if (text.empty() || text.back() != ' ') text += ' ';
    return text;
}

// The typed forms after the texts; none unless all n are there whole and
// nothing follows them.
std::vector<std::string> typedForms(std::string_view b, std::size_t textsEnd, std::size_t n) {
    // A file whose texts end exactly at its end yields an empty substring here, which fails the
    // mark comparison and so gives no typed forms.
    if (n == 0 || b.size() < textsEnd || b.substr(textsEnd, kTypedMark.size()) != kTypedMark) return {};
    LeReader in(b, textsEnd + kTypedMark.size());
    std::vector<std::string> typed;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t length = in.u32();
        // A short length field, or a length past the bytes left, drops every typed form rather
        // than keeping those read so far.
        if (!in.ok() || length > in.remaining()) return {};
        typed.emplace_back(in.bytes(length));
    }
    // Trailing bytes after the last typed form mean the forms are not kept whole, so none are
    // returned.
    if (in.remaining() != 0) return {};
    return typed;
}

}  // namespace

std::string statementListBytes(const std::vector<std::string>& statements, const std::vector<std::string>& typed) {
    std::string table, texts;
    appendU32(table, static_cast<std::uint32_t>(statements.size()));
    // Texts start after the count and the table: with 3 statements the first text sits at 4 + 16 *
    // 3 = 52.
    const std::uint64_t first = 4 + kStatementRecSize * statements.size();
    for (const auto& s : statements) {
        const std::string text = endingInBlank(s);
        const std::uint64_t offset = first + texts.size();
        // Offset plus length must fit the u32 fields, so an oversized list throws instead of
        // writing a wrapped offset.
        if (offset + text.size() > UINT32_MAX) throw std::length_error("the statements do not fit a statement list file");
        appendU32(table, static_cast<std::uint32_t>(offset));
        appendU32(table, static_cast<std::uint32_t>(text.size()));
        // Hits and books start at zero and are filled in later through statementCountsOffset.
        appendU32(table, 0);
        appendU32(table, 0);
        texts += text;
    }
    // Typed forms that are not one per statement are left out, giving a file of table and texts
    // only.
    if (typed.empty() || typed.size() != statements.size()) return table + texts;
    std::string kept(kTypedMark);
    for (const auto& t : typed) {
        const std::string text = endingInBlank(t);
        appendU32(kept, static_cast<std::uint32_t>(text.size()));
        kept += text;
    }
    return table + texts + kept;
}

std::optional<StatementList> parseStatementList(std::string_view b) {
    StatementList list;
    // A buffer of four bytes or fewer is an empty list, not a failure.
    if (b.size() <= 4) return list;
    const std::uint32_t n = LeReader(b).u32();
    // Dividing keeps 16 * n from overflowing: a 40-byte buffer allows at most (40 - 4) / 16 = 2
    // records.
    if (n > (b.size() - 4) / kStatementRecSize) return std::nullopt;
    std::size_t textsEnd = 4 + kStatementRecSize * n;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::size_t at = 4 + kStatementRecSize * i;
        LeReader fields(b, at);
        // Braced initialisers run in order, so the fields are read as they lie.
        const StatementRec r{fields.u32(), fields.u32(), fields.u32(), fields.u32()};
        // The length is compared with the bytes left after the offset, so offset plus length
        // cannot wrap.
        if (r.offset > b.size() || r.length > b.size() - r.offset) return std::nullopt;
        list.records.push_back(r);
        list.texts.emplace_back(b.substr(r.offset, r.length));
        // textsEnd becomes the furthest byte any text reaches, so the typed forms are looked for
        // after the last text whatever order the texts lie in.
        textsEnd = std::max<std::size_t>(textsEnd, std::size_t{r.offset} + r.length);
    }
    list.typed = typedForms(b, textsEnd, n);
    return list;
}

// 12 skips the 4-byte count plus a record's offset and length: record 2's counts start at 12 + 32
// = 44.
std::uint64_t statementCountsOffset(std::uint32_t index) { return 12 + kStatementRecSize * static_cast<std::uint64_t>(index); }

std::string statementCountsBytes(std::uint32_t hits, std::uint32_t books) {
    std::string b;
    appendU32(b, hits);
    appendU32(b, books);
    return b;
}

}  // namespace vlm::search
