#pragma once
// The Range sheet (command::kRangeSheet): the books, beliefs, card and summary
// pages over the frame's saved range; OK builds the frame's search range.
#include "navigation/ui/navigation_owners.h"
#include "search/ui/range_books_page.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CAllControlsSheet;
class CAqRange;
class CCardRang;
class CMainFrame;
class CSelsrch;

namespace vlm::nav {

// The sheet's books and summary pages, which belong to the search; the wiring
// makes them.
struct RangePageMakers {
    std::function<CRange1*(CRange1::Seed seed)> books;
    std::function<CSelsrch*(std::vector<vlm::search::RangeOther> named, std::size_t searchRangeCount)> summary;
};

class RangeSheet {
public:
    // initialRange: built at the frame's creation without a saved range,
    // every listed book chosen.
    RangeSheet(CMainFrame& frame, bool initialRange, const vlm::nav::NavigationOwners& owners,
               const vlm::nav::RangePageMakers& pages);
    // The beliefs tree's state is kept for the next run.
    ~RangeSheet();
    RangeSheet(const RangeSheet&) = delete;
    RangeSheet& operator=(const RangeSheet&) = delete;

    // Every page made (their lists filled).
    void InitialisePages();
    // The frame's search range from the pages.
    void ApplyToFrame();

    CAllControlsSheet* sheet() const { return m_pSheet.get(); }
    CRange1* booksPage() const { return m_pBooks; }
    CAqRange* beliefsPage() const { return m_pBeliefs; }
    CCardRang* cardsPage() const { return m_pCards; }
    CSelsrch* summaryPage() const { return m_pSummary; }

private:
    CMainFrame& m_frame;
    std::unique_ptr<CAllControlsSheet> m_pSheet;
    CRange1* m_pBooks;
    CAqRange* m_pBeliefs;
    CCardRang* m_pCards;
    CSelsrch* m_pSummary;
};

// command::kRangeSheet: the sheet run modally; OK sets the search range.
void runRangeSheet(CMainFrame& frame, const vlm::nav::NavigationOwners& owners,
                   const vlm::nav::RangePageMakers& pages);
// "initialize RangeSheet" without a search range file: the range of every
// listed book, through the sheet built hidden and destroyed again.
void buildInitialRange(CMainFrame& frame, const vlm::nav::NavigationOwners& owners,
                       const vlm::nav::RangePageMakers& pages);

}  // namespace vlm::nav
