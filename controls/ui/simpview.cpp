/*
 * Implements the formatted text control on top of CStyledTextView. UpdateText loads m_strText,
 * resets the caret, selection and find state, and lays the text out. Key, mouse and context-menu
 * events become commands that OnCommand either carries out or passes to the parent through
 * commandToParent. Most handlers only set flags such as m_bCaretUpdate, the pending flags and
 * m_nDisplayMode, then call update() so the view acts on them. Tips take no editing input, and a
 * help tip hides itself on a key, a release, a right click or a loss of focus.
 */
#include "controls/ui/simpview.h"

#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "controls/core/control_services.h"
#include "controls/core/help_context.h"
#include "controls/core/find_options.h"
#include "controls/core/text_find.h"
#include "controls/ui/color_menu.h"
#include "controls/ui/control_ids.h"
#include "controls/ui/list_context_menu.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/typed_key.h"
#include "platform/key_layer.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QAction>
#include <QMenu>

#include <algorithm>

using namespace vlm::controls;

namespace {
// Right-side inset of the text rectangle: kCaretMargin when a caret may show, kPlainMargin
// otherwise. kEdge is the inset at the top and bottom.
constexpr int kCaretMargin = 15, kPlainMargin = 4, kEdge = 1;
}

CSimpview::CSimpview(QWidget* parent) : vlm::text::CStyledTextView(vlm::controls::host().share(), parent) {
    setMinimumSize(160, 60);
    m_bEditable = 0;
}

QRect CSimpview::TextRect() const {
    const int right = m_bCaretAllowed && !m_bToolTip && !m_bHelpTip ? kCaretMargin : kPlainMargin;
    // qMax keeps the rectangle from turning inside out in a tiny widget. At width 10 with a caret,
    // the right edge becomes max(10-1-15,0)=0 instead of -6.
    return QRect(QPoint(0, kEdge), QPoint(qMax(width() - 1 - right, 0), qMax(height() - 1 - kEdge, kEdge)));
}

void CSimpview::ApplyUiLanguage() {
    if (!vlm::controls::englishInterface()) return;
    // Only an English interface changes anything. There, the right-to-left bits of the script
    // state are cleared and the direction flag is reset.
    m_ScriptState.bits &= vlm::ScriptState::kLeftToRightMask;
    m_bRightToLeft = 0;
    m_ScriptControl.setDefaultLanguage(vlm::kScriptLanguageEnglish);
    setLayoutDirection(Qt::LeftToRight);
}

bool CSimpview::UpdateText() {
    m_bTextReset = true;
    // The text always ends in a newline, so an empty m_strText becomes a single newline.
    if (m_strText.empty() || m_strText.back() != '\n') m_strText += '\n';
    m_bFullRepaint = 1;
    m_bCaretUpdate = m_bHitPending = m_bClickPending = m_bDragPending = 0;
    m_bShift = 0;
    m_bCaretTrailing = 0;
    m_nSelStart = m_nSelEnd = 0;
    m_nAnchor = m_nHead = -1;
    m_nLastShown = -1;
    m_nFirstShown = 0;
    m_nCaretPos = 0;
    m_nFindPos = -1;
    FreeStyles();
    // Markup that SetStyledText rejects is shown as plain text, converted from program code.
    if (!SetStyledText(m_strText, this)) SetPlainText(vlm::controls::toWide(m_strText));
    if (m_bFramedPathsLeftToRight) {
        // Before the layout; the isolates keep the length, so the styles' places still hold.
        const QString shown = vlm::IsolateFramedPaths(Text());
        std::copy(shown.utf16(), shown.utf16() + shown.size(), m_text.begin());
    }
    CreateDefaultStyle(this);
    // Until the first paint places it, the caret waits where the first
    // line begins: at the right edge of a right-to-left text.
    m_nCaretX = m_bRightToLeft ? m_rcText.width() - 5 : 0;
    m_nCaretY = 1;
    m_nCaretHeight = std::max(m_nLineHeight - m_nLineSpacing, 0);
    m_nDisplayMode = ModeShowFrom;
    bool laidOut = true;
    // Layout runs only when there is text and a nonzero width. Otherwise no layout is tried and
    // true is returned.
    if (m_nTextLength > 0 && width() > 0) {
        laidOut = Relayout();
        // The scroll range spans the lines only when the laid-out height overflows the text
        // rectangle. A text that fits gets range 0.
        SetScrollRange(m_nTotalHeight > m_rcText.bottom() ? m_nLineCount - 1 : 0);
        SetScrollPos(0);
    }
    update();
    return laidOut;
}

