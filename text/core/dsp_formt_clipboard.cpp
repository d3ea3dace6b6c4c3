// Copy, cut and paste: text/plain with CR LF line ends for other programs,
// and the raw UTF-16 in the private type, whose paste into the engine that
// copied it brings the styles back.
#include "text/core/dsp_formt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

std::unique_ptr<QMimeData> CDspFormt::CopyData() {
    const int start = std::min(m_nSelStart, m_nSelEnd);
    // The selection may be stored either way round, so its ends are ordered and the end is capped
    // at the text length: a selection from 5 back to 2 copies the three characters 2, 3 and 4. An
    // empty selection gives null, and Copy then leaves the clipboard untouched.
    const int end = std::min(std::max(m_nSelStart, m_nSelEnd), m_nTextLength);
    if (end <= start) return nullptr;
    const QString chars(reinterpret_cast<const QChar*>(m_text.data() + start), end - start);
    auto data = std::make_unique<QMimeData>();
    QString plain = chars;
    // Only the text/plain copy gets CR LF line ends; the private copy keeps the engine's single
    // line feeds.
    plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    data->setText(plain);
    // The private data holds two bytes per UTF-16 unit followed by one zero unit, and PasteData
    // reads only up to the first zero unit.
    QByteArray raw(reinterpret_cast<const char*>(chars.utf16()), chars.size() * 2);
    raw.append(2, '\0');
    data->setData(QString::fromLatin1(kEditorMimeType), raw);
    // One style number per copied character is kept beside the copied characters, so a later paste
    // of the same characters can restore them.
    m_aCopiedStyles.clear();
    for (int i = start; i < end; ++i) m_aCopiedStyles.push_back(StyleAt(i));
    m_strCopiedText = chars;
    return data;
}

bool CDspFormt::PasteData(const QMimeData& data) {
    const QString type = QString::fromLatin1(kEditorMimeType);
    const bool own = data.hasFormat(type);
    QString text;
    if (own) {
        // The private data is read as UTF-16 units; an odd trailing byte is dropped by the
        // halving, and the text ends at the first zero unit.
        const QByteArray raw = data.data(type);
        const auto* units = reinterpret_cast<const char16_t*>(raw.constData());
        qsizetype n = raw.size() / 2;
        for (qsizetype i = 0; i < n; ++i)
            if (units[i] == 0) {
                n = i;
                break;
            }
        text = QString(reinterpret_cast<const QChar*>(units), n);
    } else if (data.hasText()) {
        text = data.text();
        // Dropping every CR turns the CR LF of other programs into the engine's single line feed.
        text.remove(QLatin1Char('\r'));
    }
    if (text.isEmpty()) return false;
    // A selection is replaced: it is deleted first, and the text goes in at the caret, clamped to
    // 0 through the text length.
    if (m_nSelStart != m_nSelEnd) DeleteSelection();
    const int at = std::clamp(m_nCaretPos, 0, m_nTextLength);
    if (!InsertText(at, text)) return false;
    // Styles come back only for what this engine copied last.
    if (own && text == m_strCopiedText) {
        const int styled = std::min<int>(static_cast<int>(m_aCopiedStyles.size()), static_cast<int>(text.size()));
        // Equal neighbouring styles are set as one range: copied styles 2, 2, 5 give style 2 on
        // two characters from at, then style 5 on one. A style number the engine no longer has is
        // skipped, and those characters keep the style the insertion gave them.
        for (int i = 0; i < styled;) {
            int j = i;
            while (j < styled && m_aCopiedStyles[static_cast<std::size_t>(j)] == m_aCopiedStyles[static_cast<std::size_t>(i)]) ++j;
            const int style = m_aCopiedStyles[static_cast<std::size_t>(i)];
            if (style >= 0 && style < StyleCount()) SetRangeStyle(style, at + i, j - i);
            i = j;
        }
    }
    m_bCaretUpdate = 1;
    Invalidate(true);
    return true;
}

void CDspFormt::Copy() {
    // The clipboard takes ownership of the released data.
    if (auto data = CopyData()) QGuiApplication::clipboard()->setMimeData(data.release());
}

void CDspFormt::Cut() {
    if (m_nSelStart == m_nSelEnd) return;
    Copy();
    DeleteSelection();
}

void CDspFormt::Paste() {
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) PasteData(*data);
}
