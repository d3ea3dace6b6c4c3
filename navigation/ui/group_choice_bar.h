#pragma once
// The row under both Book-sheet pages: the focused book's group and the
// button that chooses the groups shown.
class CImageButtonWithStyle;
class CustomStatic;
class QVBoxLayout;
class QWidget;

namespace vlm::nav {

struct GroupChoiceBar {
    CustomStatic* label;
    CImageButtonWithStyle* button;
};

}  // namespace vlm::nav

vlm::nav::GroupChoiceBar AddGroupChoiceBar(QWidget* page, QVBoxLayout* layout, int buttonCommand);
