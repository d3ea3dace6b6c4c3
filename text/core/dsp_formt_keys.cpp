// Keys: caret movement in paragraph direction, selection, Delete and Escape.
#include "text/core/dsp_formt.h"

#include "platform/key_layer.h"

#include <algorithm>

using namespace vlm::keys;

namespace {
bool isStop(char16_t c) { return c == u' ' || c == u'\n'; }
}  // namespace

void CDspFormt::CaretOnlyRepaint() {
    // The next paint keeps the lines it already has; the caret is hidden until that paint places
    // it again.
    m_bFullRepaint = 0;
    if (m_pHost) m_pHost->ShowCaret(false);
    Invalidate(false);
}

// One character back (direction -1) or forward (+1); with Control on to the
// next blank or line feed.
void CDspFormt::SetCaretStepped(int position, int direction) {
    // Control moves on to the next blank or line feed: in "ab cd" with the caret at 4, Control
    // back checks 3 ('c') and stops at 2 (the blank). The clamp keeps the caret between 0 and
    // LastChar().
    int p = position + direction;
    if (m_bControl) {
        if (direction < 0)
            while (p > 0 && !isStop(TextAt(p))) --p;
        else
            while (p < LastChar() && !isStop(TextAt(p))) ++p;
    }
    m_nCaretPos = std::clamp(p, 0, LastChar());
}

void CDspFormt::ScrollLineUp() {
    // When a laid-out line lies above the caret's line, the caret only moves to that line's height
    // and the next paint finds the character there; otherwise the view scrolls up by one character
    // start.
    if (m_nCaretLine > 0 && m_nCaretLine < LineCountLaidOut()) {
        m_nCaretY = m_lines[static_cast<std::size_t>(m_nCaretLine - 1)]->y;
        m_bHitPending = 1;
        m_nDisplayMode = ModeRedraw;
        CaretOnlyRepaint();
    } else if (m_nFirstShown > 0) {
        m_nFirstShown -= 1;
        m_nDisplayMode = ModeLineUp;
        Invalidate(true);
    }
}

void CDspFormt::ScrollLineDown() {
    // Down moves the caret within the shown lines, and scrolls only when the caret's line is the
    // last shown one and text remains after the last shown character.
    if (m_nCaretLine + 1 < m_nShownLines && m_nCaretLine + 1 < LineCountLaidOut()) {
        m_nCaretY = m_lines[static_cast<std::size_t>(m_nCaretLine + 1)]->y;
        m_bHitPending = 1;
        m_nDisplayMode = ModeRedraw;
        CaretOnlyRepaint();
    } else if (m_nLastShown < LastChar()) {
        m_bHitPending = 1;
        m_nDisplayMode = ModeLineDown;
        Invalidate(true);
    }
}

