#include "controls/ui/color_menu.h"

#include "controls/ui/color_menu_style.h"
#include "controls/core/control_services.h"

std::string CColorMenu::stripKind(const std::string& itemData) {
    for (const char* prefix : {"Bar", "Nested", "Popup"}) {
        const std::string p(prefix);
        if (itemData.compare(0, p.size(), p) == 0) return itemData.substr(p.size());
    }
    return itemData;
}

CColorMenu::CColorMenu(QWidget* parent) : QMenu(parent) {
    setFont(vlm::kit::textStyleFont(17));
    setLayoutDirection(vlm::kit::englishInterface() ? Qt::LeftToRight : Qt::RightToLeft);
    auto* style = new ColorMenuStyle;
    style->setParent(this);
    setStyle(style);
}

QAction* CColorMenu::AppendItem(int id, const std::string& itemData, CColorMenu* submenu) {
    if (id == kSeparatorId && !submenu) return addSeparator();
    const QString text = vlm::kit::toWide(stripKind(itemData));
    if (submenu) {
        submenu->setTitle(text);
        return addMenu(submenu);
    }
    QAction* action = addAction(text);
    action->setData(id);
    return action;
}

int CColorMenu::commandOf(const QAction* action) { return action ? action->data().toInt() : 0; }
