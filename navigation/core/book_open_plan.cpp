/*
 * Plans and runs the opening of the selected book-list rows: each row becomes a single book or a
 * grouped work with its volume count, and the steps then run through BookOpenHooks.
 */
#include "navigation/core/book_open_plan.h"

#include "navigation/core/book_groups_view.h"

namespace vlm::nav {

std::vector<OpenStep> PlanBookListOpen(const std::vector<SelectedBookRow>& rows, int eachVolume,
                                       const std::vector<BookTable>& books) {
    std::vector<OpenStep> steps;
    for (const auto& r : rows) {
        if (r.volume.empty() || eachVolume != 0 || r.volume == "1")
            steps.push_back({r.book, 0});
        else
            steps.push_back({r.book, CountVolumes(books, r.book, r.author, r.title)});
    }
    return steps;
}

int RunBookListOpen(const std::vector<OpenStep>& steps, const BookOpenHooks& h) {
    int opened = 0;
    const auto openOne = [&](int book) {
        // hidePage runs once, just before the first book that actually opens, so a run that opens
        // nothing leaves the page shown.
        if (opened == 0 && h.hidePage) h.hidePage();
        ++opened;
        h.open(book);
    };
    for (const auto& step : steps) {
        if (h.escapePressed && h.escapePressed()) break;
        if (h.peek) h.peek();
        if (step.volumes == 0) {
            openOne(step.book);
            continue;
        }
        const auto chosen = h.chooseVolumes ? h.chooseVolumes(step.book, step.volumes) : std::nullopt;
        // Cancel, or no volume dialog, skips only this work; later steps still run.
        if (!chosen) continue;
        for (const int k : *chosen)
            if (k >= 0 && k < step.volumes) openOne(step.book + k);
    }
    return opened;
}

}  // namespace vlm::nav
