/*
 * Makes the contents, picture and attachments panes of a book window and reaches them again
 * through plain QWidget pointers. Each later call checks the pane with qobject_cast, so a null
 * pointer or a widget of another kind makes it do nothing or answer false. The On… functions
 * connect a pane's signal to a caller's function with a context object, so Qt drops the connection
 * when that context is destroyed. The attachments pane is made after the picture, because it takes
 * the picture view and installs the picture document's message hook.
 */
#include "reader/ui/book_window_panes.h"

#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "reader/core/demo_doc.h"
#include "reader/ui/contents_pane.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/fehrest_molhaq.h"

#include <QWidget>

namespace vlm::reader {

QWidget* MakeContents(const BookWindowServices& services, int book, QWidget* parent, const CPageA* pages) {
    auto* contents = new CContents(services, book, parent, pages);
    contents->setObjectName("CContents");
    // Focus given to the contents pane goes on to its list.
    contents->setFocusProxy(&contents->List());
    return contents;
}
QWidget* MakePicture(const CShare& share, const SettingsValues& settings, QWidget* parent) {
    // The document lives as long as its view (one per book window).
    auto* doc = new CDemoDoc(settings.pictureSize);
    doc->m_fJpegQuality = settings.jpegQuality;
    auto* view = new CDemoView(*doc, parent);
    // Parenting the document to the view makes Qt delete it with the view.
    doc->setParent(view);
    view->SetCursors(vlm::cursorOf(share.g_ahCursor, vlm::kHandCursor),
                     vlm::cursorOf(share.g_ahCursor, vlm::kGrabCursor));
    // The progress text is converted from the code table once, when the view is made.
    view->m_progressZero = share.CodeToUnicode(share.UiString(vlm::ui_string::kPictureOperationStarting));
    return view;
}

QWidget* MakeAttachments(const BookWindowServices& services, int book, vlm::reader::AttachmentSource* source,
                         QWidget* picture, QWidget* parent) {
    // When picture is null or not a CDemoView, the pane gets a null view and no message hook is
    // installed.
    auto* view = qobject_cast<CDemoView*>(picture);
    auto* pane = new CFehrestMolhaq(services.share, services.library, services.settings, book, source, view, parent);
    // A picture the kit cannot decode is told in the pane.
    if (view) view->Document().m_showMessage = [pane](const std::string& text) { pane->ShowNotice(QString::fromStdString(text)); };
    return pane;
}

void SyncContents(QWidget* contents, int position) {
    // A widget that is not a contents pane is ignored.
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

bool AttachmentsHaveItems(QWidget* attachments) {
    auto* pane = qobject_cast<CFehrestMolhaq*>(attachments);
    // A null widget, or one of another kind, counts as having no rows.
    return pane && pane->List().GetItemCount() > 0;
}

bool FillAttachments(QWidget* attachments, int caret, int& first, int& end) {
    auto* pane = qobject_cast<CFehrestMolhaq*>(attachments);
    if (!pane) return false;
    // The list is refilled before the range is read, so the range belongs to the new caret.
    pane->FillList(caret);
    return pane->SelectedRange(first, end);
}

bool PictureShown(QWidget* picture) {
    auto* view = qobject_cast<CDemoView*>(picture);
    // The answer is false both when there is no picture view and when its document holds no
    // picture.
    return view && view->Document().HasPicture();
}

void ScrollPictureTo(QWidget* picture, float fraction) {
    if (auto* view = qobject_cast<CDemoView*>(picture)) view->ScrollToFraction(fraction);
}

}  // namespace vlm::reader
