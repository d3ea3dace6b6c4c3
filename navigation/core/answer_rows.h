#pragma once
// The rows of a rulings question's answers: every record of the question in
// the library's answer file, then in the personal collection's, each turned
// into its card key and place text. A record whose book is not one of its
// collection's books, or whose part or positions cannot be, is skipped; the
// first such record of a file is reported.
#include "app/core/book_table.h"
#include "app/core/page_index.h"
#include "navigation/core/place_text.h"
#include "navigation/core/rulings_files.h"

#include <functional>
#include <string>
#include <vector>

class CShare;
namespace vlm { class LibraryData; }

namespace vlm::nav {

struct AnswerRow {
    std::string key;    // the CardKey of the place
    std::string place;  // the place text
};

class AnswerRowBuilder {
public:
    AnswerRowBuilder(LibraryData& data, CShare* share, PlaceWords words);

    // Rows of the question from both files (personal may be null or closed).
    std::vector<AnswerRow> Rows(std::uint16_t question, AnswerLocationFile& library, AnswerLocationFile* personal);
    // One record; false when it was skipped.
    bool AddRow(const AnswerLocationRec& record, bool personal, const std::string& file, std::vector<AnswerRow>& rows);

    // Told of the first bad record of each file.
    std::function<void(const DamagedFile& file, bool personal)> m_damaged;

private:
    LibraryData& m_data;
    CPageA m_pages;
    PlaceWords m_words;
    int m_nLastBook = -1;
    std::string m_strBookLabel;
    std::vector<std::string> m_reported;
};

}  // namespace vlm::nav
