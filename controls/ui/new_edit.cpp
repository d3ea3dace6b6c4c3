/*
 * A self-drawn, single-line text edit. Text, caret and selection live in m_line. Every paint, hit
 * test and scroll step builds a fresh Layout of shownText() in the input font and in the line's
 * direction. Keys and mouse actions edit m_line and then call changed(), which scrolls the caret
 * into view and repaints. m_scroll counts the pixels hidden past the text's start edge. Characters
 * come either from the program's own key layouts through typeVirtualKey or, with m_systemKeyboard,
 * from the platform's event text. Read-only comes from the owner's flag or from being disabled,
 * and is painted sunken.
 */
#include "controls/ui/new_edit.h"

#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "controls/core/control_services.h"
#include "controls/ui/layout_place.h"
#include "controls/ui/typed_key.h"
#include "platform/checked_format.h"
#include "platform/key_layer.h"
#include "platform/script/digit_substitution.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace vlm::controls;

namespace {

constexpr int kMargin = 6;  // the caret keeps this far from the edges
constexpr int kInset = 3;   // the text keeps off the frame

QFont inputFont() { return textStyleFont(16); }

}  // namespace

// The line laid out in the input font, in the control's direction.
class CNewEdit::Layout {
public:
    Layout(const QString& text, const QFont& font, bool rightToLeft) : layout(text, font) {
        QTextOption option;
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        // A huge line width keeps the single line from ever wrapping, so naturalTextWidth covers
        // the whole text.
        if (line.isValid()) line.setLineWidth(1e6);
        layout.endLayout();
    }
    qreal width() const { return line.isValid() ? line.naturalTextWidth() : 0; }
    // x of a position from the text's left edge.
    qreal xOf(int position) const { return line.isValid() ? line.cursorToX(position) - line.x() : 0; }
    int positionAt(qreal x) const { return line.isValid() ? line.xToCursor(x + line.x()) : 0; }
    // Left and right ends of the drawn ink from the text's left edge; letters
    // may overhang their advances (the tail of a final meem).
    std::pair<qreal, qreal> inkExtent() const {
        // The result starts as the advance extent [0, width] and only widens by each glyph's
        // bounding box.
        qreal inkLeft = 0, inkRight = width();
        if (!line.isValid()) return {inkLeft, inkRight};
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
                const QRectF box = font.boundingRect(glyphs[i]);
                // Glyphs without ink, such as spaces, are skipped.
                if (box.isEmpty()) continue;
                inkLeft = std::min(inkLeft, positions[i].x() - line.x() + box.left());
                inkRight = std::max(inkRight, positions[i].x() - line.x() + box.right());
            }
        }
        return {inkLeft, inkRight};
    }
    QTextLayout layout;
    QTextLine line;
};

CNewEdit::CNewEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
    setFont(inputFont());
}

void CNewEdit::SetMetrics(const QRect& rect, int lineHeight, bool readOnly, bool cancelParentMode) {
    // A laid-out edit keeps its place whenever its text is set again.
    if (rect.isValid() && !hasLayoutPlace(this)) setGeometry(rect);
    m_requestedLineHeight = lineHeight;
    m_ownerReadOnly = readOnly;
    m_cancelParentMode = cancelParentMode;
    // A disabled edit is read-only as well; changeEvent recomputes this when the enabled state
    // changes.
    m_line.readOnly = readOnly || !isEnabled();
    // Every call puts the caret at the start with no selection and clears the scroll.
    m_line.setCaret(0, false);
    m_scroll = 0;
    update();
}

void CNewEdit::SetText(const QRect& rect, const std::string& codeText, int lineHeight, bool readOnly,
                       bool cancelParentMode) {
    m_line.setText(toWide(codeText));
    SetMetrics(rect, lineHeight, readOnly, cancelParentMode);
}

