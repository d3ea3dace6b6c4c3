/*
 * Shared steps of the rulings pages' answer lists. They set up the two-column answers list and the
 * four-column export list, fill the answers for a question, open a row's place, and copy the
 * selected answers into export rows. The card key sits in hidden column 0 and the place text in
 * column 1. FillAnswers, OpenAnswerRow and FillExportRows all depend on that layout: OpenAnswerRow
 * parses column 0, and FillExportRows copies both columns.
 */
#include "navigation/ui/rulings_answers.h"

#include "app/core/book_opening.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "notes/core/card_key.h"
#include "text/ui/middle_shortening.h"

#include <algorithm>

namespace vlm::nav {

OpenPlace defaultOpenPlace(BookOpening& opening) {
    // The opening object is captured by reference and must outlive the returned function; the last
    // argument to OpenBookAt is always 1.
    return [&opening](int book, int positionValue, int start, int part) {
        opening.OpenBookAt(book, positionValue, start, part, 1);
    };
}

void SetupAnswersList(const CShare& share, vlm::controls::ListPane& pane, CListCtrlEx& list, int headerId) {
    list.m_nColumnCount = 2;
    list.m_nFirstColumn = 1;
    list.InitColumns();
    Acol& key = list.Column(0);
    // Width 0 keeps the key column out of sight while it still holds the key that OpenAnswerRow
    // parses.
    key.width = 0;
    key.kind = controls::kColData5;
    Acol& place = list.Column(1);
    place.caption = share.UiString(vlm::ui_string::kAnswers);
    // The pane width, raised to at least 100, less 4: a 60-wide pane gives 96 and a 300-wide pane
    // gives 296.
    place.width = std::max(pane.width(), 100) - 4;
    list.m_nOpenCommand = vlm::controls::kCmdOwnerOpen;
    // Answers in one book differ only in their page labels at the end.
    list.setProperty(vlm::text::kShortenInMiddleProperty, true);
    pane.setupHeader(headerId);
    for (int k : {2, 6, 7, 8}) list.m_aMenuFlags[static_cast<std::size_t>(k)] = 1;
}

void SetupExportList(controls::ListPane& pane, CListCtrlEx& list, int headerId) {
    list.m_nColumnCount = 4;
    list.InitColumns();
    for (int c = 0; c < 4; ++c) list.Column(c).width = 50;
    pane.setupHeader(headerId);
}

int FillAnswers(CListCtrlEx& list, AnswerRowBuilder& builder, const std::string& questionText,
                AnswerLocationFile& library, AnswerLocationFile* personal) {
    // The list is hidden while it is emptied and refilled, and shown again before its columns are
    // fitted.
    list.hide();
    list.DeleteAllItems();
    const auto number = questionNumberOfText(questionText);
    // A question text without a number leaves the list empty, so the function answers 0.
    if (number) {
        for (const AnswerRow& row : builder.Rows(*number, library, personal)) {
            const int r = list.InsertItem(-1, row.key);
            list.SetItemText(r, 1, row.place);
        }
    }
    // Only a non-empty list gets row 0 selected and focused.
    if (list.GetItemCount() > 0) {
        list.Rows().SelectOnly(0);
        list.Rows().SetFocus(0);
    }
    list.show();
    if (list.GetItemCount() > 0) list.FitColumns(1);
    list.viewport()->update();
    return list.GetItemCount();
}

bool OpenAnswerRow(const CListCtrlEx& list, int row, const OpenPlace& open) {
    // Out-of-range rows and keys that do not parse answer false without calling open. A valid key
    // answers true even when open is empty.
    if (row < 0 || row >= list.GetItemCount()) return false;
    const auto key = notes::parseCardKey(list.GetItemText(row, 0));
    if (!key) return false;
    if (open) open(key->book, key->positionValue, key->start, key->part);
    return true;
}

void FillExportRows(CListCtrlEx& exportList, const CListCtrlEx& answers, const std::string& questionText) {
    exportList.DeleteAllItems();
    int n = 0;
    // One export row per selected answer, numbered from 1 in the order SelectedRows gives: two
    // selected answers in rows 4 and 7 become export rows "1" and "2", each carrying the key, the
    // place and the question text.
    for (const int r : answers.Rows().SelectedRows()) {
        const int e = exportList.InsertItem(-1, std::to_string(++n));
        exportList.SetItemText(e, 1, answers.GetItemText(r, 0));
        exportList.SetItemText(e, 2, answers.GetItemText(r, 1));
        exportList.SetItemText(e, 3, questionText);
    }
    // Every export row ends up selected.
    for (int r = 0; r < exportList.GetItemCount(); ++r) exportList.Rows().SetSelected(r, true);
}

}  // namespace vlm::nav
