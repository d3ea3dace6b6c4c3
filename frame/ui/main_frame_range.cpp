// The frame's search range from the Range sheet's choices.
#include "frame/ui/main_frame.h"
#include "app/core/library_data.h"
#include "app/core/program_settings.h"
#include "app/core/unit_ends.h"

// The range is built against the units of the library loaded now, and the books list's sort column
// is kept in the program settings beside it.
void CMainFrame::SetSearchRange(const vlm::search::RangeSelection& selection, std::uint32_t booksSortColumn) {
    SetSearchRangeState(vlm::search::BuildSearchRange(selection, SearchRangeUnits()));
    m_program.m_settings.rangeBooksColumn = static_cast<std::int32_t>(booksSortColumn);
}

vlm::search::RangeUnits CMainFrame::SearchRangeUnits() const {
    vlm::search::RangeUnits units;
    const int books = m_library.g_nAllBooks;
    units.books = static_cast<std::uint32_t>(books);
    units.unitEnds = vlm::unitEnds(m_library);
    // Books count from 1, so book b fills entry b-1 of each flag vector; a book with no info
    // counts as having neither footnotes nor commentary.
    for (int b = 1; b <= books; ++b) {
        const _BooksInf* info = m_library.BooksInfOf(b);
        units.hasFootnotes.push_back(info && info->footnoteCount != 0 ? 1 : 0);
        units.hasCommentary.push_back(info && info->commentaryCount != 0 ? 1 : 0);
    }
    return units;
}