// Keys change only state (caret, first shown character, display mode and pending flags) and ask
// for a repaint; the next PrepareView does the layout and places the caret. Moves that stay on
// screen return through caretOnly, so no erase is asked for.
void CDspFormt::OnKeyDown(int key) {
    const bool arrowOrPage = key == kPrior || key == kNext || key == kEnd || key == kHome || key == kLeft ||
                             key == kRight || key == kUp || key == kDown;
    // Keys pressed before the next paint: the last one decides whether the selection goes.
    if (arrowOrPage) m_bCollapseRequest = m_bShift ? 0 : 1;
    // A selection made with Shift starts where the caret stood.
    if (arrowOrPage && m_bShift && m_nAnchor < 0) m_nAnchor = m_nCaretPos;
    const int last = LastChar();
    // The caret counts as on screen when it lies within the characters shown by the last paint.
    const bool onScreen = m_nCaretPos >= m_nFirstShown && m_nCaretPos <= m_nLastShown;
    auto caretOnly = [&] {
        m_bCaretUpdate = 1;
        m_nDisplayMode = ModeRedraw;
        CaretOnlyRepaint();
    };
    // Left goes forward in a right-to-left paragraph, the caret's own.
    int direction = 0;
    if (key == kLeft || key == kRight) {
        // In a right-to-left paragraph Left steps forward (+1) and Right back (-1); in a
        // left-to-right one the other way. A paragraph with no strong character takes the engine's
        // own direction.
        const bool rtl = ParagraphState(ParagraphDirection(std::min(m_nCaretPos, last))).bidiLevel() == 1;
        direction = (key == kLeft) == rtl ? 1 : -1;
    }

    switch (key) {
    case kPrior:
        // Page Up at the very top does nothing. With the caret at 0 but the view scrolled, the
        // view goes back to the start; with the view at the top, only the caret goes to 0.
        if (m_nCaretPos == 0 && m_nFirstShown == 0) return;
        if (m_nCaretPos == 0) {
            m_nFirstShown = 0;
            m_nDisplayMode = ModeShowFrom;
        } else if (m_nFirstShown == 0) {
            m_nCaretPos = 0;
            return caretOnly();
        } else {
            // The page up starts from the character before the first laid-out line.
            const int top = m_lines.empty() ? m_nFirstShown : m_lines.front()->firstChar;
            m_nFirstShown = std::max(top - 1, 0);
            // A caret off screen is placed anew after the page; one on screen keeps its height,
            // and the pending hit finds the character there.
            if (m_nCaretPos > m_nLastShown || m_nCaretPos < m_nFirstShown) {
                m_nDisplayMode = ModePageUp;
                m_bCaretUpdate = 1;
            } else {
                m_nDisplayMode = ModePageEndingAt;
                m_bHitPending = 1;
            }
        }
        break;
    case kNext: {
        const bool endShown = m_nLastShown >= last;
        // Page Down mirrors Page Up: nothing at the end, the caret to the last character when the
        // end is already shown, and otherwise a page down that keeps the caret when it is on
        // screen.
        if (m_nCaretPos >= last && endShown) return;
        if (m_nCaretPos >= last) {
            m_nFirstShown = last;
            m_bCaretUpdate = 1;
            m_nDisplayMode = ModePageEndingAt;
        } else if (endShown) {
            m_nCaretPos = last;
            return caretOnly();
        } else if (!onScreen) {
            m_nDisplayMode = ModePageDown;
            m_bCaretUpdate = 1;
        } else {
            m_nDisplayMode = ModePageDownKeep;
        }
        break;
    }
    case kEnd:
        if (m_bControl) {
            m_nFirstShown = m_nCaretPos = last;
            m_bCaretUpdate = 1;
            m_nDisplayMode = ModePageEndingAt;
        } else if (onScreen) {
            // End puts the caret on its line's end at the trailing edge; max keeps it from landing
            // before the line's start.
            m_nCaretPos = std::max(m_nCaretLineEnd, m_nCaretLineStart);
            m_bCaretTrailing = 1;
            return caretOnly();
        } else {
            // Off screen the view starts at the caret's paragraph, and the caret goes to the line
            // feed that ends that paragraph, at most LastChar().
            m_nFirstShown = ParagraphStartBefore(m_nCaretPos);
            m_nCaretPos = std::min(ParagraphEndFrom(m_nCaretPos) - 1, last);
            m_bCaretUpdate = 1;
            m_nDisplayMode = ModeKeep;
        }
        break;
    case kHome:
        if (m_bControl) {
            if (m_nCaretPos == 0) return;
            m_nFirstShown = 0;
            m_nDisplayMode = ModeShowFrom;
        } else if (onScreen) {
            m_nCaretPos = m_nCaretLineStart;
            return caretOnly();
        } else {
            m_nFirstShown = ParagraphStartBefore(m_nCaretPos);
            m_nDisplayMode = ModeShowFrom;
        }
        break;
    case kLeft:
    case kRight:
        if (direction < 0) {
            if (onScreen) {
                if (m_nCaretPos == 0) return;
                SetCaretStepped(m_nCaretPos, -1);
                // A step that stays within the shown characters only moves the caret; one that
                // leaves them scrolls up a step, with the view starting at the caret.
                if (m_nCaretPos >= m_nFirstShown) return caretOnly();
                m_nFirstShown = m_nCaretPos;
                m_nScrollSteps = 1;
                m_nDisplayMode = ModeScrollUp;
                m_bCaretUpdate = 1;
            } else {
                if (m_nCaretPos > 0) SetCaretStepped(m_nCaretPos, -1);
                // Off screen the view moves to the caret: from the caret itself when it stepped
                // before its line's start, from the line's start otherwise.
                if (m_nCaretPos < m_nCaretLineStart) {
                    m_nFirstShown = m_nCaretPos;
                    m_nScrollSteps = 1;
                    m_nDisplayMode = ModeScrollUp;
                } else {
                    m_nFirstShown = m_nCaretLineStart;
                    m_nDisplayMode = ModeKeep;
                }
                m_bCaretUpdate = 1;
            }
        } else {
            if (onScreen) {
                if (m_nCaretPos >= last) return;
                SetCaretStepped(m_nCaretPos, 1);
                if (m_nCaretPos <= m_nLastShown) return caretOnly();
                m_nScrollSteps = 1;
                m_nDisplayMode = ModeScrollDown;
                m_bCaretUpdate = 1;
            } else {
                if (m_nCaretPos < last) SetCaretStepped(m_nCaretPos, 1);
                // The view starts at the caret when the step took it past its line's end, and at
                // the line's start otherwise.
                m_nFirstShown = m_nCaretPos > m_nCaretLineEnd ? m_nCaretPos : m_nCaretLineStart;
                m_bCaretUpdate = 1;
                m_nDisplayMode = ModeKeep;
            }
        }
        break;
    case kUp:
        if (m_bControl) {
            // Control with Up scrolls the view one step without extending a selection.
            m_bShift = 0;
            if (m_nFirstShown <= 0) return;
            m_nFirstShown -= 1;
            m_bCaretUpdate = 1;
            m_nScrollSteps = 1;
            m_nDisplayMode = ModeScrollUp;
        } else if (onScreen) {
            return ScrollLineUp();
        } else {
            m_nFirstShown = m_nCaretLineStart;
            if (m_nFirstShown == 0) {
                m_nDisplayMode = ModeShowFrom;
            } else {
                m_nFirstShown -= 1;
                m_nCaretY = m_rcText.top() + 1;
                m_nDisplayMode = ModeLineUp;
            }
        }
        break;
    case kDown:
        if (m_bControl) {
            // Control with Down and Shift is ignored, and so is a scroll once the end is shown.
            if (m_bShift || m_nLastShown >= last) return;
            m_bCaretUpdate = 1;
            m_nScrollSteps = 1;
            m_nDisplayMode = ModeScrollDown;
        } else if (onScreen) {
            return ScrollLineDown();
        } else if (m_nCaretLineEnd < last) {
            // The line after the caret's line goes to the top of the view.
            m_nFirstShown = m_nCaretLineEnd + 1;
            m_nDisplayMode = ModeCaretToTop;
        } else {
            m_nFirstShown = last;
            m_bCaretUpdate = 1;
            m_nDisplayMode = ModePageEndingAt;
        }
        break;
    case kDelete:
        if (m_bEditable) {
            m_bShift = 0;
            m_bCollapseRequest = 1;
            if (m_nSelStart == m_nSelEnd) {
                // The closing line feed stays.
                if (m_nCaretPos >= m_nTextLength - 1) return;
                DeleteRange(m_nCaretPos, 1);
            } else {
                DeleteSelection();
            }
            m_bCaretUpdate = 1;
            m_nDisplayMode = ModeKeep;
            break;
        }
        // Delete in an engine that is not editable acts as Escape.
        [[fallthrough]];
    case kEscape:
        m_bShift = 0;
        m_bCollapseRequest = 1;
        // Escape drops the selection; it repaints only when a selection was shown.
        if (m_nSelStart != m_nSelEnd) return caretOnly();
        return;
    case kShift:
    case kControl:
    case kMenu:
        // A modifier pressed again extends the selection it made before.
        return;
    default:
        // Any other key ends a Shift selection and forgets its anchor and head.
        if (m_bShift) {
            m_bShift = 0;
            m_nAnchor = m_nHead = -1;
        }
        return;
    }
    // Every key that breaks out of the switch asks for a full repaint with erase.
    Invalidate(true);
}
