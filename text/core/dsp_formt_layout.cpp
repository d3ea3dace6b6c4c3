// Itemising, shaping, fitting and ordering the runs of lines.
#include "text/core/dsp_formt.h"

#include "app/core/share.h"
#include "platform/script/break.h"
#include "platform/script/hit_test.h"
#include "platform/script/itemize.h"
#include "platform/script/layout.h"
#include "platform/script/shaped_parts.h"

#include <algorithm>
#include <cmath>

using namespace vlm;

namespace {
QStringView viewOf(const vlm::text::TextBuffer& text, int start, int count) {
    // A view into the buffer with no copy; callers keep start plus count within the text.
    return QStringView(text.data() + start, count);
}

}  // namespace

// Splits text[start, start + count) wherever a script item or a style run ends, so that each run
// has one style and one analysis; runs come back unshaped. An empty range, or items the memo
// cannot give, reports an internal error (when there is a share) and gives no runs.
std::vector<StyleRun> CDspFormt::ItemizeRange(int start, int count, const ScriptState& state) {
    std::vector<StyleRun> out;
    const std::vector<ScriptItem>* found =
        count > 0 ? m_itemMemo.Items(std::u16string_view(m_text.data() + start, static_cast<std::size_t>(count)),
                                     m_ScriptControl, state)
                  : nullptr;
    if (!found) {
        if (m_pShare) m_pShare->InternalErrorMess("DSPFORMT", "152");
        return out;
    }
    const std::vector<ScriptItem>& items = *found;
    const auto& runs = m_runs.Runs();
    std::size_t r = 0;
    int runStart = 0;
    while (r < runs.size() && runStart + runs[r].count <= start) runStart += runs[r++].count;
    std::size_t item = 0;
    const int end = start + count;
    for (int pos = start; pos < end;) {
        // charPos is relative to start; the entry after the current item gives its end.
        const int itemEnd = start + items[item + 1].charPos;
        // A run list that does not cover the text leaves the rest in style 0.
        const int styleEnd = r < runs.size() ? runStart + runs[r].count : end;
        // Each run ends at the nearest boundary: with pos 5, item end 10, style end 7 and range
        // end 12 the run is 2 characters, and the next starts at 7 in the same item.
        const int stop = std::min({itemEnd, styleEnd, end});
        out.push_back({stop - pos, r < runs.size() ? runs[r].style : 0, items[item].analysis, nullptr, 0});
        pos = stop;
        if (pos >= itemEnd && item + 2 < items.size()) ++item;
        if (pos >= styleEnd && r < runs.size()) runStart += runs[r++].count;
    }
    return out;
}

ScriptStatus CDspFormt::ShapeRun(StyleRun& run, int start) {
    // A style index the engine lacks falls back to style 0. A missing style cache, an empty run or
    // a run outside the text gives InvalidArgument, and the run is left as it was.
    const CSTYLE* style = Style(run.style) ? Style(run.style) : Style(0);
    if (!style || !style->cache || run.count < 1 || start < 0 || start + run.count > m_nTextLength)
        return ScriptStatus::InvalidArgument;
    if (m_bLogicalOrder) run.analysis.flags |= ScriptAnalysis::kLogicalOrder;
    if (m_bNoGlyphIndex) run.analysis.flags |= ScriptAnalysis::kNoGlyphIndex;
    const QStringView text = viewOf(m_text, start, run.count);
    auto shaped = std::make_shared<ShapedText>();
    // Room beyond twice the characters: marks stacked on one letter may ask for more.
    const int room = 3 * run.count + 8;
    // Characters the style's face lacks come from another face a cluster at
    // a time; the rest of the item stays in the style's face.
    const ScriptStatus status = ScriptShape(*style->cache, text, run.analysis, room, *shaped, true);
    if (status != ScriptStatus::Ok) return status;
    AbcWidths abc;
    if (ScriptPlace(*shaped, abc) != ScriptStatus::Ok) return ScriptStatus::Failed;
    // The run's width is the placed total advance, rounded to whole units.
    run.width = static_cast<int>(std::lround(abc.total()));
    run.shaped = std::move(shaped);
    return ScriptStatus::Ok;
}

