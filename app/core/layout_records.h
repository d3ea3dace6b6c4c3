#pragma once
// The layout records after the settings fields: window placements (44 bytes)
// of resizable dialogs and sheets and splitter positions (u32) of pages. They
// are handed out while the main window makes its windows, in the order they
// are constructed, and collected at the close in that same order. Once the
// saved records run short every later window gets none, so a short or
// missing tail never gives one window another's placement.
#include "app/core/window_placement.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vlm {

class LayoutRecords {
public:
    // The bytes after the last settings field (empty on a first start).
    void load(std::string tail);
    void clear() { load({}); }

    std::optional<WindowPlacement> nextPlacement();
    std::optional<std::int32_t> nextSplitter();
    // The windows that keep their layout have been made: later ones take no
    // records and keep none.
    void endHandingOut();
    bool handingOut() const { return handingOut_; }

    // The records the windows leave at the close, in the order they were made.
    void appendRecords(const std::string& records) { collected_ += records; }

    // What the windows left, to be written after the fields.
    const std::string& collected() const { return collected_; }
    void clearCollected() { collected_.clear(); }

private:
    bool take(std::size_t n);

    std::string saved_;
    std::size_t next_ = 0;
    bool exhausted_ = true;
    bool handingOut_ = true;
    std::string collected_;
};

}  // namespace vlm
