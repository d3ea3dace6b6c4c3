#pragma once
// Measures and draws one line of text, shaped and ordered right to left where
// the interface is Arabic or Farsi: every caption the program paints itself
// goes through it, and so does each run of styled text. The font and colours
// are the painter's.
#include "platform/script/analysis.h"

#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <string>

class CShare;

namespace vlm {
class ScriptStringAnalysis;
struct ShapedText;
}

class CSimpLine {
public:
    // Alignments of DrawText.
    enum Alignment { AlignLeft = 0, AlignRight = 2, AlignCenter = 6 };
    // Results of DrawText and DrawWideText.
    enum Result { Failed = -1, Drawn = 1, DrawnShortened = 2 };

    // Right to left with the program's script defaults, left to right with
    // English defaults under the English interface; the shared services
    // give the defaults and the text code (null: the Arabic defaults, and
    // texts read as Latin-1).
    explicit CSimpLine(const CShare* share);

    // Width and height of text (program code) in the painter's font; the
    // rectangle's size less 2 when the text cannot be analysed.
    QSize GetTextExtent(QPainter* dc, const QRect& rect, const std::string& codeText);
    // The same for UTF-16 text.
    QSize GetWideTextExtent(QPainter* dc, const QRect& rect, const QString& text);
    // The width of a rectangle in which DrawText shows all of text (program
    // code): its advances, the pixel DrawText leaves free at each side and
    // the ink that reaches past the advances.
    int GetDrawnWidth(QPainter* dc, const std::string& codeText);
    // Draws text (program code; length 0 = all of it) into rect, vertically
    // centred; with shorten, a text wider than the rectangle is cut and ends
    // in "...".
    int DrawText(QPainter* dc, const QRect& rect, const std::string& codeText, int alignment, bool shorten,
                 int length = 0);
    // Draws UTF-16 text (length 0 = up to a 0 or the end) right-aligned at the
    // rectangle's top with the output options.
    int DrawWideText(QPainter* dc, const QRect& rect, const QString& text, int length = 0);
    // The same for a run of styled text as its layout shaped it (text holds
    // the run's characters): the glyphs and faces measured are those drawn.
    int DrawWideText(QPainter* dc, const QRect& rect, const QString& text, const vlm::ShapedText& shaped);

    // Makes the line read right to left (level 1, Arabic number context) or
    // left to right (level 0), as the interface languages do.
    void SetRightToLeft(bool rightToLeft);

    // The text of the last call, as drawn (shortened texts end in the suffix).
    const QString& Buffer() const { return m_buffer; }
    int Length() const { return static_cast<int>(m_buffer.size()); }

    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    bool m_bHotKey = false;        // "&" underlines the next character
    unsigned m_nOutputOptions = 2; // 2 opaque background, 4 clipped/transparent
    bool m_bRightToLeft = true;    // false with the English interface
    unsigned m_dwAnalysisFlags = 0xA0;
    vlm::ScriptControl m_ScriptControl;
    vlm::ScriptState m_ScriptState;

protected:
    QString m_buffer;

private:
    std::unique_ptr<vlm::ScriptStringAnalysis> analyse(QPainter* dc, const QString& text, int width);
    int measure(QPainter* dc, const QString& text, int width);
    void shortenBuffer(QPainter* dc, int available);
    int outputWide(QPainter* dc, const QRect& rect, const vlm::ScriptStringAnalysis& analysis);
    int output(QPainter* dc, const vlm::ScriptStringAnalysis& analysis, int x, int y, unsigned options,
               const QRect& rect, int selMin, int selMax);
    void syncDirection();
    const CShare* m_pShare;
    bool m_bAppliedRightToLeft = true;
};