void CSimpview::GetText(std::string& out) const {
    // Converts the shown text back to program code, not m_strText itself.
    out = m_nTextLength == 0 ? std::string() : vlm::controls::toCode(Text());
}

QString CSimpview::SelectedText() const {
    // The selection ends may be in either order. Start 9 and end 4 give the 5 characters starting
    // at 4.
    const int from = qMin(m_nSelStart, m_nSelEnd), to = qMax(m_nSelStart, m_nSelEnd);
    return Text().mid(from, to - from);
}

void CSimpview::SelectFound(int start, int end) {
    m_nAnchor = start;
    m_nHead = end;
    m_nSelStart = start;
    m_nSelEnd = end;
    NormalizeSelection();
    // Show the paragraph the match lies in, looking back a little for its start.
    const QString text = Text();
    // Starts 7 characters past the match start, clamped to the last character, then walks back at
    // most 200 characters to just after a newline. For a match at 500 the walk runs from 507 down
    // to no lower than 307.
    int first = qMin(start + 7, m_nTextLength - 1);
    const int stop = qMax(0, first - 200);
    while (first > stop && text[first - 1] != u'\n') --first;
    m_nFirstShown = qMax(0, first);
    m_nCaretPos = end;
    m_nDisplayMode = ModeKeep;
    m_bCaretUpdate = 1;
    update();
}

void CSimpview::OnCommand(int command) {
    switch (command) {
    case kSelectAll:
        m_nAnchor = 0;
        // The selection is half-open, so ending at m_nTextLength-1 leaves out the final character,
        // the newline that UpdateText appends.
        m_nHead = qMax(0, m_nTextLength - 1);
        m_nSelStart = m_nAnchor;
        m_nSelEnd = m_nHead;
        NormalizeSelection();
        update();
        break;
    case kCut:
        // Cut and Paste change the text only in an editable control; Copy works in any control.
        if (m_bEditable) Cut();
        break;
    case kCopy: Copy(); break;
    case kPaste:
        if (m_bEditable) Paste();
        break;
    case kFindDialog: OnFind(); break;
    case kFindFirst:
    case kFindLast:
    case kFindNext:
    case kFindPrevious: OnFindCommand(command); break;
    case kFindAll: OnFindAll(); break;
    case kFindTopics: OnFindTopics(); break;
    case kContextHelp: vlm::controls::showContextHelp(vlm::controls::helpIdOf(parentWidget()), vlm::controls::controlIdOf(this)); break;
    // Any command the control does not handle itself goes to the parent.
    default: emit commandToParent(command); break;
    }
    update();
}

