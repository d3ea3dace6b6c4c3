/*
 * Puts a CListCtrlEx inside a ListPane. holding builds the pane and connects the owner and event
 * filter, and setupHeader runs the list's SetupList. From then on each resize places the list
 * below its header and fits the columns.
 */
#include "controls/ui/list_pane.h"

#include "controls/ui/list_ctrl_ex.h"

#include <QResizeEvent>

namespace vlm::controls {

void ListPane::setList(CListCtrlEx* list) {
    m_pList = list;
    list->setParent(this);
    list->setGeometry(rect());
}

ListPane* ListPane::holding(QWidget* parent, CListCtrlEx* list, vlm::controls::ListOwner* owner, QObject* filter) {
    auto* pane = new ListPane(parent);
    pane->setList(list);
    if (owner) list->setOwner(owner);
    if (filter) {
        list->installEventFilter(filter);
        list->viewport()->installEventFilter(filter);
    }
    return pane;
}

void ListPane::setupHeader(int headerId) {
    if (!m_pList) return;
    // Gives SetupList at least 100 by 60 pixels, even while the pane has no size yet.
    m_pList->setGeometry(0, 0, std::max(width(), 100), std::max(height(), 60));
    m_pList->SetupList(headerId, 0);
    m_bHeaderReady = true;
}

void ListPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before setupHeader, or while the list has no header, the list keeps its current geometry.
    if (!m_pList || !m_bHeaderReady || !m_pList->Header()) return;
    const int h = m_pList->Header()->height();
    m_pList->setGeometry(0, h, width(), std::max(0, height() - h));
    m_pList->FitColumns(m_bKeepSelectionVisible ? 1 : 0);
}

}  // namespace vlm::controls
