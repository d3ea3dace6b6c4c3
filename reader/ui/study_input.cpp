// Keys, mouse, wheel and scroll bar of a book text view. Input only changes
// positions and requests; the next paint carries them out.
#include "app/core/command_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "reader/ui/study.h"

#include "app/core/book_opening.h"
#include "app/core/library_data.h"
#include "app/core/main_frame_interface.h"
#include "app/core/settings_file.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/frame_link.h"
#include "controls/core/help_context.h"
#include "notes/core/note_sources.h"
#include "platform/key_layer.h"
#include "reader/ui/book_window_host.h"
#include "reader/ui/book_window_panes.h"
#include "reader/ui/splitfrm.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

using namespace vlm::keys;

namespace {

constexpr int kStepIntervalMs = 20;
constexpr int kAutoScrollIntervalMs = 15;
// Context-help ids of the three parts.
constexpr int kPartHelpId[3] = {11111, 22222, 33333};
// Stops of the Tab walk besides the text rows 1-3.
constexpr int kContentsStop = 4, kAttachmentsStop = 5;

}  // namespace

// Tab and Backtab without Control or Alt are taken here, ahead of QWidget::event, which would
// otherwise use them to move focus along Qt's own chain. The event counts as handled even when the
// part is empty or its first unit is not decoded yet, so Tab then does nothing at all. It walks
// forwards only for Tab without Shift; Backtab, or Tab with Shift, walks backwards.
bool CStudy::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (!PartEmpty() && m_partText.IsUnitDecoded(0)) OnTab(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::event(event);
}

// Walks a ring of five stops (text rows 1-3, contents, attachments) from the current one and
// focuses the first stop that is open and has content. At most four steps are taken, so the start
// is never revisited; when nothing else qualifies, the focus stays where it is.
void CStudy::OnTab(bool forwards) {
    if (!m_pFrame) return;
    m_bShift = 0;
    CSplitfrm& f = *m_pFrame;
    const _BooksInf* inf = m_library.BooksInfOf(m_nBook);
    // A text row counts only when its view exists, has text, and both its pane column and outer
    // column 0 are open. Contents needs outer column 1 open and a book with contents entries.
    // Attachments needs picture column 1 and pane column 0 open and a list that has items.
    const auto taken = [&](int stop) {
        if (stop >= 1 && stop <= 3) {
            CStudy* v = f.View(stop - 1);
            return v && !v->PartEmpty() && f.ColumnOpen(f.PaneSplitter(), stop) && f.ColumnOpen(f.OuterSplitter(), 0);
        }
        if (stop == kContentsStop) return f.ColumnOpen(f.OuterSplitter(), 1) && inf && inf->contentsCount > 0;
        return f.ColumnOpen(f.PictureSplitter(), 1) && f.ColumnOpen(f.PaneSplitter(), 0) &&
               vlm::reader::AttachmentsHaveItems(f.Attachments());
    };
    // The walk's order forwards; backwards it runs the other way round.
    static constexpr int order[5] = {1, 2, 3, kContentsStop, kAttachmentsStop};
    int start = f.ActiveRow();
    // With no text row active, the walk starts from this view's own row, so find below always
    // meets start among the first three entries.
    if (start < 1 || start > 3) start = m_nPart + 1;
    int at = static_cast<int>(std::find(order, order + 5, start) - order);
    for (int step = 1; step < 5; ++step) {
        // Adding 4 is one step back modulo 5. Example: backwards from row 1 (at 0), (0+4)%5 gives
        // 4, the attachments stop; forwards from row 3 (at 2) comes contents, then attachments,
        // then row 1.
        at = (at + (forwards ? 1 : 4)) % 5;
        const int stop = order[at];
        if (!taken(stop)) continue;
        if (stop == kContentsStop) {
            f.Contents()->setFocus(Qt::TabFocusReason);
        } else if (stop == kAttachmentsStop) {
            f.Attachments()->setFocus(Qt::TabFocusReason);
        } else {
            CStudy* v = f.View(stop - 1);
            // A caret left past the part's end returns to its start; the caret-update flag and the
            // synchronous repaint draw it at once in the newly focused view.
            if (v->m_nCaretPos >= v->m_nPartLength) v->m_nCaretPos = 0;
            v->setFocus(Qt::TabFocusReason);
            v->m_bCaretUpdate = 1;
            v->repaint();
        }
        return;
    }
}

