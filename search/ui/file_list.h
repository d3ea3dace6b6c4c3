#pragma once
// "Filter": asked before a report or tree list is written to a file or
// printed: all records or only the selected ones, and which of the list's
// text columns are written. The column choice goes back into the caller's
// column descriptions; the record choice is kept for the next use.
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"

#include <cstdint>

class CCustomRadio;
class CImageButtonWithStyle;
class CListCtrlEx;
class CSimpview;

class CFileList : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1163;
    enum { kIndexColumn = 0, kTextColumn = 1, kTickColumn = 2 };

    // listRecords: g_nListRecords, the record choice kept between uses.
    CFileList(CListCtrlEx* callerList, std::int32_t& listRecords, QWidget* parent = nullptr);

    void OnInitDialog() override;
    void OnOK();
    void OnAllRecords();
    void OnSelectedRecords();
    void accept() override;

    CListCtrlEx* m_pList;  // the caller's list
    int m_nRecords = -1;   // 0 all records, 1 selected records
    CListCtrlEx* columnList() const { return m_pColumns; }
    CCustomRadio* radio(int id) const;

private:
    std::int32_t& m_listRecords;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pHelp;
    CImageButtonWithStyle* m_pCancel;
    CCustomRadio* m_pAll;
    CCustomRadio* m_pSelected;
    CListCtrlEx* m_pColumns;
    CSimpview* m_pRecordsText;
    CSimpview* m_pColumnsText;
};

namespace vlm::search {

// Runs the filter for a list; false on Cancel. On OK the list's export
// flags are set and allRows tells whether every record is written.
bool RunRecordFilter(CListCtrlEx* list, std::int32_t& listRecords, bool& allRows);

}  // namespace vlm::search
