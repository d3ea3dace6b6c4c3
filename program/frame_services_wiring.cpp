#include "program/frame_services_wiring.h"

#include "app/ui/vlm1_app.h"
#include "reader/ui/picture_commands.h"
#include "reader/ui/splitfrm.h"
#include "search/ui/srch_win.h"

namespace vlm::program {

vlm::frame::FrameServices frameServicesOf(Cvlm1App& app) {
    return {app,
            app,
            app,
            app,
            app,
            app,
            app,
            app,
            app,
            [&app](QWidget* picture, int command) { return vlm::reader::RunPictureCommand(app, picture, command); },
            [&app](vlm::search::SearchResultsHost* host, QWidget* parent) { return new CSrchWin(app, host, parent); },
            [&app](vlm::reader::AttachmentSource* source) { return new CSplitfrm(app, source); }};
}

}  // namespace vlm::program
