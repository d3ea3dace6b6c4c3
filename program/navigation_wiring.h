#pragma once
// What the navigation sheets are handed from the application: the owners of
// the state their pages use, and the pages of other subsystems that two of
// the sheets hold.
#include "navigation/ui/navigation_owners.h"
#include "navigation/ui/range_sheet.h"
#include "navigation/ui/subject_sheet.h"

class Cvlm1App;

namespace vlm::program {

vlm::nav::NavigationOwners navigationOwners(Cvlm1App& app);
vlm::nav::RangePageMakers rangePageMakers(Cvlm1App& app);
vlm::nav::SubjectPageMakers subjectPageMakers(Cvlm1App& app);

}  // namespace vlm::program