// Returns true when the key is fully handled here, false to let the engine's OnKeyDown do its
// ordinary paging.
bool CStudy::PageKey(int key, bool control, bool alt, bool repeated) {
    const int last = std::max(m_nPartLength - 1, 0);
    // Page Up at the very start and Page Down at the very end are swallowed, with no paint.
    if (key == kPrior && m_nCaretPos == 0 && m_nFirstShown == 0) return true;
    if (key == kNext && m_nCaretPos >= last && m_nLastShown >= last) return true;
    if (control && alt) {
        // Moves the contents list's selection; the list moves the text.
        if (m_nPart == 0 && m_settings.showContents != 0 && m_settings.contentsSync != 0 && Frame())
            vlm::reader::StepContents(Frame()->Contents(), key == kPrior ? -1 : 1);
        // Ctrl+Alt paging is swallowed even when the contents step does not apply, so it never
        // pages the text itself.
        return true;
    }
    CPageA& index = m_pageIndex;
    // While the main text is still decoding, a held page key switches to label stepping instead of
    // laying out pages.
    if (repeated && m_nPart == 0 && !index.m_aPages.empty() && !m_partText.FullyDecoded()) {
        StartStepping(key, key == kPrior ? -1 : 1);
        return true;
    }
    if (control && m_nPart == 0 && !index.m_aPages.empty()) {
        const int pages = static_cast<int>(index.m_aPages.size());
        if (key == kPrior) {
            // Ctrl+Page Up backs off one character, then snaps to the start of the page FindPage
            // gives for it. So from a page start it reaches the previous page, and from inside a
            // page it reaches that page's own start.
            if (m_nFirstShown > 0) --m_nFirstShown;
            m_nFirstShown = static_cast<int>(index.m_aPages[static_cast<std::size_t>(index.FindPage(m_nFirstShown))].firstChar);
        } else {
            // Ctrl+Page Down moves to the page after the one FindPage gives for first+1, capped at
            // the last page and at the last character.
            m_nFirstShown = std::min(m_nFirstShown + 1, last);
            const int page = std::min(index.FindPage(m_nFirstShown) + 1, pages - 1);
            m_nFirstShown = std::min(static_cast<int>(index.m_aPages[static_cast<std::size_t>(page)].firstChar), last);
        }
        m_bShift = 0;
        m_nDisplayMode = ModeShowFrom;
        update();
        return true;
    }
    return false;
}

void CStudy::keyPressEvent(QKeyEvent* event) {
    const int key = virtualKeyOf(*event);
    // Counts auto-repeats of the same key; a fresh press, or a different key, starts again at 1.
    // The second event of a held key gives 2, which counts as repeated for the page keys; Up and
    // Down need a third.
    m_nRepeatCount = event->isAutoRepeat() && key == m_nLastKey ? m_nRepeatCount + 1 : 1;
    m_nLastKey = key;
    if (Stepping()) {
        // The held key's repeats are the stepping; any other key ends it first.
        if (key == m_nStepKey) return;
        StopStepping();
    }
    // Until the part has text and its first unit is decoded, keys go on to QWidget.
    if (PartEmpty() || !m_partText.IsUnitDecoded(0)) return QWidget::keyPressEvent(event);
    const Qt::KeyboardModifiers mods = event->modifiers();
    m_bShift = (mods & Qt::ShiftModifier) ? 1 : 0;
    m_bControl = (mods & Qt::ControlModifier) ? 1 : 0;
    const bool alt = (mods & Qt::AltModifier) != 0;
    // Shift with no selection (anchor equals head) anchors the new selection at the caret.
    if (m_bShift && m_nAnchor == m_nHead) m_nAnchor = m_nHead = m_nCaretPos;
    // Copy is matched before the switch, so the platform's copy shortcut is never taken as an
    // ordinary key.
    if (event->matches(QKeySequence::Copy)) return Copy();
    const int last = std::max(m_nPartLength - 1, 0);

    switch (key) {
    case kPrior:
    case kNext:
        if (PageKey(key, m_bControl, alt, m_nRepeatCount >= 2)) return;
        break;
    case kUp:
    case kDown:
        if (m_nRepeatCount > 2 && m_nPart == 0 && !m_pageIndex.m_aPages.empty() && !m_partText.FullyDecoded())
            return StartStepping(key, key == kUp ? -1 : 1);
        if (key == kDown && !m_bControl) {
            // The last paint showed no range (last before first), so only a redraw is requested
            // and the key is dropped.
            if (m_nLastShown < m_nFirstShown) {
                m_nDisplayMode = ModeRedraw;
                return;
            }
            const bool onScreen = m_nCaretPos >= m_nFirstShown && m_nCaretPos <= m_nLastShown;
            // Down with the caret scrolled out of view shows the text from just after the caret's
            // line, instead of moving the caret.
            if (!onScreen && m_nCaretLineEnd < last) {
                m_nFirstShown = m_nCaretLineEnd + 1;
                m_nDisplayMode = ModeShowFrom;
                update();
                return;
            }
        }
        break;
    case kHome:
        if (m_bControl) {
            if (m_nCaretPos == 0 && m_nFirstShown == 0) return;
            m_nFirstShown = 0;
            m_nDisplayMode = ModeShowFrom;
            update();
            return;
        }
        break;
    case kApps: {
        // The menu key opens the context menu at the caret's point, as a keyboard-reason event.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(m_nCaretX, m_nCaretY), mapToGlobal(QPoint(m_nCaretX, m_nCaretY)));
        contextMenuEvent(&menu);
        return;
    }
    case kInsert:
        // The selection becomes a note card (the frame's save-as-card command).
        if (!m_bControl && !m_bShift && !alt) {
            SaveSelectionAsCard();
            return;
        }
        break;
    case kDelete:
        // A read-only view: Delete removes the selection as Escape does.
        OnKeyDown(kEscape);
        return;
    default: break;
    }
    OnKeyDown(key);
    // Only Escape and Delete give up a selection here.
    if (key != kEscape) m_bCollapseRequest = 0;
    // Keys the engine handles stop here; any other key reaches QWidget::keyPressEvent, which
    // ignores it, so it passes on to the parent widgets.
    const bool known = key == kPrior || key == kNext || key == kEnd || key == kHome || key == kLeft || key == kRight ||
                       key == kUp || key == kDown || key == kEscape || key == kShift || key == kControl || key == kMenu;
    if (!known) QWidget::keyPressEvent(event);
}

