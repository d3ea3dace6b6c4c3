#pragma once
// The owners a navigation page is handed, taken from a test's application
// object as the program's wiring takes them.
#include "app/ui/vlm1_app.h"
#include "navigation/ui/navigation_owners.h"

namespace vlm::test {

inline vlm::nav::NavigationOwners navigationOwners(Cvlm1App& app) {
    return {app, app, app.m_settings, app, app, app, app, app.FileServices()};
}

}  // namespace vlm::test