// Returns how many characters of runs[index] go on the line, 0 for none. A partial fit cuts the
// run in two: runs[index] keeps the head and the rest is inserted right after it, both with widths
// placed anew.
int CDspFormt::FitRun(std::vector<StyleRun>& runs, std::size_t index, int runStart, int available, bool firstOnLine,
                      RangeBreaks& breaks) {
    StyleRun& run = runs[index];
    std::vector<qreal> widths;
    // Nothing measurable: a run alone on its line still goes on it, so layout moves on.
    if (!run.shaped || ScriptGetLogicalWidths(*run.shaped, widths) != ScriptStatus::Ok) return firstOnLine ? run.count : 0;
    qreal used = 0;
    int fit = 0;
    // The comparison is strict: widths 10, 10, 10 fit 2 characters in 25, but only 1 in 20.
    while (fit < run.count && used + widths[static_cast<std::size_t>(fit)] < available)
        used += widths[static_cast<std::size_t>(fit++)];
    if (fit >= run.count) return run.count;
    if (!BreaksOf(breaks)) return firstOnLine ? run.count : 0;
    // Break attributes are indexed from the range's start, so runStart - breaks.start is this
    // run's first character.
    const LogicalAttributes* attributes = breaks.attributes->data() + (runStart - breaks.start);
    int taken = fit;
    while (taken > 0 && !attributes[taken].softBreak && !attributes[taken].whiteSpace) --taken;
    if (taken == 0 && firstOnLine) {
        // A word wider than the line: its first cluster goes on the line alone.
        const int firstCluster = run.shaped->clusterMap.empty() ? 0 : run.shaped->clusterMap[0];
        taken = 1;
        while (taken < run.count && run.shaped->clusterMap[static_cast<std::size_t>(taken)] == firstCluster) ++taken;
    }
    if (taken == 0) return 0;
    if (taken < run.count) {
        // The whole shaping is held while both halves are sliced from it.
        const std::shared_ptr<const ShapedText> whole = run.shaped;
        StyleRun rest{run.count - taken, run.style, run.analysis, sliceShaped(*whole, taken, run.count - taken), 0};
        run.count = taken;
        run.shaped = sliceShaped(*whole, 0, taken);
        for (StyleRun* part : {&run, &rest}) {
            AbcWidths abc;
            if (part->shaped && ScriptPlace(*part->shaped, abc) == ScriptStatus::Ok)
                part->width = static_cast<int>(std::lround(abc.total()));
            else
                part->shaped.reset();  // shaped again when its turn comes
        }
        runs.insert(runs.begin() + static_cast<long>(index) + 1, rest);
        // A head whose slice could not be placed is shaped again from its first character; if that
        // fails its width counts as 0.
        if (!runs[index].shaped && ShapeRun(runs[index], runStart) != ScriptStatus::Ok) runs[index].width = 0;
    }
    return taken;
}

const std::vector<LogicalAttributes>* CDspFormt::BreaksOf(RangeBreaks& breaks) {
    // Found once for all the lines of the range.
    if (!breaks.known) {
        breaks.known = true;
        breaks.attributes = m_itemMemo.Breaks(
            std::u16string_view(m_text.data() + breaks.start, static_cast<std::size_t>(breaks.count)));
    }
    return breaks.attributes;
}

