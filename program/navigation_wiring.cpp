#include "program/navigation_wiring.h"

#include "app/ui/vlm1_app.h"

namespace vlm::program {

vlm::nav::NavigationOwners navigationOwners(Cvlm1App& app) {
    return {app, app, app.m_settings, app, app, app, app, app.FileServices()};
}

}  // namespace vlm::program