// Unlike SetText, this keeps the line height, read-only and parent-mode settings.
void CNewEdit::SetWideText(const QString& text) {
    m_line.setText(text);
    m_line.setCaret(0, false);
    m_scroll = 0;
    update();
}

void CNewEdit::GetText(std::string& out) const {
    // An empty text gives an empty string without calling toCode.
    out = m_line.text().isEmpty() ? std::string() : toCode(m_line.text());
}

void CNewEdit::SelectAll() {
    m_line.selectAll();
    changed();
}

void CNewEdit::SetRightToLeft(bool rightToLeft) {
    m_line.rightToLeft = rightToLeft;
    m_scroll = 0;
    changed();
}

void CNewEdit::showTooLong() const {
    askMessage(vlm::message::kGivenText, vlm::formatChecked(uiString(vlm::ui_string::kTextTooLong),
                                                                           {static_cast<long long>(m_line.maxLength)}));
}

void CNewEdit::changed() {
    keepCaretVisible();
    update();
}

void CNewEdit::typeVirtualKey(std::uint16_t virtualKey, bool shift) {
    // Virtual keys below 32 are control keys and type nothing.
    if (m_line.readOnly || virtualKey < 32) return;
    const QString typed = TypedText(virtualKey, shift);
    if (typed.isEmpty()) return;
    // The whole typed text must fit. Otherwise nothing is inserted, the too-long message shows
    // maxLength, and changed() is skipped.
    if (!m_line.fits(static_cast<int>(typed.size()))) return showTooLong();
    m_line.insert(typed);
    changed();
}

void CNewEdit::copy() const {
    if (m_line.hasSelection()) QApplication::clipboard()->setText(m_line.selectedText());
}

void CNewEdit::cut() {
    if (m_line.readOnly || !m_line.hasSelection()) return;
    copy();
    m_line.deleteSelection();
    changed();
}

void CNewEdit::paste() {
    if (m_line.readOnly) return;
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty()) return;
    // A false answer from paste shows the too-long message and skips changed().
    if (!m_line.paste(clip)) return showTooLong();
    changed();
}

bool CNewEdit::event(QEvent* e) {
    // Tab moves through the dialog here rather than being typed.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Tab with Shift moves backward, as Backtab does.
            focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::event(e);
}

void CNewEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool control = mods & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter inserts the line-break mark as a single character when one more character
        // fits.
        if (shift) {
            if (m_line.readOnly) break;
            if (!m_line.fits(1)) showTooLong();
            else m_line.insert(QString(QChar(NewEditLine::kLineBreakMark)));
            break;
        }
        // The parent hears Enter (its OK) once: through the signal when it
        // listens, else through its default button.
        if (isSignalConnected(QMetaMethod::fromSignal(&CNewEdit::enterPressed))) emit enterPressed();
        else event->ignore();
        return;
    case Qt::Key_Escape:
        if (isSignalConnected(QMetaMethod::fromSignal(&CNewEdit::escapePressed))) emit escapePressed();
        else event->ignore();
        return;
    // A single line has no rows, so Up and Down go to the parent.
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->ignore();
        return;
    case Qt::Key_Backspace: m_line.backspace(); break;
    case Qt::Key_Delete:
        if (shift && !m_line.readOnly) cut();
        else m_line.deleteForward();
        break;
    case Qt::Key_Left: m_line.moveLeft(shift, control); break;
    case Qt::Key_Right: m_line.moveRight(shift, control); break;
    case Qt::Key_Home: m_line.home(shift); break;
    case Qt::Key_End: m_line.end(shift); break;
    // Ctrl+Insert copies; Shift+Insert pastes.
    case Qt::Key_Insert:
        if (control) copy();
        else if (shift) paste();
        break;
    case Qt::Key_Shift:
        // Control with the left Shift: left to right; with the right Shift: right to left.
        if (control) SetRightToLeft(event->nativeScanCode() == 62);
        break;
    default:
        // Ctrl letters other than A, C, V and X go to the parent. Ctrl with Alt falls through to
        // the Alt check below and is ignored there.
        if (control && !(mods & Qt::AltModifier)) {
            switch (event->key()) {
            case Qt::Key_A: m_line.selectAll(); break;
            case Qt::Key_C: copy(); break;
            case Qt::Key_V: paste(); break;
            case Qt::Key_X: cut(); break;
            default: event->ignore(); return;
            }
            break;
        }
        // Function keys (F1 help, F2 the next typing language) belong to the window.
        if ((mods & Qt::AltModifier) || (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35)) {
            event->ignore();
            return;
        }
        // The platform's text is used with its non-printing characters removed. An empty result or
        // a read-only edit leaves the key to the parent.
        if (m_systemKeyboard) {
            QString typed = event->text();
            typed.removeIf([](QChar c) { return !c.isPrint(); });
            if (typed.isEmpty() || m_line.readOnly) {
                event->ignore();
                return;
            }
            if (!m_line.fits(static_cast<int>(typed.size()))) return showTooLong();
            m_line.insert(typed);
            break;
        }
        {
            const std::uint16_t virtualKey = vlm::keys::virtualKeyOf(*event);
            // A key with no virtual key code is left to the parent.
            if (virtualKey == 0) {
                event->ignore();
                return;
            }
            typeVirtualKey(virtualKey, shift);
        }
        break;
    }
    // Every key handled above ends here. Branches that return, including those that show the
    // too-long message, skip this.
    changed();
}

