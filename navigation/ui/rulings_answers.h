#pragma once
// What both rulings pages do with answers: the answers list (the card key in
// a hidden column, the place text), its rows for a chosen question, the
// opening of an answer's place, and the rows the export writes.
#include "navigation/core/answer_rows.h"

#include <functional>
#include <string>

class CListCtrlEx;
class CShare;
namespace vlm::controls { class ListPane; }

namespace vlm {
class BookOpening;
}  // namespace vlm

namespace vlm::nav {

// Where an answer opens: OpenBookAt(book, position value, start, part, 1).
using OpenPlace = std::function<void(int book, int positionValue, int start, int part)>;
OpenPlace defaultOpenPlace(BookOpening& opening);

// The two columns of an answers list: the key (width 0) and the place text
// under UI string 243.
void SetupAnswersList(const CShare& share, vlm::controls::ListPane& pane, CListCtrlEx& list, int headerId);
// The hidden export list: number, key, place text, question, empty headings.
void SetupExportList(controls::ListPane& pane, CListCtrlEx& list, int headerId);

// Empties the list and lists the answers of the question text (none when the
// text holds no '-'); row 0 is selected and focused when there are rows.
// Answers the row count.
int FillAnswers(CListCtrlEx& list, AnswerRowBuilder& builder, const std::string& questionText,
                AnswerLocationFile& library, AnswerLocationFile* personal);

// Opens the place of the answers list's row (its card key); false for a row
// without a valid key.
bool OpenAnswerRow(const CListCtrlEx& list, int row, const OpenPlace& open);

// The export list's rows: one per selected answer, all selected.
void FillExportRows(CListCtrlEx& exportList, const CListCtrlEx& answers, const std::string& questionText);

}  // namespace vlm::nav