void CSimpview::keyPressEvent(QKeyEvent* event) {
    // A help tip closes on any key instead of handling it.
    if (m_bHelpTip) {
        hide();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool control = mods & Qt::ControlModifier;
    m_bShift = shift;
    m_bControl = control;
    const bool hasSelection = m_nSelStart != m_nSelEnd;
    const int key = event->key();
    // Each shortcut works only when its menu flag is set, so the keys match the menu the owner
    // offers. Copy and Cut also need a selection.
    if (control && key == Qt::Key_A && flag(kFlagSelectAll)) return OnCommand(kSelectAll);
    if (control && key == Qt::Key_F && flag(kFlagFind)) return OnCommand(kFindDialog);
    if (((control && key == Qt::Key_C) || (control && key == Qt::Key_Insert)) && hasSelection && flag(kFlagCopy))
        return OnCommand(kCopy);
    if (((control && key == Qt::Key_V) || (shift && key == Qt::Key_Insert)) && flag(kFlagPaste)) {
        // Shift here is part of the shortcut, so it is cleared rather than left to extend a
        // selection.
        m_bShift = 0;
        return OnCommand(kPaste);
    }
    if (((control && key == Qt::Key_X) || (shift && key == Qt::Key_Delete)) && hasSelection && flag(kFlagCut)) {
        m_bShift = 0;
        return OnCommand(kCut);
    }
    if (key == Qt::Key_Menu) return showContextMenu(QPoint(m_nCaretX, m_nCaretY));
    // F3 finds the next match and Shift+F3 the previous one; F4 finds the first and Shift+F4 the
    // last. All of them need a phrase already entered.
    if ((key == Qt::Key_F3 || key == Qt::Key_F4) && flag(kFlagFind) && !findOptions().phrase.empty()) {
        OnFindCommand(key == Qt::Key_F3 ? (shift ? kFindPrevious : kFindNext) : (shift ? kFindLast : kFindFirst));
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        focusNextPrevChild(key == Qt::Key_Tab && !shift);
        return;
    }
    if (key == Qt::Key_Escape) {
        emit escapePressed();
        // The event is ignored after the signal, so Qt also passes it on to the parent widget.
        event->ignore();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_bEditable) {
            emit enterPressed();
            event->ignore();
            return;
        }
        if (hasSelection) DeleteSelection();
        TypeCharacters(QString(QChar(u'\n')));
        return;
    }
    if (key == Qt::Key_Backspace) {
        if (!m_bEditable) return;
        if (hasSelection) DeleteSelection();
        else if (m_nCaretPos > 0) {
            const int firstShown = m_nFirstShown;
            DeleteRange(m_nCaretPos - 1, 1);
            --m_nCaretPos;
            // The display follows the caret back by a line, from a line start.
            if (m_nCaretPos < firstShown) {
                m_nFirstShown = m_nCaretPos;
                m_nScrollSteps = 1;
                m_nDisplayMode = ModeScrollUp;
            }
        }
        m_bCaretUpdate = 1;
        update();
        return;
    }
    // Other keys reach the base class as a virtual key. Text is typed only in an editable control,
    // without Ctrl, for key codes of 32 and up that carry text.
    const std::uint16_t virtualKey = vlm::keys::virtualKeyOf(*event);
    OnKeyDown(virtualKey);
    update();
    if (!m_bEditable || control || virtualKey < 32 || event->text().isEmpty()) return;
    const QString typed = TypedText(virtualKey, shift);
    if (typed.isEmpty()) return;
    if (m_nSelStart != m_nSelEnd) DeleteSelection();
    TypeCharacters(typed);
}

// Typed characters one at a time, so that one passing the bottom scrolls:
// the display then starts a line further down.
void CSimpview::TypeCharacters(const QString& typed) {
    bool scroll = false;
    for (const QChar c : typed) {
        // Stops at the first character that InsertChar refuses; the characters already inserted
        // stay.
        if (!InsertChar(m_nCaretPos, c.unicode())) break;
        if (m_nDisplayMode == ModeScrollDown) scroll = true;
    }
    m_nAnchor = m_nHead = -1;
    m_nSelStart = m_nSelEnd = 0;
    m_bCaretUpdate = 1;
    if (scroll && !m_aLineStarts.empty()) {
        // The first shown line becomes the one after the scroll position, clamped to the last line
        // start. At position 3 with 10 lines, the view starts at m_aLineStarts[4].
        const std::size_t next = static_cast<std::size_t>(std::max(m_nScrollPosition, 0)) + 1;
        m_nFirstShown = m_aLineStarts[std::min(next, m_aLineStarts.size() - 1)];
        m_nDisplayMode = ModeKeep;
    }
    update();
}

