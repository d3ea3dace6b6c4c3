/*
 * Sets up the four columns of a card list: the number and key columns at zero width, with the
 * title and path splitting the pane between them.
 */
#include "notes/ui/card_list_columns.h"

#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/list_ctrl_ex.h"

#include <algorithm>

namespace vlm::notes {

void SetupCardListColumns(CListCtrlEx& list, int paneWidth, const CShare& share) {
    constexpr int kCount = 4;
    constexpr int kCaptions[kCount] = {vlm::ui_string::kCardNumber, vlm::ui_string::kKey, vlm::ui_string::kText,
                                       vlm::ui_string::kSubject};
    list.m_nColumnCount = kCount;
    list.m_nFirstColumn = kCardTextColumn;
    // A failed InitColumns leaves the list's columns as they are.
    if (!list.InitColumns()) return;
    // The width floors at 280. A 420 pane gives a title of 420 / 14 * 9 = 270 and a path of 420 -
    // 270 - 4 = 146.
    const int width = std::max(paneWidth, 280);
    const int text = width / 14 * 9;
    const int widths[kCount] = {0, 0, text, width - text - 4};
    for (int c = 0; c < kCount; ++c) {
        Acol& col = list.Column(c);
        col.caption = share.UiString(kCaptions[c]);
        col.width = widths[c];
        // Columns before the title hold data; the title and path hold text.
        col.kind = c < kCardTextColumn ? vlm::controls::kColData5 : vlm::controls::kColText;
    }
}

}  // namespace vlm::notes
