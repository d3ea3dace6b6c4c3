#include "search/ui/saved_ranges_dialog.h"

#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_pane.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kCmdLoad = 1, kCmdDeleteChosen = 1935;
constexpr int kAnswerYes = 6;

}  // namespace

CSaveRang::CSaveRang(Cvlm1App& app, vlm::search::SavedRangeStore& store, vlm::search::SavedRangeIndex& index,
                     QWidget* parent)
    : CDialogNw(kTemplateId, parent, false), m_app(app), m_store(store), m_index(index) {
    setObjectName("CSaveRang");
    m_nCaptionNumber = 42;
    auto* layout = new QVBoxLayout(this);
    m_pList = new CListCtrlEx;
    m_pList->m_nOpenCommand = kCmdLoad;
    auto* pane = ListPane::holding(this, m_pList, this, nullptr);
    pane->setMinimumSize(360, 220);
    layout->addWidget(pane, 1);
    auto* buttons = new QHBoxLayout;
    m_pLoad = new CImageButtonWithStyle(this, kCmdLoad);
    m_pDelete = new CImageButtonWithStyle(this, kCmdDeleteChosen);
    m_pCancel = new CImageButtonWithStyle(this, 2);
    for (auto* b : {m_pLoad, m_pDelete, m_pCancel}) {
        b->setMinimumSize(96, 28);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(m_pLoad, &QPushButton::clicked, this, &CSaveRang::OnLoad);
    connect(m_pDelete, &QPushButton::clicked, this, &CSaveRang::OnDeleteChosen);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 360);
}

void CSaveRang::OnInitDialog() {
    CDialogNw::OnInitDialog();
    m_pLoad->SetText(m_app.UiString(vlm::ui_string::kLoad));
    m_pDelete->SetText(m_app.UiString(vlm::ui_string::kDeleteSavedRange));
    m_pCancel->SetText(m_app.UiString(vlm::ui_string::kCancel));
    m_pCancel->setImageIndex(1);
    m_pList->m_nColumnCount = 1;
    m_pList->m_nFirstColumn = 0;
    if (!m_pList->InitColumns()) return;
    layout()->activate();
    auto* pane = static_cast<ListPane*>(m_pList->parentWidget());
    Acol& col = m_pList->Column(0);
    col.width = std::max(pane->width() - 4, 100);
    col.kind = kColText;
    col.caption = m_app.UiString(vlm::ui_string::kText);
    pane->setupHeader(1016);
    Fill();
    BuildMnemonics();
}

void CSaveRang::Fill() {
    m_pList->DeleteAllItems();
    for (const auto& e : m_index.entries) m_pList->InsertItem(-1, e.name);
    if (m_pList->GetItemCount() > 0) {
        m_pList->Rows().SelectOnly(0);
        m_pList->Rows().SetFocus(0);
    }
    m_pLoad->setEnabled(!m_index.entries.empty());
    m_pDelete->setEnabled(!m_index.entries.empty());
    m_pList->viewport()->update();
}

void CSaveRang::OnLoad() {
    ListRows& rows = m_pList->Rows();
    int r = rows.FocusedSelectedRow();
    if (r < 0) r = rows.FirstSelected();
    if (r < 0 || r >= static_cast<int>(m_index.entries.size())) return;
    if (m_app.MessBox(vlm::message::kRangeReplacedBySaved) != kAnswerYes) return;
    m_chosen = static_cast<std::size_t>(r);
    accept();
}

void CSaveRang::OnDeleteChosen() {
    const auto chosen = m_pList->Rows().SelectedRows();
    // The list's own question before rows go: each takes its archive with it.
    if (chosen.empty() || m_app.MessBox(vlm::message::kDeleteSelectedRows) != kAnswerYes) return;
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        if (m_store.Remove(m_index, static_cast<std::size_t>(*it)) != vlm::search::SavedRangeStore::Status::Ok) break;
    Fill();
}

void CSaveRang::OnListCommand(QWidget*, int commandId) {
    if (commandId == kCmdLoad) OnLoad();
}
