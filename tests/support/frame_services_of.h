#pragma once
// The main frame's owners taken from a test's application object, with the
// windows the frame makes built as the program builds them.
#include "app/ui/vlm1_app.h"
#include "frame/ui/frame_services.h"
#include "reader/ui/picture_commands.h"
#include "reader/ui/splitfrm.h"
#include "search/ui/srch_win.h"

namespace vlm::test {

inline vlm::frame::FrameServices frameServicesOf(Cvlm1App& app) {
    return {app, app, app, app, app, app, app, app, app,
            [&app](QWidget* picture, int command) { return vlm::reader::RunPictureCommand(app, picture, command); },
            [&app](vlm::search::SearchResultsHost* host, QWidget* parent) { return new CSrchWin(app, host, parent); },
            [&app](vlm::reader::AttachmentSource* source) { return new CSplitfrm(app, source); }};
}

}  // namespace vlm::test
