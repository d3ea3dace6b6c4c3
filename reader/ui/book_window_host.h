#pragma once
// What a book window needs of the window that holds it. The main frame
// implements it; the book window sits below the frame and cannot name it.
class QMenu;

namespace vlm::reader {

class BookWindowHost {
public:
    virtual ~BookWindowHost() = default;
    // The right-click menu of a text view, with or without a selection.
    virtual QMenu* BookViewMenu(bool selection) const = 0;
    // The right-click menu of the picture view.
    virtual QMenu* PictureViewMenu() const { return nullptr; }
};

}  // namespace vlm::reader
