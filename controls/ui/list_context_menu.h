#pragma once
// The right-click menu of a list, tree or formatted text control as the kit
// draws its menus: each command item carries its command id, the submenu
// opens on the reading side, separators stand between groups.
#include "controls/core/list_menu.h"

#include <QPoint>

#include <functional>
#include <vector>

class CColorMenu;
class QAction;
class QWidget;

namespace vlm::controls {

// Fills menu with items; adjust may grey actions (it gets each command item).
void FillListContextMenu(CColorMenu& menu, const std::vector<ListMenuItem>& items,
                         const std::function<void(QAction&)>& adjust = {});

// Shows the menu of items for owner at the global point; the command chosen,
// or 0 when the menu was closed without a choice.
int RunListContextMenu(QWidget* owner, const std::vector<ListMenuItem>& items, const QPoint& global,
                       const std::function<void(QAction&)>& adjust = {});

}  // namespace vlm::controls