void CStudy::keyReleaseEvent(QKeyEvent* event) {
    // Only a real release of the stepped key ends stepping; the release events that Qt marks as
    // auto-repeat are skipped.
    if (Stepping() && !event->isAutoRepeat() && virtualKeyOf(*event) == m_nStepKey) {
        StopStepping();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

// Stepping begins at the page of the first shown position, clamped to the last character. One step
// is taken at once, and the step timer keeps the pace after that.
void CStudy::StartStepping(int key, int direction) {
    m_nStepKey = key;
    m_nStepDirection = direction;
    m_nStepPage = m_pageIndex.FindPage(std::min(m_nFirstShown, std::max(m_nPartLength - 1, 0)));
    m_bLabelAtCursor = false;
    StepPage();
    m_stepTimer.start(kStepIntervalMs);
}

void CStudy::StepPage() {
    const int pages = static_cast<int>(m_pageIndex.m_aPages.size());
    // Steps one page in the held direction and stops at either end without wrapping, so the end
    // label stays shown.
    if (m_nStepDirection < 0 && m_nStepPage > 0) --m_nStepPage;
    else if (m_nStepDirection > 0 && m_nStepPage + 1 < pages) ++m_nStepPage;
    // Guards an empty page index, where no label exists.
    if (m_nStepPage < 0 || m_nStepPage >= pages) return;
    m_strLabelBox = m_share.CodeToUnicode(m_pageIndex.m_aLabels[static_cast<std::size_t>(m_nStepPage)]);
    // Only the box changes: the lines of the last paint are drawn again.
    m_nDisplayMode = ModeRedraw;
    update();
}

// The text jumps to the start of the last stepped page, clamped to the part's last character; with
// no valid page it only repaints where it was.
void CStudy::StopStepping() {
    m_stepTimer.stop();
    m_nStepKey = 0;
    m_strLabelBox.clear();
    if (m_nStepPage >= 0 && m_nStepPage < static_cast<int>(m_pageIndex.m_aPages.size())) {
        m_nFirstShown = std::min(static_cast<int>(m_pageIndex.m_aPages[static_cast<std::size_t>(m_nStepPage)].firstChar),
                                 std::max(m_nPartLength - 1, 0));
        m_nDisplayMode = ModeShowFrom;
    }
    update();
}

void CStudy::mousePressEvent(QMouseEvent* event) {
    if (PartEmpty() || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // A pending focus paint is done synchronously, before MouseAt places the caret.
    if (m_bFocusRepaint) {
        m_bFocusRepaint = 0;
        repaint();
    }
    m_bShift = (event->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    if (m_bShift && m_nAnchor == m_nHead) m_nAnchor = m_nCaretPos;
    const QPoint p = event->position().toPoint();
    MouseAt(p.x(), p.y(), false);
    m_bFullRepaint = 0;
}

void CStudy::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || PartEmpty()) return QWidget::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    // A drag above or below the text area sets the matching autoscroll flag; the timer is started
    // only once.
    if (p.y() > m_rcText.bottom() || p.y() < 0) {
        (p.y() < 0 ? m_bAutoScrollUp : m_bAutoScrollDown) = 1;
        if (!m_autoScrollTimer.isActive()) m_autoScrollTimer.start(kAutoScrollIntervalMs);
        return;
    }
    // Back inside the text, autoscroll ends, and the next caret move asks for a full repaint.
    if (m_bAutoScrollDown || m_bAutoScrollUp) {
        m_autoScrollTimer.stop();
        m_bAutoScrollDown = m_bAutoScrollUp = 0;
        m_bAutoScrollStopped = true;
    }
    // Moves of under 3 px across, or under half a caret height down, from the caret are ignored.
    // Example: a caret 20 px high lets y differ by up to 9 px with no change.
    if (std::abs(p.x() - m_nCaretX) < 3 && std::abs(p.y() - m_nCaretY) < std::max(m_nCaretHeight / 2, 1)) return;
    MouseAt(p.x(), p.y(), true);
    // Every later move of this drag extends the selection.
    m_bShift = 1;
    if (m_bAutoScrollStopped) {
        m_bAutoScrollStopped = false;
        m_nDisplayMode = ModeKeep;
        m_bFullRepaint = 1;
    } else {
        m_bFullRepaint = 0;
    }
}

// Each tick scrolls one line with Shift set, so the selection grows; with neither flag set, the
// timer stops itself.
void CStudy::OnAutoScroll() {
    if (m_bAutoScrollDown) {
        m_bShift = 1;
        ScrollLineDown();
    } else if (m_bAutoScrollUp) {
        m_bShift = 1;
        ScrollLineUp();
    } else {
        m_autoScrollTimer.stop();
    }
}

void CStudy::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A last shown position of -1 means nothing has been laid out yet.
    if (event->button() != Qt::LeftButton || m_nLastShown == -1 || PartEmpty()) return;
    const QPoint p = event->position().toPoint();
    m_nCaretX = p.x();
    m_nCaretY = p.y();
    m_bDragPending = 1;
    m_autoScrollTimer.stop();
    // A release that ends an autoscroll only redraws, with the caret updated; it takes no new hit.
    if (m_bAutoScrollDown || m_bAutoScrollUp) {
        m_bAutoScrollDown = m_bAutoScrollUp = 0;
        m_bCaretUpdate = 1;
        m_nDisplayMode = ModeRedraw;
        update();
        return;
    }
    // limit is the text's bottom, less the height left over below the last whole line, less one
    // pixel.
    const int limit = m_rcText.bottom() - m_nLeftoverHeight - 1;
    if (p.y() > limit && m_nLastShown < m_nPartLength - 1) {
        // Under the last whole line: the next line comes up.
        m_nCaretY = limit;
        m_bHitPending = 1;
        m_nDisplayMode = ModeLineDown;
        update();
        return;
    }
    // Under the text's last line the hit stands at the text's end.
    m_nDisplayMode = ModeKeep;
    m_bHitPending = 1;
    m_bFullRepaint = 1;
    m_bShift = (event->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    if (m_bShift && m_nAnchor == m_nHead) m_nAnchor = m_nCaretPos;
    update();
}

void CStudy::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    const QPoint p = event->position().toPoint();
    // The icons are looked for in the lines shown now: the arrays of the last
    // paint are emptied by paints that leave the icons as they are.
    const int position = CommentIconAt(p);
    if (position >= 0) {
        // The comments page selects the comment at the icon's place and shows itself.
        if (vlm::notes::CommentsSource* comments = vlm::notes::noteSources().comments) comments->SelectComment(m_nBook, m_nPart, position);
        vlm::controls::frameCommand(vlm::command::kComments);
        return;
    }
    if (m_pFrame) m_pFrame->MaximizeRow(m_nPart + 1);
}

// Each 120 units of wheel angle (one notch) scroll three lines; integer division makes -240 give 6
// steps down, and a delta under 120 in size give 0.
void CStudy::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    const int last = std::max(m_nPartLength - 1, 0);
    if (delta < 0 && m_nLastShown < last) {
        m_bCaretUpdate = 1;
        m_nScrollSteps = static_cast<std::int16_t>((-delta / 120) * 3);
        m_nDisplayMode = ModeScrollDown;
        update();
    } else if (delta > 0 && m_nFirstShown > 0) {
        m_bCaretUpdate = 1;
        // Upward scrolling first moves the first shown position back one character, as the scroll
        // bar's single step up does.
        m_nFirstShown -= 1;
        m_nScrollSteps = static_cast<std::int16_t>((delta / 120) * 3);
        m_nDisplayMode = ModeScrollUp;
        update();
    }
    event->accept();
}

