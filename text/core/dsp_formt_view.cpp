// The paint procedure without drawing: display modes, hits, caret and selection.
#include "text/core/dsp_formt.h"

#include "app/core/share.h"

#include <algorithm>

namespace {
// The limit on extra layout passes in PrepareView: with 1 it lays out at most twice, the second
// time only when a selection change left the caret below the last shown character.
constexpr int kMaxRestarts = 1;
}

// Fills an unset (negative) anchor or head from the caret, orders the two into
// m_nSelStart..m_nSelEnd and reports whether that stored range changed. An empty result over an
// already empty selection counts as no change: anchor 7, head 7 with a stored 3..3 returns false
// and keeps 3..3.
bool CDspFormt::NormalizeSelection() {
    if (m_nAnchor < 0) m_nAnchor = m_nCaretPos;
    if (m_nHead < 0) m_nHead = m_nCaretPos;
    const int start = std::min(m_nAnchor, m_nHead);
    const int end = std::max(m_nAnchor, m_nHead);
    const bool wasEmpty = m_nSelStart == m_nSelEnd;
    if ((start == end && wasEmpty) || (start == m_nSelStart && end == m_nSelEnd)) return false;
    m_nSelStart = start;
    m_nSelEnd = end;
    return true;
}

void CDspFormt::SetCaret(int x, int y) {
    m_nCaretX = x;
    m_nCaretY = y;
    // The height is set only when the caret may show and no tip is up. Line height 16 with spacing
    // 2 gives 14, and it is never below 1; otherwise the previous height stays.
    if (!m_bToolTip && !m_bHelpTip && m_bCaretAllowed) m_nCaretHeight = std::max(m_nLineHeight - m_nLineSpacing, 1);
}

// Turns the pending press, then the pending drag, into anchor and head at the one resolved caret
// position. When both wait for the same paint, anchor and head end equal, so no range is selected.
void CDspFormt::ApplyClick() {
    // The press before the release (or the moves) when both wait for one paint.
    if (m_bClickPending) {
        if (m_bShift) {
            m_nHead = m_nCaretPos;
        } else {
            // The click is where a later drag or Shift+click selects from.
            m_nAnchor = m_nCaretPos;
            m_nHead = -1;
        }
        m_bClickPending = 0;
    }
    if (m_bDragPending) {
        m_nHead = m_nCaretPos;
        m_bDragPending = 0;
    }
}

// Called for each laid-out line in order. First, if a pointer hit waits and its y falls inside
// this line, it turns the stored x into a character position. Then, if the caret waits to be
// placed and its position lies on this line (or at the text's end on the line that ends the text),
// it computes the caret's pixel x.
void CDspFormt::ResolveOnLine(const CTextline& line) {
    if (m_bHitPending && m_nCaretY >= line.y && m_nCaretY < line.y + line.height) {
        m_bHitPending = 0;
        const int right = m_rcText.left() + m_rcText.width();
        // A negative position means the x lies outside the line's characters.
        int position = PositionAtX(line, m_nCaretX);
        if (position < 0) {
            const bool pastRightEdge = line.rightToLeft ? m_nCaretX >= right : m_nCaretX < m_rcText.left();
            // Before the line's start edge (where a caret at its first
            // character stands) the first character, past its end the last.
            position = pastRightEdge ? line.firstChar : std::max(line.lastChar(), line.firstChar);
        }
        // Keeps the caret on an existing character: with 10 characters, 12 becomes 9; an empty
        // text gives 0.
        m_nCaretPos = std::min(position, std::max(m_nTextLength - 1, 0));
        m_bCaretUpdate = 1;
        ApplyClick();
    }
    const bool onLine = m_nCaretPos >= line.firstChar && m_nCaretPos < line.firstChar + line.charCount;
    const bool atTextEnd = m_nCaretPos == m_nTextLength && line.firstChar + line.charCount == m_nTextLength;
    if (m_bCaretUpdate && (onLine || atTextEnd)) {
        m_bCaretUpdate = 0;
        // SetCaret derives the caret height from m_nLineHeight, so it takes this line's height for
        // the call and is restored after.
        const int saved = m_nLineHeight;
        m_nLineHeight = line.height;
        SetCaret(XOfPosition(line, m_nCaretPos, m_bCaretTrailing), line.y);
        m_nLineHeight = saved;
        m_bCaretTrailing = 0;
    }
}

