// Until the contents, picture and attachments panes exist, plain empty panes
// stand in for them.
#include "frame/ui/book_window_panes.h"

#include <QWidget>

namespace vlm::panes {

namespace {

// Each pane is a bare widget under the pane's class name. Strong focus lets it take Tab and click
// focus, and a zero minimum size lets the window shrink it to nothing.
QWidget* placeholder(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setMinimumSize(0, 0);
    return w;
}

}  // namespace

QWidget* MakeContents(Cvlm1App&, int, QWidget* parent) { return placeholder("CContents", parent); }
QWidget* MakePicture(Cvlm1App&, int, QWidget* parent) { return placeholder("CDemoView", parent); }
QWidget* MakeAttachments(Cvlm1App&, int, QWidget* parent) { return placeholder("CFehrestMolhaq", parent); }

// These calls change nothing and report no items, no fill and no picture, so the window treats
// every pane as empty.
void SyncContents(QWidget*, int) {}
void OnContentsOpen(QWidget*, QObject*, std::function<void(int, int)>) {}
bool AttachmentsHaveItems(QWidget*) { return false; }
bool FillAttachments(QWidget*, int, int&, int&) { return false; }
bool PictureShown(QWidget*) { return false; }
void ScrollPictureTo(QWidget*, float) {}

}  // namespace vlm::panes
