#pragma once
// What the navigation sheets are handed from the application: the owners of
// the state their pages use, and the search's pages the range sheet holds.
#include "navigation/ui/navigation_owners.h"
#include "navigation/ui/range_sheet.h"

class Cvlm1App;

namespace vlm::program {

vlm::nav::NavigationOwners navigationOwners(Cvlm1App& app);
vlm::nav::RangePageMakers rangePageMakers(Cvlm1App& app);

}  // namespace vlm::program
