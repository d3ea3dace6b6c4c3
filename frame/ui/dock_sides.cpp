/*
 * Moves a main window's left and right docks to the opposite side. sideGroups collects each
 * non-floating side dock once, with its tabs, and records which members were hidden, which tab
 * shows, and its width and top. It sorts the groups by side and top. mirrorDockSides adds each
 * group on the other side in that order, rebuilds its tabs and restores hidden states. It then
 * raises the shown tab and restores all widths in one resizeDocks call.
 */
#include "frame/ui/dock_sides.h"

#include "app/core/share.h"

#include <QDockWidget>
#include <QMainWindow>

#include <algorithm>
#include <vector>

namespace vlm::frame {

namespace {

// Docks that share one place: tabs, or one dock alone.
struct DockGroup {
    std::vector<QDockWidget*> docks;
    std::vector<bool> hidden;
    QDockWidget* onTop = nullptr;
    Qt::DockWidgetArea area = Qt::NoDockWidgetArea;
    int width = 0;
    int top = 0;
};

std::vector<DockGroup> sideGroups(QMainWindow& window) {
    std::vector<DockGroup> groups;
    std::vector<QDockWidget*> seen;
    for (QDockWidget* dock : window.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        // seen stops a tab group from being collected again through each of its other members.
        if (dock->isFloating() || std::find(seen.begin(), seen.end(), dock) != seen.end()) continue;
        const Qt::DockWidgetArea area = window.dockWidgetArea(dock);
        if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea) continue;
        DockGroup group;
        group.area = area;
        group.docks.push_back(dock);
        for (QDockWidget* tab : window.tabifiedDockWidgets(dock)) group.docks.push_back(tab);
        for (QDockWidget* member : group.docks) {
            seen.push_back(member);
            group.hidden.push_back(member->isHidden());
            // The tabs behind the one on top lie outside the window.
            if (!member->isHidden() && !group.onTop && !member->visibleRegion().isEmpty()) group.onTop = member;
        }
        // When no member is visible, for example when all are hidden, the found dock stands as the
        // one on top.
        if (!group.onTop) group.onTop = dock;
        group.width = group.onTop->width();
        group.top = group.onTop->y();
        groups.push_back(std::move(group));
    }
    // Each side again from its top down.
    std::stable_sort(groups.begin(), groups.end(), [](const DockGroup& a, const DockGroup& b) {
        return a.area != b.area ? a.area < b.area : a.top < b.top;
    });
    return groups;
}

}  // namespace

void mirrorDockSides(QMainWindow& window) {
    const std::vector<DockGroup> groups = sideGroups(window);
    QList<QDockWidget*> sized;
    QList<int> widths;
    for (const DockGroup& group : groups) {
        const Qt::DockWidgetArea other =
            group.area == Qt::LeftDockWidgetArea ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea;
        QDockWidget* first = group.docks.front();
        window.addDockWidget(other, first);
        for (std::size_t i = 1; i < group.docks.size(); ++i) window.tabifyDockWidget(first, group.docks[i]);
        // Restores each member's hidden state recorded before the move, in docks order.
        for (std::size_t i = 0; i < group.docks.size(); ++i) group.docks[i]->setHidden(group.hidden[i]);
        // A group whose top tab is hidden gets no width entry.
        if (group.onTop->isHidden()) continue;
        group.onTop->raise();
        sized.append(group.onTop);
        widths.append(group.width);
    }
    // Widths are set once, after every group has moved.
    if (!sized.isEmpty()) window.resizeDocks(sized, widths, Qt::Horizontal);
}

Qt::DockWidgetArea sheetsReadingSide(const CShare& share) {
    // Any interface language other than English docks on the right.
    return share.UiLanguage == kLangEnglish ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea;
}

}  // namespace vlm::frame
