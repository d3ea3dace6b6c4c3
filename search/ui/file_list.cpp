/*
 * Builds the record and column choice for a caller's list and writes the result back. The
 * constructor lays out two explanation texts, the all/selected radios and a three-column list of
 * the caller's columns. OnInitDialog fills them from the kept record choice and the caller's
 * column descriptions. On OK the ticks go into each caller column's exportFlag and the record
 * choice goes into the kept value, which RunRecordFilter then reports as allRows; Cancel leaves
 * both untouched.
 */
#include "search/ui/file_list.h"

#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/custom_buttons.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/simpview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// Makes a read-only text block two UI text lines high plus 12 pixels; the controlId property
// carries the template id of the text.
CSimpview* explanation(QWidget* parent, int controlId) {
    auto* text = new CSimpview(parent);
    text->setProperty("controlId", controlId);
    text->setFixedHeight(vlm::controls::textStyleLineHeight(22) * 2 + 12);
    return text;
}

}  // namespace

CFileList::CFileList(CListCtrlEx* callerList, std::int32_t& listRecords, QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_pList(callerList), m_listRecords(listRecords) {
    m_nCaptionNumber = 13;
    auto* layout = new QVBoxLayout(this);
    m_pRecordsText = explanation(this, 1820);
    layout->addWidget(m_pRecordsText);
    auto* radios = new QHBoxLayout;
    m_pAll = new CCustomRadio(this, 1852);
    m_pSelected = new CCustomRadio(this, 1853);
    radios->addWidget(m_pAll);
    radios->addWidget(m_pSelected);
    layout->addLayout(radios);
    m_pColumnsText = explanation(this, 1822);
    layout->addWidget(m_pColumnsText);
    m_pColumns = new CListCtrlEx;
    auto* pane = vlm::controls::ListPane::holding(this, m_pColumns, this, nullptr);
    pane->setMinimumSize(320, 180);
    layout->addWidget(pane, 1);
    const DialogButtons buttons = AddDialogButtons(layout);
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;
    m_pHelp = buttons.help;
    connect(m_pAll, &QRadioButton::clicked, this, &CFileList::OnAllRecords);
    connect(m_pSelected, &QRadioButton::clicked, this, &CFileList::OnSelectedRecords);
    resize(420, 420);
}

CCustomRadio* CFileList::radio(int id) const { return id == 1852 ? m_pAll : m_pSelected; }

void CFileList::OnInitDialog() {
    CDialogNw::OnInitDialog();
    // A working copy of the kept choice that is written back only in OnOK, so Cancel keeps the
    // earlier value; a kept value other than 0 or 1 leaves both radios unchecked below.
    m_nRecords = m_listRecords;
    m_pAll->SetText(vlm::controls::uiString(vlm::ui_string::kAllRecords));
    m_pSelected->SetText(vlm::controls::uiString(vlm::ui_string::kSelectedRecords));

    // Layout is activated first so the texts are wrapped to their final width and the pane width
    // read further down is the real one.
    layout()->activate();
    for (auto [text, n] : {std::pair{m_pRecordsText, 446}, std::pair{m_pColumnsText, 409}}) {
        text->ApplyUiLanguage();
        text->m_strText = vlm::controls::uiString(n);
        text->UpdateText();
    }
    m_pAll->setChecked(m_nRecords == 0);
    m_pSelected->setChecked(m_nRecords == 1);

    auto* pane = static_cast<vlm::controls::ListPane*>(m_pColumns->parentWidget());
    // Widths derive from the pane width, at least 140: with a 420-pixel pane the unit is 60,
    // giving a 0-wide hidden index column, a 356-wide caption column and a 60-wide tick column.
    const int w = std::max(pane->width(), 140);
    m_pColumns->m_nColumnCount = 3;
    m_pColumns->m_nFirstColumn = 1;
    if (m_pColumns->InitColumns()) {
        const int unit = w / 7;
        const int widths[3] = {0, w - unit - 4, unit};
        const int captions[3] = {vlm::ui_string::kNumber, vlm::ui_string::kColumn, vlm::ui_string::kChosen};
        for (int c = 0; c < 3; ++c) {
            m_pColumns->Column(c).width = widths[c];
            m_pColumns->Column(c).caption = vlm::controls::uiString(captions[c]);
        }
        m_pColumns->Column(kIndexColumn).kind = vlm::controls::kColHidden;
        m_pColumns->Column(kTickColumn).kind = vlm::controls::kColCheck;
        pane->setupHeader(1016);
        m_pColumns->Header()->m_bSortEnable = 0;
    }
    // Every text column starts ticked, whatever was chosen before.
    if (m_pList) {
        const auto& columns = m_pList->Columns();
        // Columns are walked from last to first, leaving out data4 and hidden ones. Each row's
        // hidden first cell holds the caller's column number, which OnOK uses to find the column
        // again, so row order does not matter there.
        for (int c = static_cast<int>(columns.size()) - 1; c >= 0; --c) {
            const int kind = columns[static_cast<std::size_t>(c)].kind;
            if (kind == vlm::controls::kColData4 || kind == vlm::controls::kColHidden) continue;
            const int r = m_pColumns->InsertItem(-1, std::to_string(c));
            m_pColumns->SetItemText(r, kTextColumn, columns[static_cast<std::size_t>(c)].caption);
            m_pColumns->SetItemText(r, kTickColumn, "1");
        }
    }
    if (m_pColumns->GetItemCount() > 0) {
        m_pColumns->Rows().SetFocus(0);
        m_pColumns->EnsureVisible(0);
    }
    BuildMnemonics();
}

void CFileList::OnAllRecords() {
    m_pAll->setChecked(true);
    m_pSelected->setChecked(false);
    m_nRecords = 0;
}

void CFileList::OnSelectedRecords() {
    m_pSelected->setChecked(true);
    m_pAll->setChecked(false);
    m_nRecords = 1;
}

void CFileList::OnOK() {
    if (m_pList) {
        auto& columns = m_pList->Columns();
        for (int r = 0; r < m_pColumns->GetItemCount(); ++r) {
            // The hidden cell names the caller's column; a number outside the caller's column
            // range is skipped rather than written.
            const int c = std::atoi(m_pColumns->GetItemText(r, kIndexColumn).c_str());
            if (c < 0 || c >= static_cast<int>(columns.size())) continue;
            const std::string& tick = m_pColumns->GetItemText(r, kTickColumn);
            // An empty tick cell counts as '0'; the first character maps '1' to flag 1, '2' to
            // flag 2 and anything else to 0.
            const char first = tick.empty() ? '0' : tick[0];
            columns[static_cast<std::size_t>(c)].exportFlag = first == '1' ? 1 : first == '2' ? 2 : 0;
        }
    }
    // Only here does the choice reach the kept value, so it is there for the next use.
    m_listRecords = m_nRecords;
}

void CFileList::accept() {
    // OnOK cannot refuse, so OK always closes the dialog.
    OnOK();
    CDialogNw::accept();
}

namespace vlm::search {

bool RunRecordFilter(CListCtrlEx* list, std::int32_t& listRecords, bool& allRows) {
    // The dialog is parented to the list's window when there is a list; with a null list only the
    // record choice is offered and the column list stays empty.
    CFileList dialog(list, listRecords, list ? list->window() : nullptr);
    if (dialog.exec() != QDialog::Accepted) return false;
    // allRows is true only for choice 0; any other value, including one never set, reports
    // selected records.
    allRows = dialog.m_nRecords == 0;
    return true;
}

}  // namespace vlm::search
