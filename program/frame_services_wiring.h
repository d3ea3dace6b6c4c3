#pragma once
// The owners the main frame is handed, taken from the application object, and
// the windows from other folders the frame makes that still ask for the
// application itself.
#include "frame/ui/frame_services.h"

class Cvlm1App;

namespace vlm::program {

vlm::frame::FrameServices frameServicesOf(Cvlm1App& app);

}  // namespace vlm::program
