#pragma once
// The resize and splitter conventions of pages and dialogs whose lists sit
// side by side or above each other: a direction resized below 150 pixels is
// left alone; a change is shared between neighbouring lists in proportion
// to their sizes; a vertical bar stays 50 pixels inside the outer edges of
// its neighbours, a horizontal bar the row height plus 40 pixels from the
// top and the bottom.
namespace vlm::controls {

inline constexpr int kMinRelayoutSize = 150;
inline constexpr int kVertSplitterMargin = 50;
inline constexpr int kHorzSplitterExtra = 40;

// The change of one direction: 0 when the new size is below 150 pixels.
int ResizeChange(int newSize, int rememberedSize);
// part's share of change, in proportion to part and other (0 when both are 0).
int ProportionalShare(int change, int part, int other);

struct SplitterLimits {
    int low = 0, high = 0;  // the bar's position may go from low to high
    bool contains(int position) const { return position >= low && position <= high; }
};
// A vertical bar between two neighbours spanning [outerLow, outerHigh].
SplitterLimits VertSplitterLimits(int outerLow, int outerHigh);
// A horizontal bar within [top, bottom] of lists with rows of rowHeight.
SplitterLimits HorzSplitterLimits(int top, int bottom, int rowHeight);

}  // namespace vlm::controls
