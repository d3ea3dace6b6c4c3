/*
 * Makes the pages that the range and subject sheets hold. Each maker keeps the application by
 * reference, so it builds every page from the application as it stands when that page is made.
 */
#include "program/navigation_wiring.h"

#include "app/ui/vlm1_app.h"
#include "notes/ui/cards_sel_page.h"
#include "notes/ui/subject_page.h"
#include "search/ui/range_summary_page.h"

namespace vlm::program {

namespace {

// Called again for each page made. FileServices() supplies the file services, and the application
// itself fills the other slots.
vlm::search::RangePageOwners rangePageOwners(Cvlm1App& app) {
    return {.share = app,
            .library = app,
            .files = app,
            .fileServices = app.FileServices(),
            .status = app,
            .lists = app};
}

}  // namespace

vlm::nav::RangePageMakers rangePageMakers(Cvlm1App& app) {
    vlm::nav::RangePageMakers pages;
    pages.books = [&app](CRange1::Seed seed) { return new CRange1(rangePageOwners(app), std::move(seed)); };
    // The named ranges and the search range count go to the summary page unchanged.
    pages.summary = [&app](std::vector<vlm::search::RangeOther> named, std::size_t searchRangeCount) {
        return new CSelsrch(rangePageOwners(app), std::move(named), searchRangeCount);
    };
    return pages;
}

vlm::nav::SubjectPageMakers subjectPageMakers(Cvlm1App& app) {
    vlm::nav::SubjectPageMakers pages;
    pages.subject = [&app] {
        return new CSubject(
            {.share = app, .settings = app.m_settings, .library = app, .opening = app, .files = app.FileServices()});
    };
    // The cards page is made for the subject page that the sheet passes in.
    pages.cards = [&app](CSubject& subjects) { return new CCardsSel(app, app.m_settings, app, subjects); };
    return pages;
}

}  // namespace vlm::program
