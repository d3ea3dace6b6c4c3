#include "text/ui/simp_line.h"

#include "app/core/share.h"

#include <QFontMetrics>

namespace {

QString toUnicode(const std::string& code, int length) {
    const std::string_view view = length > 0 && static_cast<std::size_t>(length) < code.size()
                                      ? std::string_view(code).substr(0, static_cast<std::size_t>(length))
                                      : std::string_view(code);
    if (const CShare* share = CShare::Instance()) return share->CodeToUnicode(view);
    return QString::fromLatin1(view.data(), static_cast<qsizetype>(view.size()));
}

QString visibleText(const QString& text, bool hotKey) {
    if (!hotKey) return text;
    QString out = text;
    out.remove(QLatin1Char('&'));
    return out;
}

}  // namespace

CSimpLine::CSimpLine() {
    if (const CShare* share = CShare::Instance()) m_bRightToLeft = share->UiLanguage != kLangEnglish;
}

QSize CSimpLine::GetTextExtent(QPainter* dc, const QRect& rect, const std::string& codeText) {
    if (!dc) return {rect.width() - 2, rect.height() - 2};
    const QFontMetrics fm(dc->font());
    const QString text = visibleText(toUnicode(codeText, 0), m_bHotKey);
    return {fm.horizontalAdvance(text), fm.height()};
}

int CSimpLine::DrawText(QPainter* dc, const QRect& rect, const std::string& codeText, int alignment, bool shorten,
                        int length) {
    if (!dc) return Failed;
    m_buffer = toUnicode(codeText, length);
    const QFontMetrics fm(dc->font());
    QString text = visibleText(m_buffer, m_bHotKey);
    int result = Drawn;
    const int available = rect.width() - 2;
    if (shorten && fm.horizontalAdvance(text) > available) {
        text = fm.elidedText(text, Qt::ElideRight, available);
        result = DrawnShortened;
    }
    Qt::Alignment align = Qt::AlignVCenter;
    switch (alignment) {
    case AlignLeft: align |= Qt::AlignLeft; break;
    case AlignCenter: align |= Qt::AlignHCenter; break;
    default: align |= Qt::AlignRight; break;
    }
    dc->save();
    dc->setClipRect(rect);
    dc->setLayoutDirection(m_bRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    dc->drawText(rect.adjusted(1, 0, -1, 0), static_cast<int>(align | Qt::AlignAbsolute), text);
    dc->restore();
    return result;
}

int CSimpLine::DrawWideText(QPainter* dc, const QRect& rect, const QString& text, int length) {
    if (!dc) return Failed;
    m_buffer = length > 0 ? text.left(length) : text;
    dc->save();
    dc->setLayoutDirection(m_bRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    dc->drawText(rect, static_cast<int>(Qt::AlignRight | Qt::AlignTop | Qt::AlignAbsolute), m_buffer);
    dc->restore();
    return Drawn;
}
