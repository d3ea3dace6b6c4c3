// Until the picture and attachments panes exist, plain empty panes stand in
// for them.
#include "reader/ui/book_window_panes.h"

#include "reader/ui/contents_pane.h"

#include <QWidget>

namespace vlm::panes {

namespace {

QWidget* placeholder(const char* name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setMinimumSize(0, 0);
    return w;
}

}  // namespace

QWidget* MakeContents(Cvlm1App& app, int book, QWidget* parent) {
    auto* contents = new CContents(app, book, parent);
    contents->setObjectName("CContents");
    contents->setFocusProxy(&contents->List());
    return contents;
}
QWidget* MakePicture(Cvlm1App&, int, QWidget* parent) { return placeholder("CDemoView", parent); }
QWidget* MakeAttachments(Cvlm1App&, int, QWidget* parent) { return placeholder("CFehrestMolhaq", parent); }

void SyncContents(QWidget* contents, int position) {
    if (auto* pane = qobject_cast<CContents*>(contents)) pane->SyncSelection(position);
}

void StepContents(QWidget* contents, int delta) {
    if (auto* pane = qobject_cast<CContents*>(contents)) pane->StepSelection(delta);
}

void OnContentsOpen(QWidget* contents, QObject* context, std::function<void(int, int)> open) {
    if (auto* pane = qobject_cast<CContents*>(contents))
        QObject::connect(pane, &CContents::openPosition, context, std::move(open));
}

void OnContentsTab(QWidget* contents, QObject* context, std::function<void(bool)> tab) {
    if (auto* pane = qobject_cast<CContents*>(contents)) QObject::connect(pane, &CContents::tabPressed, context, std::move(tab));
}

void OnContentsWiden(QWidget* contents, QObject* context, std::function<void()> widen) {
    if (auto* pane = qobject_cast<CContents*>(contents))
        QObject::connect(pane, &CContents::widenRequested, context, std::move(widen));
}

void OnContentsBookInformation(QWidget* contents, QObject* context, std::function<void(int book)> show) {
    if (auto* pane = qobject_cast<CContents*>(contents))
        QObject::connect(pane, &CContents::bookInformationRequested, context, std::move(show));
}

bool AttachmentsHaveItems(QWidget*) { return false; }
bool FillAttachments(QWidget*, int, int&, int&) { return false; }
bool PictureShown(QWidget*) { return false; }
void ScrollPictureTo(QWidget*, float) {}

}  // namespace vlm::panes
