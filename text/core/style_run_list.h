#pragma once
// The style of every character of a text as a partition into runs: the
// counts add up to the text length and neighbours never share a style after
// a deletion merges them.
#include "text/core/style_run.h"

#include <vector>

namespace vlm::text {

class StyleRunList {
public:
    // Gives count characters from start the style; nothing when count < 1.
    void SetRangeStyle(int style, int start, int count);
    // Removes count characters from start; false (and nothing changed) when
    // the range is not inside the runs.
    bool DeleteRunRange(int start, int count);
    // Inserted characters take the style of the run they follow (the first
    // run's at position 0).
    void ExtendRunAt(int position, int count);
    // The style of the character at position; 0 beyond the end.
    int StyleAt(int position) const;

    void Reset(int length, int style = 0);
    void Clear() { m_runs.clear(); }
    int Total() const;
    bool Empty() const { return m_runs.empty(); }
    const std::vector<StyleRun>& Runs() const { return m_runs; }

private:
    std::vector<StyleRun> m_runs;
};

}  // namespace vlm::text
