#pragma once
// The columns of a list of cards, as the Subject sheet's selected cards and
// the Range sheet's cards show them: the number and key kept as data, the
// card's title and its subject path sharing the pane's width.
class CListCtrlEx;
class CShare;

namespace vlm::notes {

enum CardListColumn { kCardNumberColumn = 0, kCardKeyColumn = 1, kCardTextColumn = 2, kCardPathColumn = 3 };

// The columns made once (a list that has them keeps them), sized to the
// laid-out pane's width.
void SetupCardListColumns(CListCtrlEx& list, int paneWidth, const CShare& share);

}  // namespace vlm::notes
