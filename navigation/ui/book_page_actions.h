#pragma once
// What the books list and the book tree do beyond their own lists: the
// group, volume and identity dialogs, hiding the Book sheet, and opening a
// book in a book window through the main frame. Tests replace the dialogs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CShare;
class QWidget;

namespace vlm {
class BookOpening;
class StatusLine;
}  // namespace vlm
namespace vlm::nav {
struct NavigationOwners;

struct BookPageActions {
    // The group dialog in book mode; true on OK (the choice was stored).
    std::function<bool()> chooseGroups;
    // The volume dialog: the chosen rows, nothing on Cancel.
    std::function<std::optional<std::vector<int>>(int firstBook, int volumes)> chooseVolumes;
    // The identity dialog for each book in turn, through one dialog object.
    std::function<void(const std::vector<int>& books)> showIdentity;
    // Hides the Book sheet.
    std::function<void()> hideSheet;
};

}  // namespace vlm::nav

// The real dialogs over the book tables, the group choice and the descriptions.
vlm::nav::BookPageActions defaultBookPageActions(const vlm::nav::NavigationOwners& owners, QWidget* parent);

// The frame's OpenBookWindow for the book at its start, maximised (whatever
// it answers).
void openBookWindow(vlm::BookOpening& opening, int book);
// UM_ACTIVE_BOOK_CHANGED (0, 0) to the main frame.
void announceActiveBook();
// Status pane 1 of a fill: " %s %d%%" with UI string 419, or empty.
void showFillProgress(const CShare& share, vlm::StatusLine& status, int percent);
