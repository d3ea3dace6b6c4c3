#pragma once
// One line of text analysed as a whole: itemised, shaped run by run (with
// font fallback when asked), ordered for display, and ready to measure, draw
// and hit-test. The functions keep the names the drawing code is written
// against; an analysis frees itself when its owner lets it go.
#include "platform/script/analysis.h"
#include "platform/script/cache.h"
#include "platform/script/shape.h"
#include "platform/script/text_out.h"
#include "platform/script/status.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace vlm {

// Analysis flags.
constexpr unsigned kSsaFallback = 0x20;  // characters the font lacks come from another face
constexpr unsigned kSsaGlyphs = 0x80;    // shape into glyphs (always done here)
constexpr unsigned kSsaRtl = 0x100;      // the line reads right to left
constexpr unsigned kSsaHotkey = 0x400;   // "&" underlines the next character instead of showing ("&&" shows one)

class ScriptStringAnalysis {
public:
    struct Run {
        int start = 0;  // in the displayed text (without hot-key "&")
        int count = 0;
        qreal x = 0;    // left edge from the line's left edge
        qreal width = 0;
        ShapedText shaped;
    };

    int length() const { return static_cast<int>(m_text.size()); }
    qreal width() const { return m_width; }
    int height() const { return m_cache ? m_cache->height() : 0; }
    qreal ascent() const { return m_cache ? m_cache->ascent() : 0; }
    bool rightToLeft() const { return m_rtl; }
    // Runs from left to right.
    const std::vector<Run>& runs() const { return m_runs; }
    const QString& displayText() const { return m_display; }
    // Index in the displayed text of the underlined character, -1 for none.
    int hotkeyIndex() const { return m_hotkey; }

private:
    friend ScriptStatus ScriptStringAnalyse(const QFont&, const QPaintDevice*, QStringView, int, unsigned, int,
                                            const ScriptControl&, const ScriptState&,
                                            std::unique_ptr<ScriptStringAnalysis>&);
    friend ScriptStatus ScriptStringFromShaped(const QFont&, const QPaintDevice*, QStringView, const ShapedText&,
                                               std::unique_ptr<ScriptStringAnalysis>&);
    friend ScriptStatus ScriptStringXtoCP(const ScriptStringAnalysis&, qreal, int&, int&);
    friend ScriptStatus ScriptStringCPtoX(const ScriptStringAnalysis&, int, bool, qreal&);
    friend ScriptStatus ScriptStringOut(const ScriptStringAnalysis&, QPainter&, int, int, unsigned, const QRect&,
                                        int, int);

    std::shared_ptr<ScriptCache> m_cache;
    QString m_text;
    QString m_display;
    std::vector<int> m_displayToSource;  // one more entry than the displayed text
    std::vector<int> m_sourceToDisplay;  // one more entry than the text
    int m_hotkey = -1;
    std::vector<Run> m_runs;
    qreal m_width = 0;
    bool m_rtl = false;
};

// Analyses text in font on device (the screen when null). maxGlyphs bounds
// the glyphs of the whole line (OutOfMemory past it; negative: no bound).
// requestedWidth is kept for callers that clip; the line is never cut here.
// An empty text gives an empty analysis.
ScriptStatus ScriptStringAnalyse(const QFont& font, const QPaintDevice* device, QStringView text, int maxGlyphs,
                                 unsigned flags, int requestedWidth, const ScriptControl& control,
                                 const ScriptState& state, std::unique_ptr<ScriptStringAnalysis>& analysis);

// An analysis of text already shaped as one run (a run of laid-out styled
// text), so that what was measured is what is drawn: the same glyphs in the
// same faces. font on device gives the line's height and baseline.
ScriptStatus ScriptStringFromShaped(const QFont& font, const QPaintDevice* device, QStringView text,
                                    const ShapedText& shaped, std::unique_ptr<ScriptStringAnalysis>& analysis);

// Width (rounded up) and line height of the analysed text.
QSize ScriptString_pSize(const ScriptStringAnalysis& analysis);

// Draws the line with its left edge at x and its top at y in the painter's
// pen and font colours, the characters selMin up to selMax highlighted.
ScriptStatus ScriptStringOut(const ScriptStringAnalysis& analysis, QPainter& painter, int x, int y, unsigned options,
                             const QRect& rect, int selMin, int selMax);

// The character at x (from the line's left edge) and its trailing count, as
// ScriptXtoCP gives them for a run; cp + trailing is the caret position.
ScriptStatus ScriptStringXtoCP(const ScriptStringAnalysis& analysis, qreal x, int& cp, int& trailing);

// x (from the line's left edge) of character cp's leading or trailing edge.
ScriptStatus ScriptStringCPtoX(const ScriptStringAnalysis& analysis, int cp, bool trailing, qreal& x);

inline void ScriptStringFree(std::unique_ptr<ScriptStringAnalysis>& analysis) { analysis.reset(); }

}  // namespace vlm
