/*
 * Builds the Range sheet's card page as a subject tree stacked above a one-column card list, each
 * wrapped in a ListPane and given equal stretch. OnInitDialog sizes the tree's column and the card
 * column from their panes' widths. The link's selection methods report no entries, and the sort
 * column is the only state they keep.
 */
#include "navigation/ui/card_range_place.h"

#include "app/core/vlm1_app.h"
#include "controls/ui/list_pane.h"
#include "controls/ui/tree_box.h"

#include <QVBoxLayout>

CCardRang::CCardRang(Cvlm1App& app) : CProppnew(kTemplateId, 0), m_app(app) {
    m_nCaptionNumber = 216;
    auto* layout = new QVBoxLayout(this);
    m_pTreePane = new ListPane(this);
    m_pTree = new CTreeBox(m_pTreePane);
    m_pTreePane->setList(m_pTree);
    m_pCardsPane = new ListPane(this);
    m_pCards = new CListCtrlEx(m_pCardsPane);
    m_pCardsPane->setList(m_pCards);
    layout->addWidget(m_pTreePane, 1);
    layout->addWidget(m_pCardsPane, 1);
}

void CCardRang::OnInitDialog() {
    CProppnew::OnInitDialog();
    // The layout is activated first so the pane widths read below are laid-out widths; otherwise
    // they are at least 120.
    if (auto* l = layout()) l->activate();
    m_pTree->SetupTreeColumns(m_app.UiString(216), std::max(m_pTreePane->width(), 120) - 4);
    m_pTreePane->setupHeader(1017);
    m_pCards->m_nColumnCount = 1;
    m_pCards->m_nFirstColumn = 0;
    if (m_pCards->InitColumns()) {
        Acol& col = m_pCards->Column(0);
        col.width = std::max(m_pCardsPane->width(), 120) - 4;
        col.kind = kColText;
        col.caption = m_app.UiString(76);
        m_pCardsPane->setupHeader(1016);
    }
    BuildMnemonics();
}
