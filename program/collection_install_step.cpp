/*
 * Copies a prepared personal collection with a progress window and reports each file that failed.
 * The window appears only at the first progress step and is hidden and destroyed before the result
 * is looked at.
 */
#include "program/collection_install_step.h"

#include "app/core/collection_install.h"
#include "app/core/share.h"
#include "app/core/status_file.h"
#include "app/core/ui_string_numbers.h"
#include "controls/ui/prog.h"
#include "platform/long_operation.h"

#include <cstdio>
#include <memory>

namespace vlm::program {

bool installCollectionWithProgress(CShare& share, const StatusValues& status) {
    auto window = std::make_unique<CPublicProg>(nullptr);
    const std::string format = share.UiString(vlm::ui_string::kMegabytesOfMegabytes);
    const auto counter = [&](std::uint32_t done, std::uint32_t total) {
        char text[160];
        // An empty format falls back to plain "done / total"; both values are megabytes.
        std::snprintf(text, sizeof text, format.empty() ? "%u / %u" : format.c_str(), done, total);
        window->setCounterText(text);
    };
    window->setRange(0, 100);
    vlm::CopyProgress progress;
    progress.step = [&](int percent, std::uint32_t doneMB, std::uint32_t totalMB) {
        if (!window->isVisible()) window->show();
        window->setPos(percent);
        counter(doneMB, totalMB);
        // Pumping the event queue on each step keeps the window painted during the long copy.
        vlm::longop::peekAppMessage();
    };
    const vlm::InstallResult result = vlm::InstallCollectionFiles(status.installMode, share.m_folders.pathcoding,
                                                                  status.installFolder, share.m_folders.pathattach,
                                                                  progress);
    window->hide();
    window.reset();
    if (result.ok) return true;
    std::string text;
    // Each failed file goes to the trace log, and together they form one error message, one per
    // line.
    for (const std::string& f : result.failed) {
        share.TraceLog("Installing the personal collection: not copied " + f);
        text += f + "\r\n";
    }
    share.ErrorMess(text);
    return false;
}

}  // namespace vlm::program
