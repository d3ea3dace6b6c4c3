#include "app/core/vlm1_app.h"
#include "controls/core/control_services.h"
#include "frame/ui/emer_exit.h"
#include "controls/core/app_layout_records.h"
#include "controls/ui/gui_asker.h"
#include "controls/ui/list_owner.h"
#include "frame/ui/main_frame.h"
#include "navigation/ui/book_sheet.h"
#include "platform/end_program.h"
#include "platform/file_system.h"
#include "platform/single_instance.h"
#include "platform/system_message.h"
#include "platform/termination_signal.h"
#include "search/ui/edit_srch.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

// VLM_ANSWERS="1,6,..." runs the program unattended: questions take these
// button codes in order (Cancel when they run out) and plain messages go to
// standard error. Used by the end-to-end tests and the benchmarks.
static std::unique_ptr<vlm::ScriptedAsker> unattendedAsker() {
    const char* answers = std::getenv("VLM_ANSWERS");
    if (!answers) return nullptr;
    std::vector<int> codes;
    std::stringstream ss(answers);
    for (std::string item; std::getline(ss, item, ',');)
        if (!item.empty()) codes.push_back(std::atoi(item.c_str()));
    return std::make_unique<vlm::ScriptedAsker>(codes);
}

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName("Velmora2.0");
    QApplication::setApplicationName("Velmora2.0");

    auto scripted = unattendedAsker();
    if (!scripted) {
        vlm::setSystemMessageHook([](const std::string& caption, const std::string& text) {
            QMessageBox::information(nullptr, QString::fromStdString(caption),
                                     QString::fromStdString(text).replace("\r\n", "\n"));
        });
    }

    // One running program per library folder; a second start asks the first
    // to show itself, shows the warning and ends without touching any file.
    const std::string libraryKey = vlm::currentFolder();
    vlm::SingleInstance instance(libraryKey);
    Cvlm1App::s_otherInstanceRunning = [&] {
        if (instance.acquire()) return false;
        vlm::SingleInstance::send(libraryKey, "show");
        return true;
    };

    Cvlm1App theApp;
    if (theApp.ConstructionPending) return 0;
    // The lists and trees rewrite user files under the backup-and-write-state protocol.
    vlm::controls::setSafeWrite([&theApp](const std::string& path, const std::string& bytes) {
        for (int entry = Ccrc::kFirstReadWriteEntry; entry < Ccrc::kFirstReadWriteEntry + Ccrc::kReadWriteEntryCount; ++entry) {
            if (theApp.FilePath(entry) == path) {
                return theApp.SafeWriteFile(entry, bytes);
            }
        }
        return vlm::controls::plainWrite(path, bytes);
    });
    // Resizable dialogs, sheets and splitter pages keep their layout in the settings file.
    AppLayoutRecords layoutStore(theApp);
    setLayoutRecords(&layoutStore);
    // Lists, trees and formatted texts find through the one find dialog.
    vlm::controls::setFindDialogRunner(&CEditSrch::RunFor);

    // Questions show the message dialog; from a worker they wait for the GUI thread.
    GuiAsker guiAsker;
    if (scripted) {
        vlm::setAsker(scripted.get());
    } else {
        vlm::setAsker(&guiAsker);
        theApp.m_askRestore = [&](const std::vector<std::string>& paths) { return askRestoreWithDialog(theApp, paths); };
    }
    QApplication::setLayoutDirection(theApp.UiLanguage == kLangEnglish ? Qt::LeftToRight : Qt::RightToLeft);

    installBookSheetBuilders();
    CMainFrame* frame = nullptr;
    theApp.m_steps.CreateMainFrame = [&]() -> MainFrameInterface* { return frame = CMainFrame::Create(theApp); };
    instance.onShow = [&] {
        if (frame) frame->ShowRunning();
    };
    instance.onClose = [&] {
        if (frame) frame->close();
        else QCoreApplication::exit(0);
    };
    vlm::onTerminationSignal(instance.onClose);
    instance.state = [&]() -> std::string { return frame && frame->isVisible() ? "ready" : "starting"; };

    int code = 0;
    if (theApp.InitInstance()) code = QApplication::exec();
    theApp.ExitInstance();
    vlm::setAsker(nullptr);
    return code;
}
