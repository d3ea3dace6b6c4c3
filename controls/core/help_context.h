#pragma once
// The pair behind context help: the window's help id and the control's id,
// set by the F1 and right-click handlers before the frame shows the help tip.
#include <atomic>

extern std::atomic<int> g_nHelpWindowId;
extern std::atomic<int> g_nHelpControlId;

// Last splitter positions of a dialog run modally, for its owner to keep.
extern int g_nLastSplitterPos1983;
extern int g_nLastSplitterPos1984;

namespace vlm::controls {

// F1: the frame's help tip for the pair.
void showContextHelp(int windowId, int controlId);
// Right click: the pair is set; the application's hook decides what to show
// (nothing by default).
void noteContextHelp(int windowId, int controlId);

}  // namespace vlm::controls
