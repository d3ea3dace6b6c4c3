/*
 * Decides and runs the picture commands of a book window's picture view. PictureCommandEnabled
 * asks the view's document about zoom, undo and redo. For the operation range and the two menu
 * buttons it needs a loaded picture and a document that is not busy. RunPictureCommand checks that
 * again, hands the document's own operations to RunOperation, and handles zoom, undo, view mode,
 * save and print itself. Saving asks for the file name through AskImageFileName, which uses the
 * chooser set by SetImageFileChooser when there is one and a Qt file dialog otherwise.
 */
#include "reader/ui/picture_commands.h"

#include "app/core/command_numbers.h"
#include "app/core/library_data.h"
#include "app/core/message_numbers.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/file_filters.h"
#include "controls/ui/list_owner.h"
#include "platform/image/picture_types.h"
#include "platform/message_icons.h"
#include "reader/core/demo_doc.h"
#include "reader/core/picture_file_types.h"
#include "reader/core/picture_save_name.h"
#include "reader/ui/demo_view.h"
#include "reader/ui/splitfrm.h"
#include "reader/ui/study.h"

#include <QApplication>
#include <QFileDialog>

namespace vlm::reader {

namespace {

// A function-local static, so the chooser exists on first use. While it holds no function,
// AskImageFileName builds the Qt dialog.
ImageFileChooser& chooser() {
    static ImageFileChooser c;
    return c;
}

using namespace vlm::command;
constexpr const char* kGifWarning =
    "The image will be saved as a true color GIF!\nThis is ok for CxImage, but not for many other programs.\nFor better "
    "compatibility, please use DecreaseBpp to 8 bits or less.";

// Save as: the proposed name, the dialog, then the save; a failed save
// deletes nothing the user chose.
bool SaveAs(CShare& share, const LibraryData& library, SettingsValues& settings, CDemoView& view) {
    CDemoDoc& doc = view.Document();
    std::string name = doc.PictureName();
    CSplitfrm* window = nullptr;
    // The loop does not stop at the first match, so window ends as the outermost CSplitfrm above
    // the view.
    for (QWidget* w = &view; w; w = w->parentWidget())
        if (auto* f = qobject_cast<CSplitfrm*>(w)) window = f;
    // m_nBook counts from 1 into g_aBookTable, so book 1 reads row 0. Without the setting, or with
    // no book in range, the document's own picture name is used.
    if (settings.descriptiveSaveName && window && window->m_nBook > 0 &&
        window->m_nBook <= static_cast<int>(library.g_aBookTable.size())) {
        const auto& table = library.g_aBookTable[static_cast<std::size_t>(window->m_nBook) - 1];
        const CStudy* main = window->MainView();
        name = DescriptiveSaveName({table[1], table[2], table[3], share.UiString(vlm::ui_string::kReferenceVolume),
                                    share.UiString(vlm::ui_string::kReferencePage),
                                    main ? share.UnicodeToCode(main->m_strCurrentPageLabel) : std::string(), name});
    }
    // Only the last dot is cut: "a.b.png" becomes "a.b". The type chosen in the dialog then
    // decides the extension.
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    int type = settings.lastPictureSaveType;
    // The document's own type, when it is not 0, wins over the type remembered from the last save.
    if (doc.PictureType()) type = doc.PictureType();
    // The name is held in the program's code; the dialog gets it as Unicode in UTF-8.
    std::string chosen = share.CodeToUnicode(name).toStdString();
    if (!AskImageFileName(chosen, false, &type, &view)) return false;
    // The type is remembered only once the dialog was accepted.
    settings.lastPictureSaveType = type;
    if (doc.WantsGifWarning(chosen))
        share.MessBox(vlm::message::kGivenText, kGifWarning, {}, 0, vlm::message_icon::kInformation, 1);
    std::string error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = doc.OnSaveDocument(chosen, error);
    // The cursor is restored before any message box comes up.
    QApplication::restoreOverrideCursor();
    // The system's reason is English only: the trace keeps it, the user is
    // told which file in the interface's words.
    if (!ok && !error.empty()) {
        share.TraceLog("Picture not saved in " + chosen + ": " + error);
        share.MessBoxNaming(vlm::message::kPictureNotSaved, chosen);
    }
    // As after an export: where the picture went, to open, rename or find it.
    if (ok) vlm::controls::listDialogs().ShowExportedFile(chosen);
    return ok;
}

}  // namespace

void SetImageFileChooser(ImageFileChooser c) { chooser() = std::move(c); }

bool AskImageFileName(std::string& name, bool open, int* type, QWidget* parent) {
    // With a chooser installed no dialog is built and parent is not used.
    if (chooser()) return chooser()(name, open, type);
    const PictureDialogStart start = PictureDialogStartFor(open, type ? *type : 0);
    QFileDialog dialog(parent, vlm::controls::uiText(open ? vlm::ui_string::kOpenPictureFile : vlm::ui_string::kSavePictureFile));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    const auto uiUtf8 = [](int n) { return vlm::controls::uiText(n).toStdString(); };
    for (const std::string& f :
         PictureTypeFilters(open, uiUtf8(vlm::ui_string::kSupportedPictureFiles), uiUtf8(vlm::ui_string::kPictureTypeFiles)))
        filters << vlm::controls::LeftToRightPatterns(QString::fromStdString(f));
    dialog.setNameFilters(filters);
    // QStringList::value returns an empty string for an index outside the list, and then no filter
    // is preselected.
    dialog.selectNameFilter(filters.value(start.filter));
    dialog.setDefaultSuffix(QString::fromStdString(start.defaultExtension));
    dialog.selectFile(QString::fromStdString(name));
    // Cancelling, or accepting without a file, leaves name and type as they came in.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    name = dialog.selectedFiles().front().toStdString();
    if (type) *type = PictureTypeAt(open, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return true;
}

bool PictureCommandEnabled(QWidget* picture, int command) {
    auto* view = qobject_cast<CDemoView*>(picture);
    if (!view) return false;
    const CDemoDoc& doc = view->Document();
    switch (command) {
    case kZoomIn: return doc.CanZoomIn();
    case kZoomOut: return doc.CanZoomOut();
    case kActualSize: return doc.CanZoomReset();
    case kUndo: return doc.CanUndo();
    case kRedo: return doc.CanRedo();
    // The Pictures bar's two drop-down buttons follow the operations they open.
    default:
        // These commands need a loaded picture and an idle document, so nothing starts while an
        // operation is still running.
        return ((command >= static_cast<int>(kRotateLeft) && command <= static_cast<int>(kPrintPreview)) ||
                command == static_cast<int>(kRotateMenu) || command == static_cast<int>(kFilterMenu)) &&
               doc.HasPicture() && !doc.Busy();
    }
}

bool RunPictureCommand(CShare& share, const LibraryData& library, SettingsValues& settings, QWidget* picture,
                       int command) {
    auto* view = qobject_cast<CDemoView*>(picture);
    // The repeated check means a command sent while it is disabled does nothing and returns false.
    if (!view || !PictureCommandEnabled(picture, command)) return false;
    CDemoDoc& doc = view->Document();
    // The document's operations are caught here, before the switch, so none of them reach its
    // cases.
    if (command >= CDemoDoc::kFirstOperation && command <= CDemoDoc::kLastOperation) return doc.RunOperation(command);
    switch (command) {
    case kZoomIn: doc.ZoomIn(); return true;
    case kActualSize: doc.ZoomReset(); return true;
    case kZoomOut: doc.ZoomOut(); return true;
    case kUndo: doc.Undo(); return true;
    case kRedo: doc.Redo(); return true;
    case kFitWidth: case kFitHeight: case kStretch:  // view modes 1, 2 and 3
        // This relies on kFitWidth, kFitHeight and kStretch being consecutive numbers in that
        // order: kFitWidth gives mode 1 and kStretch gives mode 3.
        doc.SetViewMode(command - static_cast<int>(kFitWidth) + 1);
        return true;
    case kSavePicture: return SaveAs(share, library, settings, *view);
    case kPrintPicture: view->OnPrint(); return true;
    case kPrintPreview: view->OnPrintPreview(); return true;
    // Any other command that is enabled but not handled here is reported as not taken.
    default: return false;
    }
}

}  // namespace vlm::reader
