/*
 * Connects the frame's four My Library commands to the import's handlers, and every handler gets
 * the same owners taken from the application. Adding a book and checking text files are always
 * available; removing and backing up the collection are available only while one is installed.
 */
#include "program/personal_library_wiring.h"

#include "app/core/command_numbers.h"

#include "app/core/collection_install.h"
#include "app/core/data_file_entries.h"
#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "import/ui/personal_library_commands.h"

namespace vlm::program {

namespace {

using vlm::command::kAddBook, vlm::command::kRemoveCollection, vlm::command::kCheckTextFiles,
    vlm::command::kBackupCollection;

}  // namespace

void wirePersonalLibrary(Cvlm1App& app, CMainFrame& frame) {
    using namespace vlm::import;
    const auto always = [] { return true; };
    // Reads CollectionPresent each time it is called, so it follows the collection as it changes.
    // Any nonzero value counts as installed.
    const auto installed = [&app] { return app.CollectionPresent != 0; };
    // Each handler captures its own copy, but the copies still refer to the application.
    // deleteUserData passes its flag on to DeleteUserDataGivingUpInstallation.
    const PersonalLibraryOwners owners{.share = app,
                                       .library = app,
                                       .lists = app,
                                       .status = app,
                                       .files = app,
                                       .texts = app.Texts(),
                                       .deleteUserData = [&app](int flag) { app.DeleteUserDataGivingUpInstallation(flag); }};
    frame.SetCommand(kAddBook, always, [owners, &frame] { OnAppendBook(owners, frame); });
    frame.SetCommand(kRemoveCollection, installed, [owners, &frame] { OnRemoveCollection(owners, frame); });
    frame.SetCommand(kCheckTextFiles, always, [owners, &frame] { OnCheckTextFiles(owners, frame); });
    frame.SetCommand(kBackupCollection, installed, [owners, &frame] { OnBackupCollection(owners, frame); });
}

}  // namespace vlm::program
