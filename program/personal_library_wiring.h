#pragma once
// The frame's My Library commands, connected to the import's commands.
class CMainFrame;
class Cvlm1App;

namespace vlm::program {

void wirePersonalLibrary(Cvlm1App& app, CMainFrame& frame);

}  // namespace vlm::program
