/*
 * Turns a question's answer-location records into display rows. Rows walks the library file's
 * records and then the personal file's. AddRow checks each record, maps its 0-based book within
 * its collection to a book over both collections, and formats its card key and place text. A
 * book's label and pages are cached across consecutive records of that book. m_reported keeps a
 * file from being reported twice.
 */
#include "navigation/core/answer_rows.h"

#include "app/core/library_data.h"
#include "notes/core/card_key.h"

#include <algorithm>

namespace vlm::nav {

AnswerRowBuilder::AnswerRowBuilder(LibraryData& data, CShare* share, PlaceWords words)
    : m_data(data), m_pages(data, share), m_words(std::move(words)) {}

std::vector<AnswerRow> AnswerRowBuilder::Rows(std::uint16_t question, AnswerLocationFile& library,
                                              AnswerLocationFile* personal) {
    std::vector<AnswerRow> rows;
    // Resets the book cache on each call, so the first record reads its book's label and pages
    // afresh.
    m_nLastBook = -1;
    if (library.IsOpen())
        for (const AnswerLocationRec& r : library.RecordsOf(question)) AddRow(r, false, library.Path(), rows);
    // A personal file with no records is skipped even when it is open.
    if (personal && personal->IsOpen() && personal->Count() != 0)
        for (const AnswerLocationRec& r : personal->RecordsOf(question)) AddRow(r, true, personal->Path(), rows);
    return rows;
}

bool AnswerRowBuilder::AddRow(const AnswerLocationRec& r, bool personal, const std::string& file,
                              std::vector<AnswerRow>& rows) {
    const int libraryBooks = m_data.g_nLibraryBooks;
    // Personal records may name the books after the library's: with 100 library books and 110
    // table rows, personal books 0 to 9 are valid.
    const int collectionBooks = personal ? static_cast<int>(m_data.g_aBookTable.size()) - libraryBooks : libraryBooks;
    // refuse always returns false; only the first bad record of each file path reaches m_damaged.
    const auto refuse = [&](const std::string& reason) {
        if (std::find(m_reported.begin(), m_reported.end(), file) != m_reported.end()) return false;
        m_reported.push_back(file);
        if (m_damaged) m_damaged({file, reason}, personal);
        return false;
    };
    if (r.book < 0 || r.book >= collectionBooks)
        return refuse("an answer of question " + std::to_string(r.question) + " names book " + std::to_string(r.book) +
                      " of " + std::to_string(collectionBooks));
    if (r.part > 2 || r.start < 0 || r.end < r.start)
        return refuse("an answer of question " + std::to_string(r.question) + " has no valid part or range");
    // b is 0-based over both collections; the page reader and the card key take b + 1.
    const int b = r.book + (personal ? libraryBooks : 0);
    // The label and pages are read again only when the book changes.
    if (b != m_nLastBook) {
        m_strBookLabel = BookLabel(m_data.g_aBookTable[static_cast<std::size_t>(b)], m_words.volume);
        m_pages.ReadBook(b + 1);
        m_nLastBook = b;
    }
    const PagePlace place = LocatePlace(m_pages, r.part, r.start, r.end);
    const auto key = notes::formatCardKey({b + 1, place.positionValue, r.part, r.start, r.end});
    // A place whose values formatCardKey cannot hold is refused and reported like a bad record.
    if (!key) return refuse("an answer of question " + std::to_string(r.question) + " does not fit a card key");
    rows.push_back({*key, PlaceText(m_strBookLabel, r.part, place.startLabel, place.endLabel, m_words)});
    return true;
}

}  // namespace vlm::nav
