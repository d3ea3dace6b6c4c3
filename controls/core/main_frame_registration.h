#pragma once
// What the wiring asks of the kit's link to the main frame (frame_link.h):
// whether where the messages go was registered (the start checks it).
namespace vlm::controls {

bool mainFrameRegistered();

}  // namespace vlm::controls
