#pragma once
// The owners the main frame is handed, taken from the application object.
// Inline, so the tests that make a frame take them as the program does.
#include "app/ui/vlm1_app.h"
#include "frame/ui/frame_services.h"

namespace vlm::program {

inline vlm::frame::FrameServices frameServicesOf(Cvlm1App& app) {
    return {.share = app,
            .library = app,
            .libraryText = app,
            .files = app,
            .settings = app,
            .statusLine = app,
            .opening = app,
            .lists = app,
            .status = app,
            .texts = app.Texts()};
}

}  // namespace vlm::program
