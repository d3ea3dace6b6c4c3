#pragma once
// What the navigation sheets are handed from the application: the owners of
// the state their pages use.
#include "navigation/ui/navigation_owners.h"

class Cvlm1App;

namespace vlm::program {

vlm::nav::NavigationOwners navigationOwners(Cvlm1App& app);

}  // namespace vlm::program