void CDspFormt::EndLineAtBreak(LineBuild& line, std::vector<StyleRun>& runs, std::size_t next, int& pos, int& used,
                               RangeBreaks& breaks) {
    // Without break attributes the line stays as it is.
    const std::vector<LogicalAttributes>* attributes = BreaksOf(breaks);
    if (!attributes) return;
    auto breakable = [&](int p) {
        const LogicalAttributes& a = (*attributes)[static_cast<std::size_t>(p - breaks.start)];
        return a.softBreak || a.whiteSpace;
    };
    // A line may already end at pos, and then nothing moves.
    if (breakable(pos)) return;
    int at = pos - 1;
    while (at > line.first && !breakable(at)) --at;
    // Nowhere to break on the whole line: it ends where it is full.
    if (at <= line.first) return;

    // The runs from the one holding the break on go back to be laid out again.
    std::size_t k = line.runs.size();
    int runStart = pos;
    while (k > 0 && runStart > at) runStart -= line.runs[--k].count;
    std::vector<StyleRun> back(std::make_move_iterator(line.runs.begin() + static_cast<long>(k)),
                               std::make_move_iterator(line.runs.end()));
    line.runs.erase(line.runs.begin() + static_cast<long>(k), line.runs.end());
    for (const StyleRun& run : back) used -= run.width;
    // The run holding at is cut: its characters before at stay on the line and the rest goes back.
    if (runStart < at) {
        StyleRun& cut = back.front();
        const int taken = at - runStart;
        StyleRun head{taken, cut.style, cut.analysis, cut.shaped ? sliceShaped(*cut.shaped, 0, taken) : nullptr, 0};
        cut.shaped = cut.shaped ? sliceShaped(*cut.shaped, taken, cut.count - taken) : nullptr;
        cut.count -= taken;
        cut.width = 0;
        AbcWidths abc;
        if (cut.shaped && ScriptPlace(*cut.shaped, abc) == ScriptStatus::Ok)
            cut.width = static_cast<int>(std::lround(abc.total()));
        else
            cut.shaped.reset();  // shaped again when its turn comes
        if (head.shaped && ScriptPlace(*head.shaped, abc) == ScriptStatus::Ok)
            head.width = static_cast<int>(std::lround(abc.total()));
        else if (ShapeRun(head, runStart) != ScriptStatus::Ok)
            head.width = 0;
        used += head.width;
        line.runs.push_back(std::move(head));
    }
    // Inserting before runs[next] makes the next line start at at.
    runs.insert(runs.begin() + static_cast<long>(next), std::make_move_iterator(back.begin()),
                std::make_move_iterator(back.end()));
    pos = at;
    line.fitted = true;
}

// Each line goes to take as soon as it is built; lines already handed over stay handed over when
// shaping fails later.
bool CDspFormt::BreakLines(int start, int count, const std::function<bool(LineBuild&)>& take) {
    if (count <= 0 || Available() <= 0) return true;
    // A paragraph reads in its first strong character's direction (a
    // translation in English inside Arabic text reads left to right); one
    // without any keeps the engine's.
    const int direction = ParagraphDirection(start);
    // A paragraph without a strong character uses m_bRightToLeft.
    const bool rightToLeft = direction < 0 ? m_bRightToLeft != 0 : direction == 1;
    std::vector<StyleRun> runs = ItemizeRange(start, count, ParagraphState(direction));
    RangeBreaks breaks;
    breaks.start = start;
    breaks.count = count;
    std::size_t i = 0;
    int pos = start;
    while (i < runs.size()) {
        LineBuild line;
        line.first = pos;
        line.rightToLeft = rightToLeft;
        int used = 0;
        while (i < runs.size()) {
            // Runs are shaped on first need; pos is the run's first character because runs are
            // consumed in order.
            if (!runs[i].shaped && ShapeRun(runs[i], pos) != ScriptStatus::Ok) return false;
            // Without wrapping every run of the range goes on one line.
            if (!m_bWrap || used + runs[i].width <= Available()) {
                used += runs[i].width;
                pos += runs[i].count;
                line.runs.push_back(std::move(runs[i++]));
                continue;
            }
            // FitRun cuts the run, so runs[i] is now the head that fits and the rest waits as
            // runs[i + 1].
            if (used < Available() &&
                FitRun(runs, i, pos, Available() - used, line.runs.empty(), breaks) > 0) {
                used += runs[i].width;
                pos += runs[i].count;
                line.runs.push_back(std::move(runs[i++]));
                line.fitted = true;
            } else if (!line.runs.empty()) {
                // Where two runs meet a line may not break ("(199" and ")").
                EndLineAtBreak(line, runs, i, pos, used, breaks);
            }
            break;
        }
        // A run that fits nowhere takes a line of its own even when wider than the text, so the
        // loop always advances.
        if (line.runs.empty()) {
            // Never leave a run behind for ever: it takes a line of its own.
            used = runs[i].width;
            pos += runs[i].count;
            line.runs.push_back(std::move(runs[i++]));
        }
        line.count = pos - line.first;
        line.width = used;
        // The line is as tall as its tallest style plus the spacing, and at least the spacing.
        line.height = m_nLineSpacing;
        for (const StyleRun& run : line.runs)
            if (const CSTYLE* style = Style(run.style)) line.height = std::max(line.height, style->height + m_nLineSpacing);
        // take answering false stops the breaking, and the result is still true.
        if (!take(line)) break;
    }
    return true;
}