// The first character of the line that holds position.
static int lineStartOf(CDspFormt& engine, int paragraphStart, int position) {
    // Breaks the paragraph's lines up to position and reads the line start out of m_nFirstShown,
    // which BreakRange works on; the engine's own value is saved and restored around the call.
    const int saved = engine.m_nFirstShown;
    engine.m_nFirstShown = paragraphStart;
    engine.BreakRange(paragraphStart, position - paragraphStart + 1);
    const int start = engine.m_nFirstShown;
    engine.m_nFirstShown = saved;
    return start;
}

void CDspFormt::PageUpWalk(int& top) {
    int i = std::min(top, m_nTextLength - 1);
    if (i > 0 && i == m_nTextLength - 1) --i;
    int sum = 0;
    int candidate = -1;
    while (i >= 0) {
        const int start = lineStartOf(*this, ParagraphStartBefore(i), i);
        sum += m_nLineHeight;
        if (sum > m_nVisibleHeight) {
            // When even the first line walked over does not fit, its own start is used.
            top = candidate >= 0 ? candidate : start;
            return;
        }
        candidate = start;
        if (candidate == 0) break;
        i = candidate - 1;
    }
    // A text shorter than a page, or an empty text, ends at 0.
    top = std::max(candidate, 0);
}

// Each step breaks the paragraph from top and keeps only the first line, because the callback
// returns false; top moves to the start of the following line.
void CDspFormt::LineDownStep(int& top, bool repeat) {
    int steps = repeat ? std::max(m_nScrollSteps, 1) : 1;
    while (steps-- > 0 && top < m_nTextLength) {
        const int end = ParagraphEndFrom(top);
        int next = end;
        BreakLines(top, end - top, [&](LineBuild& line) {
            next = line.first + line.count;
            return false;
        });
        if (next >= m_nTextLength) break;  // the last line stays shown
        top = next;
    }
    // The next repeated scroll takes one step unless Wheel sets the count again.
    m_nScrollSteps = 1;
}

// Each step moves top to the start of the line that holds the character before the current top;
// the clamp lets a top past the end still find the last line.
void CDspFormt::LineUpStep(int& top, bool repeat) {
    int steps = repeat ? std::max(m_nScrollSteps, 1) : 1;
    int position = std::clamp(top, 0, std::max(m_nTextLength - 1, 0));
    while (steps-- > 0) {
        top = lineStartOf(*this, ParagraphStartBefore(position), position);
        if (top == 0) break;
        position = top - 1;
    }
    m_nScrollSteps = 1;
}

// Picks the first character of the view from m_nDisplayMode and marks the caret work for the line
// pass: either a caret update at a known character or a hit pending at the pointer's stored point.
void CDspFormt::ApplyMode(int& first) {
    const int last = LastChar();
    switch (m_nDisplayMode) {
    case ModePageDown:
    case ModePageDownKeep:
        // A page down starts just after the last shown character, capped at the last character.
        first = std::min(m_nLastShown + 1, last);
        if (m_nDisplayMode == ModePageDown) {
            m_nCaretPos = first;
            m_bCaretUpdate = 1;
        } else {
            // The Keep variant re-hits the caret at its stored screen point instead of moving it
            // to the page's first character.
            m_bHitPending = 1;
        }
        break;
    case ModePageUp:
        PageUpWalk(first);
        m_nCaretPos = first;
        m_bCaretUpdate = 1;
        break;
    // With first set to the caret, as on a restart, this lays out the page that ends at the caret.
    case ModePageEndingAt: PageUpWalk(first); break;
    case ModeLineDown: LineDownStep(first, false); break;
    case ModeScrollDown: LineDownStep(first, true); break;
    case ModeLineUp:
        LineUpStep(first, false);
        // The caret stays at its screen point, so it lands on whatever character scrolled under
        // it.
        m_bHitPending = 1;
        break;
    case ModeScrollUp: LineUpStep(first, true); break;
    case ModeShowFrom:
        m_nCaretPos = first;
        m_bCaretUpdate = 1;
        break;
    case ModeCaretToTop:
        // One pixel inside the text's top so that the hit falls on the first line.
        m_nCaretY = m_rcText.top() + 1;
        m_bHitPending = 1;
        break;
    default: break;
    }
}

