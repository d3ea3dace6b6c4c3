#include "program/navigation_wiring.h"

#include "app/ui/vlm1_app.h"
#include "notes/ui/cards_sel_page.h"
#include "notes/ui/subject_page.h"
#include "search/ui/range_summary_page.h"

namespace vlm::program {

vlm::nav::RangePageMakers rangePageMakers(Cvlm1App& app) {
    vlm::nav::RangePageMakers pages;
    pages.books = [&app](CRange1::Seed seed) { return new CRange1({app, app, app, app.FileServices(), app, app}, std::move(seed)); };
    pages.summary = [&app](std::vector<vlm::search::RangeOther> named, std::size_t searchRangeCount) {
        return new CSelsrch({app, app, app, app.FileServices(), app, app}, std::move(named), searchRangeCount);
    };
    return pages;
}

vlm::nav::SubjectPageMakers subjectPageMakers(Cvlm1App& app) {
    vlm::nav::SubjectPageMakers pages;
    pages.subject = [&app] { return new CSubject({app, app.m_settings, app, app, app.FileServices()}); };
    pages.cards = [&app](CSubject& subjects) { return new CCardsSel(app, app.m_settings, app, subjects); };
    return pages;
}

}  // namespace vlm::program
