#pragma once
// The panes of a book window that are not text views: the contents list,
// the page picture and the attachments list. The book window makes and talks
// to them only through these functions, so each can change without touching
// the window.
#include "reader/ui/book_window_services.h"

#include <functional>

class CPageA;
class CShare;
class QObject;
class QWidget;

namespace vlm::reader {

class AttachmentSource;

// pages: the book's page index as the window read it already, or null.
QWidget* MakeContents(const BookWindowServices& services, int book, QWidget* parent, const CPageA* pages = nullptr);
QWidget* MakePicture(const CShare& share, const SettingsValues& settings, QWidget* parent);
// The attachments list reads its entries from source and shows pictures in picture.
QWidget* MakeAttachments(const BookWindowServices& services, int book, AttachmentSource* source, QWidget* picture,
                         QWidget* parent);

// Selects the contents entry that holds the main text's caret.
void SyncContents(QWidget* contents, int position);
void StepContents(QWidget* contents, int delta);
// Tells open of a contents entry: part and position in that part.
void OnContentsOpen(QWidget* contents, QObject* context, std::function<void(int part, int position)> open);
// Tells Tab (forwards) or Shift+Tab in the contents pane, which leaves the
// move to the window's next pane.
void OnContentsTab(QWidget* contents, QObject* context, std::function<void(bool forwards)> tab);
// Tells the contents list's double click (widen the contents column or restore it).
void OnContentsWiden(QWidget* contents, QObject* context, std::function<void()> widen);
void OnContentsBookInformation(QWidget* contents, QObject* context, std::function<void(int book)> show);
// The attachments list has rows (Tab only stops at a list with rows).
bool AttachmentsHaveItems(QWidget* attachments);
// Refills the attachments list for the main text's caret; first and end get
// the character range of the attachment it selected. False when none is.
bool FillAttachments(QWidget* attachments, int caret, int& first, int& end);
// The picture pane shows a picture, and scrolls it to a fraction of its height.
bool PictureShown(QWidget* picture);
void ScrollPictureTo(QWidget* picture, float fraction);

}  // namespace vlm::reader