// Lays out paragraphs from the first shown character down to the text rectangle's bottom (unless
// it is only a redraw and lines exist), then resolves the pointer and caret on the lines, measures
// what fits, updates the selection and may run once more. Returns whether any line was laid out.
bool CDspFormt::PrepareView() {
    CShare* share = m_pShare;
    if (m_nFirstShown < 0) {
        if (share) share->InternalErrorMess("simpview", "536");
        m_nFirstShown = 0;
    }
    m_nLinesToRepaint = 0;
    bool laidOut = false;
    for (int restart = 0; restart <= kMaxRestarts; ++restart) {
        // A plain redraw with lines already built reuses them, so a mouse hit costs no new layout.
        if (m_nDisplayMode != ModeRedraw || m_lines.empty()) {
            FreeLines();
            int first = std::clamp(m_nFirstShown, 0, std::max(m_nTextLength - 1, 0));
            ApplyMode(first);
            m_nFirstShown = std::clamp(first, 0, std::max(m_nTextLength - 1, 0));
            int y = m_rcText.top();
            for (int p = m_nFirstShown; p < m_nTextLength && y <= m_rcText.bottom();) {
                const int end = ParagraphEndFrom(p);
                // LayoutParagraph returning false stops the fill early.
                if (!LayoutParagraph(y, p, end - p)) break;
                p = end;
            }
        }
        // An empty text, or one with nothing laid out, leaves no lines and the method returns
        // false.
        if (m_lines.empty()) break;
        laidOut = true;

        int sum = 0, counted = 0;
        // Counts the lines that fit whole. The line that overflows is still resolved before the
        // break. With heights 20, 20, 20 and a visible height of 50, counted is 2 and sum is 60.
        for (const auto& line : m_lines) {
            ResolveOnLine(*line);
            sum += line->height;
            if (sum > m_nVisibleHeight) break;
            ++counted;
        }
        // A click under the last line, where the text ended above the
        // pointer, stands at the text's end: the caret is drawn there, not
        // where the pointer was.
        const CTextline& lowest = *m_lines[std::min(static_cast<std::size_t>(counted), m_lines.size() - 1)];
        if (m_bHitPending && m_nCaretY >= lowest.y + lowest.height) {
            m_bHitPending = 0;
            m_nCaretPos = std::min(std::max(lowest.lastChar(), lowest.firstChar), std::max(m_nTextLength - 1, 0));
            m_bCaretUpdate = 1;
            ApplyClick();
            ResolveOnLine(lowest);
        }
        // At least one line counts as shown, even when the first line is taller than the view.
        m_nShownLines = std::max(counted, 1);
        // In the example above, 50 - (60 - 20) leaves 10 pixels under the two whole lines.
        m_nLeftoverHeight = m_nVisibleHeight - (sum > m_nVisibleHeight ? sum - m_lines[static_cast<std::size_t>(counted)]->height : sum);
        // The partly visible line is repainted too: 2 + 1 = 3, capped at the lines laid out.
        m_nLinesToRepaint = std::min<int>(m_nShownLines + (m_nLeftoverHeight > 0 ? 1 : 0), static_cast<int>(m_lines.size()));

        bool changed = false;
        // Shift+click extends the selection from the anchor to the caret.
        if (m_bShift) {
            m_nHead = m_nCaretPos;
            changed = NormalizeSelection();
        } else if (m_nAnchor >= 0 && m_nHead >= 0 && m_nHead != m_nAnchor) {
            // A drag that ended without Shift. A plain click only places the
            // caret (and where a later Shift+click or drag selects from): the
            // selection stays until a collapse is asked for.
            changed = NormalizeSelection();
        }
        if (m_bCollapseRequest && m_nSelStart != m_nSelEnd) {
            // A click's own anchor stays: a drag from it selects anew.
            if (m_nHead >= 0) m_nAnchor = -1;
            m_nHead = -1;
            m_nSelStart = m_nSelEnd = 0;
            changed = true;
        }
        m_bCollapseRequest = 0;
        m_bShift = 0;

        const CTextline& top = *m_lines.front();
        const CTextline& bottom = *m_lines[static_cast<std::size_t>(m_nShownLines - 1)];
        m_nFirstShown = top.firstChar;
        m_nLastShown = bottom.lastChar();
        // When a selection change put the caret below the view, it lays out again as a page ending
        // at the caret, no more often than kMaxRestarts allows.
        if (changed && m_nCaretPos > m_nLastShown && restart < kMaxRestarts) {
            m_bCaretUpdate = 1;
            m_nFirstShown = m_nCaretPos;
            m_nDisplayMode = ModePageEndingAt;
            continue;
        }
        break;
    }
    if (laidOut) {
        FreeLinesAfter();
        // One past the last shown character counts as shown, so a caret after the view's last
        // character, such as at the text's end, is still drawn.
        const bool caretShown = m_nCaretPos >= m_nFirstShown && m_nCaretPos <= m_nLastShown + 1;
        if (!caretShown) {
            m_nCaretHeight = 0;
            if (m_pHost && m_pHost->HasFocus()) m_pHost->ShowCaret(false);
        } else {
            m_nCaretLine = 0;
            // The caret line is the last laid-out line that starts at or before the caret.
            for (int i = 0; i < LineCountLaidOut(); ++i)
                if (m_lines[static_cast<std::size_t>(i)]->firstChar <= m_nCaretPos) m_nCaretLine = i;
            const CTextline& line = *m_lines[static_cast<std::size_t>(m_nCaretLine)];
            m_nCaretLineStart = line.firstChar;
            m_nCaretLineEnd = line.lastChar();
            if (m_pHost && m_pHost->HasFocus() && !m_bToolTip && !m_bHelpTip && m_bCaretAllowed) m_pHost->ShowCaret(true);
        }
        if (m_pHost && m_bFullRepaint && m_nTotalHeight > m_rcText.bottom()) {
            const auto after = std::upper_bound(m_aLineStarts.begin(), m_aLineStarts.end(), m_nFirstShown);
            // The scroll position is the index of the last line start not after m_nFirstShown:
            // starts {0, 40, 85} with first 50 give 1.
            m_pHost->SetScrollPos(after == m_aLineStarts.begin() ? 0 : static_cast<int>(after - m_aLineStarts.begin()) - 1);
        }
    }
    // The pending state is cleared on every call, so a hit that fell on no line is dropped.
    m_nDisplayMode = ModeKeep;
    m_bCaretUpdate = 0;
    m_bHitPending = 0;
    m_bFullRepaint = 1;
    return laidOut;
}

// Records the pointer for the next paint and asks for a redraw that reuses the laid-out lines; it
// is ignored while a tool tip shows.
void CDspFormt::MouseAt(int x, int y, bool drag) {
    if (m_bToolTip) return;
    m_nCaretX = x;
    m_nCaretY = y;
    m_bHitPending = 1;
    (drag ? m_bDragPending : m_bClickPending) = 1;
    m_nDisplayMode = ModeRedraw;
    Invalidate(false);
}

void CDspFormt::Wheel(int lines) {
    if (lines > 0 && m_nLastShown < LastChar()) {
        m_nScrollSteps = lines;
        m_nDisplayMode = ModeScrollDown;
    } else if (lines < 0 && m_nFirstShown > 0) {
        // Starting one character back makes LineUpStep's first step reach the line above the
        // current top.
        m_nFirstShown -= 1;
        m_nScrollSteps = -lines;
        m_nDisplayMode = ModeScrollUp;
    } else {
        // No scroll at either end of the text, or for zero lines, and no repaint either.
        return;
    }
    m_bCaretUpdate = 1;
    Invalidate(true);
}