void CSimpview::focusInEvent(QFocusEvent* event) {
    vlm::text::CStyledTextView::focusInEvent(event);
    m_bCaretUpdate = 1;
    // The first focus after UpdateText shows the text from its start; later focus changes keep the
    // current view.
    m_nDisplayMode = m_bTextReset ? ModeShowFrom : ModeKeep;
    m_bTextReset = false;
    update();
}

void CSimpview::focusOutEvent(QFocusEvent* event) {
    vlm::text::CStyledTextView::focusOutEvent(event);
    if (m_bHelpTip) hide();
}

// Tips and texts without a caret take no clicks; a click closes a help tip.
void CSimpview::mousePressEvent(QMouseEvent* event) {
    if (m_nTextLength == 0 || m_bToolTip || m_bHelpTip || !m_bCaretAllowed) return;
    // Unlike the book views, a plain click in the control gives up its
    // selection (Shift+click extends it).
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) m_bCollapseRequest = 1;
    vlm::text::CStyledTextView::mousePressEvent(event);
}

void CSimpview::mouseMoveEvent(QMouseEvent* event) {
    if (m_nTextLength == 0 || m_bToolTip || m_bHelpTip || !m_bCaretAllowed) return;
    vlm::text::CStyledTextView::mouseMoveEvent(event);
}

void CSimpview::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bHelpTip) {
        hide();
        return;
    }
    if (m_nTextLength == 0 || m_bToolTip || !m_bCaretAllowed || event->button() != Qt::LeftButton) return;
    activateWindow();
    const QPoint at = event->position().toPoint();
    m_nCaretX = at.x();
    m_nCaretY = at.y();
    m_bDragPending = 1;
    m_bHitPending = 1;
    // Below the last whole line, while the text goes on, the view moves a
    // line down and the caret lands on the line that was cut.
    const int lastWhole = m_rcText.bottom() - m_nLeftoverHeight - 1;
    // lastWhole is the bottom of the last fully shown line, found by taking the partly shown
    // line's height off the text rectangle. m_nLastShown < m_nTextLength-1 means more text lies
    // below it.
    if (at.y() > lastWhole && m_nLastShown < m_nTextLength - 1) {
        m_nCaretY = lastWhole;
        m_nDisplayMode = ModeLineDown;
    } else {
        m_nDisplayMode = ModeKeep;
        m_bFullRepaint = 1;
    }
    update();
}

// Only the entries whose commands the control carries out: an owner's flag
// for another entry would show a label that runs nothing.
std::vector<ListMenuItem> CSimpview::ContextMenuItems() const {
    // Works on a copy, so the owner's m_aMenuFlags stay as they were set.
    std::array<int, kMenuFlagCount> offered = m_aMenuFlags;
    for (int k = 0; k < kMenuFlagCount; ++k) {
        const ListMenuEntry& entry = listMenuEntries()[static_cast<std::size_t>(k)];
        const bool carried = entry.kind == ListMenuKind::Separator ||
                             std::find(std::begin(kCommands), std::end(kCommands), entry.commandId) != std::end(kCommands);
        if (!carried) offered[static_cast<std::size_t>(k)] = 0;
    }
    return BuildListMenu(offered, menuStrings());
}

void CSimpview::contextMenuEvent(QContextMenuEvent* event) {
    if (m_bHelpTip) {
        hide();
        return;
    }
    if (m_bToolTip) return;
    showContextMenu(event->pos());
}

void CSimpview::showContextMenu(const QPoint& at) {
    const bool hasSelection = m_nSelStart != m_nSelEnd;
    // The callback disables Copy and Cut when nothing is selected, and Cut and Paste in a
    // read-only control.
    const int command = RunListContextMenu(this, ContextMenuItems(), mapToGlobal(at), [&](QAction& action) {
        const int id = CColorMenu::commandOf(&action);
        if ((id == kCopy || id == kCut) && !hasSelection) action.setEnabled(false);
        if ((id == kCut || id == kPaste) && !m_bEditable) action.setEnabled(false);
    });
    if (command) OnCommand(command);
}
