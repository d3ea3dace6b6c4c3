#pragma once
// What the Range sheet's summary page asks of the pages it gathers from that
// live in other parts of the program: the beliefs range page (a tree of the
// navigation) and the card range page (the notes').
#include "app/core/tree_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::search {

// One selected row of a range page, as the summary shows and builds it.
struct RangePageEntry {
    std::string kind;  // summary column 0 (program code)
    std::string text;  // summary column 1
    std::uint32_t unit = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};


class RangeEntryPage {
public:
    virtual ~RangeEntryPage() = default;
    // Takes the page's selection and answers one entry per selected row.
    virtual std::vector<RangePageEntry> GetSelection() = 0;
    virtual int SelectedCount() const = 0;
    // Deselects selection entry i and drops it.
    virtual void RemoveEntry(int i) = 0;
};


class BeliefsRangeLink : public RangeEntryPage {
public:
    // The tree list's selection, focus and expanded rows for a range archive,
    // and their return from one; false when a row does not fit the tree.
    virtual vlm::TreeState ArchiveState() const = 0;
    virtual bool ApplyArchiveState(const vlm::TreeState& state) = 0;
};


class CardRangeLink : public RangeEntryPage {
public:
    virtual std::uint32_t SortColumn() const = 0;
    virtual void SetSortColumn(std::uint32_t column) = 0;
    // Nothing selected: the state after a range archive is loaded.
    virtual void ClearSelection() = 0;
};

}  // namespace vlm::search