bool CDspFormt::LayoutParagraph(int& y, int start, int count) {
    // An empty paragraph, or no width to lay out in, still moves y down by one line height.
    if (count <= 0 || Available() <= 0) {
        y += m_nLineHeight;
        return true;
    }
    return BreakLines(start, count, [&](LineBuild& line) {
        AddLine(y, line);
        return true;
    });
}

bool CDspFormt::BreakRange(int start, int count) {
    if (Available() <= 0 || count <= 0) return true;
    // Leaves m_nLineHeight and m_nFirstShown as those of the range's last line.
    return BreakLines(start, count, [&](LineBuild& line) {
        m_nLineHeight = line.height;
        m_nFirstShown = line.first;
        return true;
    });
}

bool CDspFormt::BreakRangeFrom(int start, int count) {
    if (Available() <= 0 || count <= 0) return true;
    // Only the range's first line is built: m_nLineHeight becomes its height.
    return BreakLines(start, count, [&](LineBuild& line) {
        m_nLineHeight = line.height;
        return false;
    });
}

void CDspFormt::AddLine(int& y, LineBuild& build) {
    // The line keeps its runs in drawing order, each with its logical offset in runOffsets and its
    // left edge in runX.
    auto line = std::make_unique<CTextline>();
    line->y = y;
    line->firstChar = build.first;
    line->charCount = build.count;
    line->width = build.width;
    line->height = build.height;
    line->rightToLeft = build.rightToLeft;
    const bool rtl = build.rightToLeft;
    const int n = static_cast<int>(build.runs.size());
    std::vector<std::uint8_t> levels;
    for (const StyleRun& run : build.runs) levels.push_back(static_cast<std::uint8_t>(run.analysis.state.bidiLevel()));
    std::vector<int> logicalToVisual;
    // Runs are reordered by their bidi levels; when that fails or gives the wrong count, a
    // right-to-left line reverses the logical order and a left-to-right one keeps it.
    if (ScriptLayout(levels, nullptr, &logicalToVisual) != ScriptStatus::Ok ||
        static_cast<int>(logicalToVisual.size()) != n) {
        logicalToVisual.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) logicalToVisual[static_cast<std::size_t>(i)] = rtl ? n - 1 - i : i;
    }
    line->runs.resize(static_cast<std::size_t>(n));
    line->runOffsets.resize(static_cast<std::size_t>(n));
    line->runX.resize(static_cast<std::size_t>(n));
    int offset = 0;
    for (int i = 0; i < n; ++i) {
        const int visual = logicalToVisual[static_cast<std::size_t>(i)];
        // Drawing order: from the left edge, or from the right edge in a right-to-left line.
        const auto slot = static_cast<std::size_t>(rtl ? n - 1 - visual : visual);
        line->runOffsets[slot] = offset;
        offset += build.runs[static_cast<std::size_t>(i)].count;
        line->runs[slot] = std::move(build.runs[static_cast<std::size_t>(i)]);
    }
    // Left-to-right runs are placed from the left edge; right-to-left ones from the right edge,
    // each x being the run's left edge: with the right edge at 400 and widths 50 and 30, runX is
    // 350 and then 320.
    int x = rtl ? m_rcText.left() + m_rcText.width() : m_rcText.left();
    for (int s = 0; s < n; ++s) {
        const int w = line->runs[static_cast<std::size_t>(s)].width;
        if (rtl) x -= w;
        line->runX[static_cast<std::size_t>(s)] = x;
        if (!rtl) x += w;
    }
    y += line->height;
    m_lines.push_back(std::move(line));
}

void CDspFormt::FreeLines() {
    m_lines.clear();
    m_bFullRepaint = 1;
}

void CDspFormt::FreeLinesAfter() {
    // The shown lines and one more are kept; lines laid out after them are freed.
    const std::size_t keep = static_cast<std::size_t>(std::max(m_nShownLines, 0)) + 1;
    if (m_lines.size() > keep) m_lines.resize(keep);
}

int CDspFormt::ParagraphEndFrom(int position) const {
    int p = position;
    while (p < m_nTextLength && TextAt(p) != u'\n') ++p;
    // One past the paragraph's line feed, or the text length when none follows.
    return std::min(p + 1, m_nTextLength);
}

