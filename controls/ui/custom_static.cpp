/*
 * A static text widget that paints its own caption through CSimpLine. Colour precedence is palette
 * text, then m_clrText when m_bOwnColor is set, then grey when m_bGrey is set. A caption set from
 * a thread other than the widget's own is queued to that thread. setCaptionNow stores the caption,
 * sets the accessible name and requests a repaint. The "shorten in the middle" property switches
 * painting to DrawTextShortenedInMiddle.
 */
#include "controls/ui/custom_static.h"

#include "controls/core/control_services.h"
#include "text/ui/middle_shortening.h"
#include "text/ui/simp_line.h"

#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QThread>

CustomStatic::CustomStatic(QWidget* parent, int controlId)
    : QWidget(parent),
      m_font(vlm::controls::textStyleFont(22)),
      m_clrBack(vlm::controls::textStyleBackground(22)),
      m_clrText(vlm::controls::textStyleColor(22)) {
    // Id 0 leaves the property unset, so controlIdOf reads 0.
    if (controlId) setProperty("controlId", controlId);
    setFont(m_font);
}

void CustomStatic::SetText(const std::string& caption) {
    if (QThread::currentThread() == thread()) {
        setCaptionNow(caption);
        return;
    }
    // The QPointer makes the queued call a no-op if the widget is deleted before it runs; the
    // caption is captured by value.
    QPointer<CustomStatic> self(this);
    QMetaObject::invokeMethod(
        this, [self, caption] { if (self) self->setCaptionNow(caption); }, Qt::QueuedConnection);
}

void CustomStatic::setCaptionNow(const std::string& caption) {
    m_strCaption = caption;
    // The accessible name holds the wide text; painting reads the code bytes in m_strCaption.
    setAccessibleName(vlm::controls::toWide(caption));
    update();
}

QSize CustomStatic::sizeHint() const {
    const QFontMetrics fm(m_font);
    // 8 pixels wider and 4 taller than the caption measured in m_font.
    return {fm.horizontalAdvance(vlm::controls::toWide(m_strCaption)) + 8, fm.height() + 4};
}

void CustomStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font);
    // Without m_bFill the parent's background shows through.
    if (m_bFill) painter.fillRect(rect(), m_clrBack);
    QColor text = palette().color(QPalette::WindowText);
    if (m_bOwnColor) text = m_clrText;
    if (m_bGrey) text = palette().color(QPalette::Disabled, QPalette::Text);  // grey wins
    painter.setPen(text);
    CSimpLine line(vlm::controls::host().share());
    line.m_bHotKey = true;
    line.m_nOutputOptions = 4;
    if (property(vlm::text::kShortenInMiddleProperty).toBool())
        vlm::text::DrawTextShortenedInMiddle(line, &painter, rect(), m_strCaption, m_nAlignment);
    else
        line.DrawText(&painter, rect(), m_strCaption, m_nAlignment, true);
}
