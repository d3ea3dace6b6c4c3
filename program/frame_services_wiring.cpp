/*
 * Hands the main frame its services: the application object fills nine slots, and its Texts() the
 * tenth.
 */
#include "program/frame_services_wiring.h"

#include "app/ui/vlm1_app.h"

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
            app.Texts()};
}

}  // namespace vlm::program
