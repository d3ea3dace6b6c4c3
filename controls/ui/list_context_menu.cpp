#include "controls/ui/list_context_menu.h"

#include "controls/ui/color_menu.h"

#include <QAction>

namespace vlm::controls {

void FillListContextMenu(CColorMenu& menu, const std::vector<ListMenuItem>& items,
                         const std::function<void(QAction&)>& adjust) {
    for (const ListMenuItem& item : items) {
        if (item.isSubmenu) {
            auto* sub = new CColorMenu(&menu);
            for (const ListMenuItem& nested : item.submenu)
                if (QAction* a = sub->AppendItem(nested.commandId, nested.text); a && adjust) adjust(*a);
            menu.AppendItem(0, item.text, sub);
            continue;
        }
        QAction* a = menu.AppendItem(item.commandId, item.text);
        if (a && !item.IsSeparator() && adjust) adjust(*a);
    }
}

int RunListContextMenu(QWidget* owner, const std::vector<ListMenuItem>& items, const QPoint& global,
                       const std::function<void(QAction&)>& adjust) {
    if (items.empty()) return 0;
    CColorMenu menu(owner);
    FillListContextMenu(menu, items, adjust);
    // The choice is taken from the triggered item, so an item run by its
    // mnemonic from a key filter counts as one picked with the mouse; a
    // submenu item run that way closes only its submenu, so the menu goes too.
    int chosen = 0;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&chosen, &menu](QAction* a) {
        chosen = CColorMenu::commandOf(a);
        menu.close();
    });
    menu.exec(global);
    return chosen;
}

}  // namespace vlm::controls
