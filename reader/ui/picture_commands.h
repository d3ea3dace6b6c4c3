#pragma once
// The picture commands of a book window (command::kRotateLeft to
// kPrintPreview), as the main frame routes them to the active window's
// picture view and its document.
#include <functional>
#include <optional>
#include <string>

class CDemoView;
class CShare;
namespace vlm {
class LibraryData;
struct SettingsValues;
}
class QWidget;

namespace vlm::reader {

bool PictureCommandEnabled(QWidget* picture, int command);
// Runs command; false when the view does not take it. Save as names the
// picture after its book and remembers the type chosen in the settings.
bool RunPictureCommand(CShare& share, const LibraryData& library, SettingsValues& settings, QWidget* picture,
                       int command);

// The save dialog of pictures: the name (in and out), save mode and the
// remembered type, which the choice updates. Tests replace it.
using ImageFileChooser = std::function<bool(std::string& name, bool open, int* type)>;
void SetImageFileChooser(ImageFileChooser chooser);
bool AskImageFileName(std::string& name, bool open, int* type, QWidget* parent);

}  // namespace vlm::reader
