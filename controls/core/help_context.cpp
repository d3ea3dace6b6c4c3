/*
 * Holds the window and control ids of the last context-help request; the F1 path then asks the
 * frame for its context-help command.
 */
#include "controls/core/help_context.h"

#include "app/core/command_numbers.h"
#include "controls/core/frame_link.h"

std::atomic<int> g_nHelpWindowId{0};
std::atomic<int> g_nHelpControlId{0};
int g_nLastSplitterPos1983 = -1;
int g_nLastSplitterPos1984 = -1;

namespace vlm::controls {

void showContextHelp(int windowId, int controlId) {
    g_nHelpControlId = controlId;
    g_nHelpWindowId = windowId;
    frameCommand(vlm::command::kContextHelp);
}

void noteContextHelp(int windowId, int controlId) {
    g_nHelpControlId = controlId;
    g_nHelpWindowId = windowId;
}

}  // namespace vlm::controls
