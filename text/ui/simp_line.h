#pragma once
// Measures and draws one line of text, shaped and ordered right to left where
// the interface is Arabic or Farsi: every caption the program paints itself
// goes through it. The font and colours are the painter's.
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>

class CSimpLine {
public:
    // Alignments of DrawText.
    enum Alignment { AlignLeft = 0, AlignRight = 2, AlignCenter = 6 };
    // Results of DrawText and DrawWideText.
    enum Result { Failed = -1, Drawn = 1, DrawnShortened = 2 };

    CSimpLine();

    // Width and height of text (program code) in the painter's font.
    QSize GetTextExtent(QPainter* dc, const QRect& rect, const std::string& codeText);
    // Draws text (program code; length 0 = all of it) into rect; with shorten,
    // a text wider than the rectangle is cut and ends in "...".
    int DrawText(QPainter* dc, const QRect& rect, const std::string& codeText, int alignment, bool shorten,
                 int length = 0);
    // Draws UTF-16 text right-aligned at the rectangle's top.
    int DrawWideText(QPainter* dc, const QRect& rect, const QString& text, int length = 0);

    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    bool m_bHotKey = false;        // "&" underlines the next character
    unsigned m_nOutputOptions = 2; // 2 opaque background, 4 clipped/transparent
    bool m_bRightToLeft = true;    // false with the English interface

protected:
    QString m_buffer;
};
