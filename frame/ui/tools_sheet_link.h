#pragma once
namespace vlm::frame {

// What the main frame asks of the Tools sheet, which the navigation builds
// into it: its commands (pages, reference kinds, next and previous item) and
// the refresh when the active book changes.
class ToolsSheetLink {
public:
    virtual ~ToolsSheetLink() = default;
    // Shows the sheet at page (0 commentary, 1 reference tools, 2 all
    // contents, 3 favourites, 4 comments).
    virtual void ShowPage(int page) = 0;
    // Reference tool of kind 0-7: the kind read, the sheet shown at page 1.
    virtual void ShowReferenceKind(int kind) = 0;
    // F10 (mode 1) and Shift+F10 (mode 2) on the active page.
    virtual void NextItem(int mode) = 0;
    // The active page's list has rows (the reference tools page always counts).
    virtual bool ActivePageHasItems() const = 0;
    // UM_ACTIVE_BOOK_CHANGED: the reference list follows the active book.
    virtual void ActiveBookChanged() = 0;
    // command::kAddFavorite: the active book window's place as a favourite.
    virtual void AddFavorite() {}
    // command::kAddComment: a comment at the active text pane's caret.
    virtual void AddComment() {}
};

}  // namespace vlm::frame
