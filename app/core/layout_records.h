#pragma once
// The layout records after the settings fields: window placements (44 bytes)
// of resizable dialogs and sheets and splitter positions (u32) of pages. They
// are handed out in the order the windows are constructed and collected in the
// order they are destroyed. Once the saved records run short every later
// window gets none, so a short or missing tail never gives one window
// another's placement.
#include "app/core/window_placement.h"

#include <cstdint>
#include <optional>
#include <string>

class LayoutRecords {
public:
    // The bytes after the last settings field (empty on a first start).
    void load(std::string tail);
    void clear() { load({}); }

    std::optional<WindowPlacement> nextPlacement();
    std::optional<std::int32_t> nextSplitter();

    void appendPlacement(const WindowPlacement& p) { p.append(collected_); }
    void appendSplitter(std::int32_t offset);

    // What the destroyed windows left, to be written after the fields.
    const std::string& collected() const { return collected_; }
    void clearCollected() { collected_.clear(); }

private:
    bool take(std::size_t n);

    std::string saved_;
    std::size_t next_ = 0;
    bool exhausted_ = true;
    std::string collected_;
};
