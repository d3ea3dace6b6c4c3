#pragma once
// The main frame's owners taken from a test's application object, with the
// windows the frame makes built as the program builds them.
#include "app/ui/vlm1_app.h"
#include "frame/ui/frame_services.h"

namespace vlm::test {

inline vlm::frame::FrameServices frameServicesOf(Cvlm1App& app) {
    return {app, app, app, app, app, app, app, app, app,
            app.Texts()};
}

}  // namespace vlm::test