void CNewEdit::keepCaretVisible() {
    const Layout layout(shownText(), font(), m_line.rightToLeft);
    // The view is the width less one pixel and both insets. A 200 px edit gives 193, and a text up
    // to 187 px wide never scrolls.
    const int view = width() - 1 - 2 * kInset;
    const int textWidth = qCeil(layout.width());
    if (textWidth + kMargin <= view) {
        m_scroll = 0;
        return;
    }
    // m_scroll counts pixels hidden past the start edge of the text.
    const qreal x = layout.xOf(m_line.caret());
    // Right to left, the start edge is on the right, so the distance from the start is textWidth -
    // x.
    const qreal fromStart = m_line.rightToLeft ? textWidth - x : x;
    if (fromStart - m_scroll < kMargin) m_scroll = qMax(0, qFloor(fromStart) - kMargin);
    else if (fromStart - m_scroll > view - kMargin) m_scroll = qCeil(fromStart) - view + kMargin;
    // The bound [0, textWidth + kMargin - view] stops the scroll at the margin past the text's
    // end; 213 in the example.
    m_scroll = qBound(0, m_scroll, textWidth + kMargin - view);
}

QString CNewEdit::shownText() const {
    // A path or another system text keeps its digits as they are.
    if (!m_line.rightToLeft || m_systemKeyboard) return m_line.text();
    // Right-to-left text is shown with native digits. With an English interface, the state is
    // masked with kLeftToRightMask first.
    vlm::ScriptState state = vlm::ScriptState::rightToLeftDefault();
    if (englishInterface()) state.bits &= vlm::ScriptState::kLeftToRightMask;
    return vlm::withNativeDigits(m_line.text(), host().scriptControl(false), state);
}

int CNewEdit::positionAt(int x) const {
    const Layout layout(shownText(), font(), m_line.rightToLeft);
    // width - 1 - kInset equals paintEvent's client.width() - kInset, so hit tests match the drawn
    // text.
    const int view = width() - 1 - kInset;
    // Left to right, the text starts at kInset and moves left by m_scroll. Right to left, it ends
    // at the right inset and moves right by m_scroll.
    const qreal left = m_line.rightToLeft ? view - layout.width() + m_scroll : kInset - m_scroll;
    return layout.positionAt(x - left);
}

void CNewEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect client = rect().adjusted(0, 0, -1, 0);
    const bool sunken = m_line.readOnly;
    // A read-only edit uses text style 19's background; an editable one uses style 16's.
    p.fillRect(rect(), sunken ? textStyleBackground(19) : textStyleBackground(16));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const Layout layout(shownText(), font(), m_line.rightToLeft);
    const qreal lineHeight = layout.line.isValid() ? layout.line.height() : fontMetrics().height();
    // A requested line height caps the band the text is centred in. For example, height 30, a
    // request of 20 and a 16 px line give a top of 2.
    const int shownHeight = m_requestedLineHeight > 0 ? qMin(m_requestedLineHeight, height()) : height();
    const qreal top = (shownHeight - lineHeight) / 2.0;
    const qreal left = m_line.rightToLeft ? client.width() - kInset - layout.width() + m_scroll : kInset - m_scroll;
    p.setClipRect(client.adjusted(1, 1, -1, -1));

    QVector<QTextLayout::FormatRange> selections;
    // The selection is painted only while the edit has the focus.
    if (m_line.hasSelection() && hasFocus()) {
        QTextLayout::FormatRange range;
        range.start = m_line.selectionStart();
        range.length = m_line.selectionEnd() - m_line.selectionStart();
        range.format.setBackground(palette().color(QPalette::Highlight));
        range.format.setForeground(palette().color(QPalette::HighlightedText));
        selections.append(range);
    }
    // The read-only look draws no selection and, as below, no caret.
    if (sunken) {
        // Light text with its shadow one pixel up and left: the disabled look.
        p.setPen(palette().color(QPalette::Light));
        layout.line.draw(&p, QPointF(left, top));
        p.setPen(palette().color(QPalette::Dark));
        layout.line.draw(&p, QPointF(left - 1, top - 1));
    } else {
        p.setPen(textStyleColor(16));
        layout.layout.draw(&p, QPointF(left, top), selections);
    }
    if (hasFocus() && !sunken) {
        // The caret stands in the gap before the letter that follows it in
        // reading order: right of the boundary left to right, left of it
        // right to left, and clear of ink overhanging the line's ends.
        const qreal offset = layout.xOf(m_line.caret());
        // Right to left, the caret moves one pixel left of the boundary.
        qreal x = left + offset - (m_line.rightToLeft ? 1 : 0);
        const auto [inkLeft, inkRight] = layout.inkExtent();
        // At the visual left end (offset within 0.5), the caret is pushed left of any overhanging
        // ink. At the right end it is pushed right of it.
        if (offset <= 0.5) x = std::min(x, left + std::floor(inkLeft) - 1);
        else if (offset >= layout.width() - 0.5) x = std::max(x, left + std::ceil(inkRight));
        // The caret is clamped inside the client area.
        p.fillRect(QRectF(qBound<qreal>(1, x, client.width() - 1), top, 1, lineHeight), textStyleColor(16));
    }
}

void CNewEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    // A press sets the caret without a selection; moving and releasing extend the selection from
    // there.
    m_line.setCaret(positionAt(qRound(event->position().x())), false);
    changed();
}

void CNewEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    m_line.setCaret(positionAt(qRound(event->position().x())), true);
    changed();
}

void CNewEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_line.setCaret(positionAt(qRound(event->position().x())), true);
    changed();
}

void CNewEdit::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit focusGained(kFocusNotification);
    update();
}

void CNewEdit::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Focus moving anywhere but the parent, including out of the application (null), cancels the
    // parent's mode. Focus moving to the parent keeps the mode.
    if (m_cancelParentMode && parentWidget()) {
        QWidget* now = QApplication::focusWidget();
        if (now != parentWidget()) emit parentModeCancelled();
    }
    update();
}

void CNewEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Recomputed here so that enabling an edit restores the owner's own read-only choice.
        m_line.readOnly = m_ownerReadOnly || !isEnabled();
        update();
    }
    QWidget::changeEvent(event);
}

void CNewEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width changes the view, so the scroll is fitted again.
    keepCaretVisible();
}
