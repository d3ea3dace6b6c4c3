#pragma once
// What the navigation sheets are handed from the application: the owners of
// the state their pages use, and the pages of other subsystems that two of
// the sheets hold.
#include "app/ui/vlm1_app.h"
#include "navigation/ui/navigation_owners.h"
#include "navigation/ui/range_sheet.h"
#include "navigation/ui/subject_sheet.h"

namespace vlm::program {

// Inline, so the tests that make a sheet take its owners as the program does.
inline vlm::nav::NavigationOwners navigationOwners(Cvlm1App& app) {
    return {.share = app,
            .library = app,
            .settings = app.m_settings,
            .status = app,
            .opening = app,
            .libraryText = app,
            .lists = app,
            .userFiles = app.FileServices()};
}

vlm::nav::RangePageMakers rangePageMakers(Cvlm1App& app);
vlm::nav::SubjectPageMakers subjectPageMakers(Cvlm1App& app);

}  // namespace vlm::program
