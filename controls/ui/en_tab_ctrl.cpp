/*
 * A scrolling tab row whose tabs are named by UI string numbers, each number kept so it can be
 * asked back by tab index.
 */
#include "controls/ui/en_tab_ctrl.h"

#include "controls/core/control_services.h"

CEnTabCtrl::CEnTabCtrl(QWidget* parent) : QTabBar(parent) {
    setFont(vlm::controls::textStyleFont(19));
    setUsesScrollButtons(true);
    setExpanding(false);
    setDrawBase(true);
}

int CEnTabCtrl::addCaptionTab(int captionNumber) {
    m_captionNumbers.push_back(captionNumber);
    return addTab(QLatin1Char(' ') + vlm::controls::uiText(captionNumber) + QLatin1Char(' '));
}

int CEnTabCtrl::captionNumber(int tab) const {
    // Any index outside the added tabs answers -1.
    return tab >= 0 && tab < static_cast<int>(m_captionNumbers.size()) ? m_captionNumbers[static_cast<std::size_t>(tab)]
                                                                       : -1;
}