void CStudy::contextMenuEvent(QContextMenuEvent* event) {
    auto* frame = dynamic_cast<vlm::reader::BookWindowHost*>(m_opening.g_pMainFrame);
    // The help ids are set before the frame check, so they follow this part even when no menu
    // appears.
    g_nHelpControlId = 0;
    g_nHelpWindowId = kPartHelpId[m_nPart];
    if (!frame) return;
    const bool selection = m_nSelEnd != m_nSelStart;
    QMenu* menu = frame->BookViewMenu(selection);
    // Without a selection the menu opens 3 px down and right of the point.
    if (menu) menu->popup(event->globalPos() + (selection ? QPoint() : QPoint(3, 3)));
}

void CStudy::OnScrollAction(int action) {
    // Scroll actions that arrive while a paint is running are ignored.
    if (m_bPainting || PartEmpty()) return;
    const int last = std::max(m_nPartLength - 1, 0);
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        if (m_nFirstShown <= 0) return;
        m_bCaretUpdate = 1;
        m_nFirstShown -= 1;
        m_nScrollSteps = 1;
        m_nDisplayMode = ModeScrollUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        if (m_nLastShown >= last) return;
        m_bCaretUpdate = 1;
        m_nScrollSteps = 1;
        m_nDisplayMode = ModeScrollDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        if (m_nFirstShown <= 0 || LineCountLaidOut() == 0) return;
        // Page up asks for a page that ends just before the first laid-out line, stepping back one
        // more when that point is not before the last character.
        m_nFirstShown = LineAt(0)->firstChar - 1;
        if (m_nFirstShown >= last) --m_nFirstShown;
        m_nFirstShown = std::max(m_nFirstShown, 0);
        m_bCaretUpdate = 1;
        m_nDisplayMode = ModePageEndingAt;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        if (m_nLastShown >= last) return;
        m_bCaretUpdate = 1;
        m_nDisplayMode = ModePageDownKeep;
        break;
    case QAbstractSlider::SliderToMinimum:
        if (m_nFirstShown <= 0) return;
        m_nFirstShown = 0;
        m_nDisplayMode = ModeShowFrom;
        break;
    case QAbstractSlider::SliderToMaximum:
        m_nFirstShown = last;
        m_nDisplayMode = ModePageEndingAt;
        break;
    case QAbstractSlider::SliderMove: {
        // The text stays until the thumb is let go; a label names the place.
        if (m_nTrackPos < 0) {
            m_bLabelAtCursor = true;
            m_labelCursor = mapFromGlobal(QCursor::pos());
        }
        // The slider position is taken as a character position of the part, clamped into 0..last.
        m_nTrackPos = std::clamp(m_pScrollBar->sliderPosition(), 0, last);
        // A label is built only when this view's row is the active row. Commentary and footnote
        // labels get their interface prefix, and only when the main view's index has those tables;
        // otherwise the label stays empty.
        const int row = m_pFrame ? m_pFrame->ActiveRow() : m_nPart + 1;
        QString label;
        if (row == 1 && m_nPart == 0) label = PageLabelAt(m_nTrackPos);
        else if (row == 2 && m_nPart == 1 && !PageIndex().m_aCommentaries.empty())
            label =
                m_share.CodeToUnicode(m_share.UiString(vlm::ui_string::kCommentaryOnPage)) + PageLabelAt(m_nTrackPos);
        else if (row == 3 && m_nPart == 2 && !PageIndex().m_aFootnotes.empty())
            label = m_share.CodeToUnicode(m_share.UiString(vlm::ui_string::kFootnoteOfPage)) + PageLabelAt(m_nTrackPos);
        m_strLabelBox = label;
        m_nDisplayMode = ModeRedraw;
        update();
        return;
    }
    default: return;
    }
    update();
}

void CStudy::OnThumbReleased() {
    if (m_bPainting || PartEmpty() || m_nTrackPos < 0) return;
    const int last = std::max(m_nPartLength - 1, 0);
    // The released position moves back to a paragraph start: after the preceding line feed, or 0
    // when there is none. Example: thumb at 1050 with a line feed at 1020 gives 1021. That page is
    // decoded before it is shown.
    int p = std::clamp(m_nTrackPos, 0, last);
    m_nTrackPos = -1;
    m_strLabelBox.clear();
    m_bLabelAtCursor = false;
    while (p > 0 && m_partText.CharAt(p) != u'\n') --p;
    if (p > 0 && p < last) ++p;
    m_partText.DecodePageAt(p);
    m_nFirstShown = p;
    m_nDisplayMode = ModeShowFrom;
    update();
}