int CDspFormt::ParagraphDirection(int position) const {
    // Only the first strong character counts, and the search stops at the line feed that ends the
    // paragraph.
    for (int p = ParagraphStartBefore(position); p < m_nTextLength; ++p) {
        const QChar c(TextAt(p));
        if (c == u'\n') break;
        switch (c.direction()) {
        case QChar::DirL: return 0;
        case QChar::DirR:
        case QChar::DirAL: return 1;
        default: break;
        }
    }
    return -1;
}

ScriptState CDspFormt::ParagraphState(int direction) const {
    ScriptState state = m_ScriptState;
    // A paragraph with no strong character, or one whose direction matches the engine's level
    // parity, keeps the engine's state.
    if (direction < 0 || direction == (state.bidiLevel() & 1)) return state;
    if (direction == 0) {
        state.bits &= ScriptState::kLeftToRightMask;
    } else {
        state.setBidiLevel(1);
        state.bits |= ScriptState::kArabicNumContext;
    }
    return state;
}

int CDspFormt::ParagraphStartBefore(int position) const {
    int p = std::min(position, m_nTextLength) - 1;
    while (p >= 0 && TextAt(p) != u'\n') --p;
    return p + 1;
}

bool CDspFormt::Relayout() {
    // Measures the whole text paragraph by paragraph without keeping lines: each line's first
    // character, the total height and the widest line, where a line cut to the width counts as the
    // full width. It stops at the first paragraph whose shaping fails.
    m_nLineCount = 0;
    m_nTotalHeight = 0;
    m_nWidestLine = 0;
    m_bCaretUpdate = 0;
    FreeLines();
    m_aLineStarts.clear();
    int y = 0;
    bool ok = true;
    for (int p = 0; p < m_nTextLength && ok;) {
        const int end = ParagraphEndFrom(p);
        ok = BreakLines(p, end - p, [&](LineBuild& line) {
            m_aLineStarts.push_back(line.first);
            y += line.height;
            m_nWidestLine = std::max(m_nWidestLine, line.fitted ? Available() : line.width);
            return true;
        });
        p = end;
    }
    m_nLineCount = static_cast<int>(m_aLineStarts.size());
    m_nTotalHeight = y;
    return ok;
}

int CDspFormt::XOfPosition(const CTextline& line, int position, bool trailing) const {
    // Past the line's characters, or at the line feed that closes its
    // paragraph: the end where drawing stopped. The line feed has no width
    // of its own and the shaper may join it to the letter before it (ى after
    // a lam-alef), whose leading edge would put the caret before that letter.
    const int end = line.rightToLeft ? m_rcText.left() + m_rcText.width() - line.width : m_rcText.left() + line.width;
    // The line feed that closes the line's paragraph puts the caret at the line's end.
    if (position == line.lastChar() && position < m_nTextLength && TextAt(position) == u'\n') return end;
    for (int s = 0; s < line.runCount(); ++s) {
        const StyleRun& run = line.runs[static_cast<std::size_t>(s)];
        const int from = line.firstChar + line.runOffsets[static_cast<std::size_t>(s)];
        // Only the run holding position, with its shaping, gives the x.
        if (position < from || position >= from + run.count || !run.shaped) continue;
        qreal x = 0;
        // When the shaper cannot answer, the caret goes to the run's own origin.
        if (ScriptCPtoX(position - from, trailing, *run.shaped, x) != ScriptStatus::Ok) x = 0;
        return line.runX[static_cast<std::size_t>(s)] + static_cast<int>(std::lround(x));
    }
    return end;
}

int CDspFormt::PositionAtX(const CTextline& line, int x) const {
    for (int s = 0; s < line.runCount(); ++s) {
        const StyleRun& run = line.runs[static_cast<std::size_t>(s)];
        const int left = line.runX[static_cast<std::size_t>(s)];
        // x must lie within a run's [left, left + width); outside every run the answer is -1.
        if (x < left || x >= left + run.width || !run.shaped) continue;
        int cp = 0, trailing = 0;
        if (ScriptXtoCP(x - left, *run.shaped, cp, trailing) != ScriptStatus::Ok) cp = trailing = 0;
        // A hit on the trailing half counts as the next character, kept within the run: cp 3
        // trailing in a 4-character run gives 3, not 4.
        const int within = std::clamp(cp + trailing, 0, run.count - 1);
        return line.firstChar + line.runOffsets[static_cast<std::size_t>(s)] + within;
    }
    return -1;
}
