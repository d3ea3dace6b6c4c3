#pragma once
// The panes of a book window that are not text views: the contents list,
// the page picture and the attachments list. The book window makes and talks
// to them only through these functions, so each can change without touching
// the window.
#include <functional>

class Cvlm1App;
class QObject;
class QWidget;

namespace vlm::panes {

QWidget* MakeContents(Cvlm1App& app, int book, QWidget* parent);
QWidget* MakePicture(Cvlm1App& app, int book, QWidget* parent);
QWidget* MakeAttachments(Cvlm1App& app, int book, QWidget* parent);

// Selects the contents entry that holds the main text's caret.
void SyncContents(QWidget* contents, int position);
// Tells open of a contents entry: part and position in that part.
void OnContentsOpen(QWidget* contents, QObject* context, std::function<void(int part, int position)> open);
// The attachments list has rows (Tab only stops at a list with rows).
bool AttachmentsHaveItems(QWidget* attachments);

}  // namespace vlm::panes
