#pragma once
// The reference tools as the tools page reads them: the tools file (kind
// headers, item tables, references by key), the tools-book file (the same
// references by book) and the tools-word file (the words of kind 0 with
// their keys). Every read seeks first and is checked against the file's
// length: a count or offset outside its file reads as nothing.
#include "navigation/core/tool_ref_rec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CFileA;

namespace vlm::nav {

inline constexpr int kMaxItemText = 511;

class ToolsData {
public:
    // The files are opened by the caller and outlive this object; wordWidth
    // is W of the word file's (W + 4)-byte records.
    ToolsData(CFileA& tools, CFileA& books, CFileA& words, int wordWidth);

    // The header value and the kind-name length; false when the tools file
    // is shorter than its header.
    bool ReadHeader();
    std::uint16_t m_nHeaderValue = 0, m_nKindNameLength = 0;

    struct Kind {
        int kind = 0;
        std::uint32_t records = 0;      // R: its references in each file
        std::uint32_t itemTable = 0;    // offset of the item table in the tools file
        std::uint32_t keyRecords = 0;   // offset of the first reference in the tools file
        std::uint64_t bookRecords = 0;  // offset of the first reference in the tools-book file
        std::uint32_t tableItems = 0;   // n of the item table
    };
    // Kind k's header; a kind whose blocks do not lie inside the files has
    // no references and no items.
    Kind ReadKind(int k) const;

    int WordCount() const;
    // The W bytes of word record row, up to the first zero byte.
    std::string WordText(int row) const;
    std::optional<std::int32_t> WordKey(int row) const;
    // The text of item i of the kind's table, at most 511 bytes, a leading
    // '*' shown as a blank.
    std::string ItemText(const Kind& kind, int item) const;

    // Binary searches over the kind's R records (signed comparison): the
    // index of a record with the value, or -1.
    int FindRecordByKey(const Kind& kind, std::int32_t key) const;
    int FindRecordByBook(const Kind& kind, std::int32_t book) const;
    // Every reference of key, in file order; never beyond the kind's records.
    std::vector<ToolRefRec> ReferencesOf(const Kind& kind, std::int32_t key) const;
    // The keys of the kind that occur in book, each run of one key once.
    std::vector<std::int32_t> ItemsOfBook(const Kind& kind, std::int32_t book) const;

private:
    std::optional<std::string> ReadAt(CFileA& file, std::uint64_t offset, std::uint32_t count) const;
    std::optional<ToolRefRec> KeyRecord(const Kind& kind, int i) const;
    std::optional<ToolRefRec> BookRecord(const Kind& kind, int i) const;

    CFileA& m_tools;
    CFileA& m_books;
    CFileA& m_words;
    int m_nWordWidth;
};

}  // namespace vlm::nav
