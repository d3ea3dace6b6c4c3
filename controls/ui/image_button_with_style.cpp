/*
 * Push button that paints its own caption with the one-line drawer, plus an optional 16-pixel
 * image, and handles arrows and Enter itself. sizeHint and paintEvent read the same stored caption
 * and image, so the width it asks for matches what it draws.
 */
#include "controls/ui/image_button_with_style.h"

#include "app/core/image_lists.h"
#include "controls/core/control_services.h"
#include "text/ui/simp_line.h"

#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <QStylePainter>

CImageButtonWithStyle::CImageButtonWithStyle(QWidget* parent, int controlId) : QPushButton(parent) {
    setFont(vlm::controls::textStyleFont(19));
    if (controlId) setProperty("controlId", controlId);
    // Qt would make the first such button of a dialog its default at show,
    // so Enter pressed in a list or a box would press a button the user
    // never aimed at. A dialog's default is the one it names (or its OK),
    // and the focused button takes Enter itself (keyPressEvent).
    setAutoDefault(false);
}

void CImageButtonWithStyle::SetText(const std::string& caption) {
    // The base text stays empty so the style draws no caption under the hand-painted one; the
    // accessible name drops the '&' markers.
    QPushButton::setText({});
    m_strCaption = caption;
    setAccessibleName(vlm::controls::toWide(caption).remove(QLatin1Char('&')));
    update();
}

void CImageButtonWithStyle::setImageIndex(int index) {
    m_nImage = index;
    update();
}

QSize CImageButtonWithStyle::sizeHint() const {
    QSize hint = QPushButton::sizeHint();
    const QString caption = vlm::controls::toWide(m_strCaption).remove(QLatin1Char('&'));
    // Text width plus 8 pixels of margin on each side and 24 for the image: a 20-pixel caption
    // with an image needs at least 60.
    const int needed = fontMetrics().horizontalAdvance(caption) + 8 + (m_nImage != -1 ? 24 : 0) + 8;
    hint.setWidth(std::max(hint.width(), needed));
    return hint;
}

void CImageButtonWithStyle::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the frame comes from the style; text and icon are cleared here and drawn below.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect textRect = rect().adjusted(4, 0, -4, 0);
    // With a caption the image starts 20 pixels from the right edge. Without one the text box ends
    // 8 left of the centre so the 16-pixel image is centred: for a 0-79 rect it goes at x 31.
    if (m_nImage != -1) textRect.setRight(m_strCaption.empty() ? (rect().left() + rect().right()) / 2 - 8 : rect().right() - 20);
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled, QPalette::Text));
    painter.setFont(font());
    CSimpLine line(vlm::controls::host().share());
    line.m_bHotKey = true;
    line.m_nOutputOptions = 4;
    if (!m_strCaption.empty()) line.DrawText(&painter, textRect, m_strCaption, m_nAlignment, true);
    if (m_nImage != -1)
        vlm::sharedImageLists().sixteen.draw(painter, m_nImage, QPoint(textRect.right(), (rect().top() + rect().bottom()) / 2 - 8));
}

void CImageButtonWithStyle::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    emit focusTaken(1901);
}

bool CImageButtonWithStyle::inDialog() const {
    for (const QWidget* w = this; w && !w->isWindow();) {
        w = w->parentWidget();
        if (qobject_cast<const QDialog*>(w)) return true;
    }
    return false;
}

void CImageButtonWithStyle::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            focusPreviousChild();
            return;
        case Qt::Key_Down:
        case Qt::Key_Left:
            focusNextChild();
            return;
        default: break;
        }
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only the keypad flag may accompany Enter, so both Enter keys press the button; outside a
    // dialog Enter goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && inDialog()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
