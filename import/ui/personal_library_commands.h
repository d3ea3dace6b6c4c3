#pragma once
// The My Library commands: Add Book (the personal-book wizard's page
// loop, ending with the collection maker, an installation at the next start,
// or nothing left behind), Remove Collection, Check Text Files and Backup
// Collection.
#include "import/core/wizard_loop.h"
#include "import/ui/personal_library_owners.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CKarbarData;
class CMainFrame;
class QDialog;

namespace vlm::import {

// The collection maker's program name beside this program, and the phrase it
// expects as its only argument.
constexpr const char* kCollectionMakerName = "vlm2Shvn";

// What the commands ask of the desktop; tests replace them.
struct PersonalLibraryDesktop {
    // Each wizard page as it shows (modal): tests press its buttons.
    std::function<void(vlm::import::WizardPage page, QDialog& dialog)> pageShown;
    // The collection page's key-file dialog: the chosen add_F1000, nothing on Cancel.
    std::function<std::optional<std::string>()> chooseKeyFile;
    // Check Text Files' file dialog: the chosen paths, none on Cancel.
    std::function<std::vector<std::string>()> chooseTextFiles;
    // Backup Collection's folder browser: the folder, nothing on Cancel.
    std::function<std::optional<std::string>()> chooseBackupFolder;
    // Starts a program of this program's folder; false when it did not start.
    std::function<bool(const std::string& path, const std::vector<std::string>& arguments)> startProgram;
};
void setPersonalLibraryDesktop(PersonalLibraryDesktop desktop);

// The wizard's state, which lives as long as the frame.
CKarbarData& wizardState(CMainFrame& frame);

// The commands themselves (the frame's menu runs them).
void OnAppendBook(const PersonalLibraryOwners& owners, CMainFrame& frame);
void OnRemoveCollection(const PersonalLibraryOwners& owners, CMainFrame& frame);
void OnCheckTextFiles(const PersonalLibraryOwners& owners, CMainFrame& frame);
void OnBackupCollection(const PersonalLibraryOwners& owners, CMainFrame& frame);

}  // namespace vlm::import
