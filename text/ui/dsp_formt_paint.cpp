/*
 * Paints the lines a CDspFormt has already laid out; nothing here lays out text. Each paint call
 * builds one CSimpLine drawer that takes the engine's script control, state and direction. drawRun
 * then gives the drawer each run's style, colours, selection and output options and draws the
 * run's glyphs as the layout shaped them. EraseBackground fills the area before the lines are
 * drawn, and PaintCaret draws over them afterwards.
 */
#include "text/ui/dsp_formt_paint.h"

#include "app/core/style_objects.h"
#include "text/core/dsp_formt.h"
#include "text/ui/simp_line.h"

#include <algorithm>

namespace vlm::text {

bool EraseBackground(CDspFormt& engine, QPainter& painter, const QRect& rect) {
    if (!engine.m_bTransparent) {
        const CSTYLE* style = engine.Style(0);
        painter.fillRect(rect, style ? colorOf(style->backColor) : QColor(Qt::white));
    }
    engine.m_bFullRepaint = 1;
    return true;
}

namespace {

void drawRun(CDspFormt& engine, QPainter& painter, const CTextline& line, int slot, CSimpLine& drawer) {
    const StyleRun& run = line.runs[static_cast<std::size_t>(slot)];
    if (!run.shaped) return;
    // A run whose style number the engine lacks is drawn in style 0. Runs without shaping are
    // skipped.
    const CSTYLE* style = engine.Style(run.style) ? engine.Style(run.style) : engine.Style(0);
    if (!style) return;
    const int first = line.firstChar + line.runOffsets[static_cast<std::size_t>(slot)];
    // The line feed that closes a paragraph is not drawn.
    int count = run.count;
    // A run that holds only line feeds or carriage returns is skipped, and the selection is
    // clipped to the characters before them.
    while (count > 0 && (engine.m_text[static_cast<std::size_t>(first + count - 1)] == u'\n' ||
                         engine.m_text[static_cast<std::size_t>(first + count - 1)] == u'\r'))
        --count;
    if (count == 0) return;
    const QRect rect(line.runX[static_cast<std::size_t>(slot)], line.y, run.width, style->height);
    painter.setFont(style->cache ? style->cache->font() : style->font);
    painter.setPen(colorOf(style->textColor));
    painter.setBackground(colorOf(style->backColor));
    // Example: a selection of 10..20 and a run from 15 with 8 characters give 15..20, which is
    // 0..5 within the run. With no overlap both are 0, an empty selection.
    const int selStart = std::max(engine.m_nSelStart, first);
    const int selEnd = std::min(engine.m_nSelEnd, first + count);
    drawer.m_nSelStart = selEnd > selStart ? selStart - first : 0;
    drawer.m_nSelEnd = selEnd > selStart ? selEnd - first : 0;
    // 4 draws without a background when the engine is transparent; 2 fills with the style's
    // background.
    drawer.m_nOutputOptions = engine.m_bTransparent ? 4u : 2u;
    // The glyphs the layout measured are the ones drawn: a run cut at a line
    // end keeps the faces its characters had in the whole item.
    drawer.DrawWideText(&painter, rect, QString(reinterpret_cast<const QChar*>(engine.m_text.data() + first), run.count),
                        *run.shaped);
}

}  // namespace

void PaintLines(CDspFormt& engine, QPainter& painter) {
    CSimpLine drawer(engine.m_pShare);
    drawer.m_ScriptControl = engine.m_ScriptControl;
    drawer.m_ScriptState = engine.m_ScriptState;
    drawer.m_bRightToLeft = engine.m_bRightToLeft;
    // This is the shown lines plus one, limited to the lines laid out, unless more are to be
    // repainted: 10 shown of 30 laid out gives 11. A null line ends the loop.
    const int count = std::max(engine.m_nLinesToRepaint, std::min(engine.m_nShownLines + 1, engine.LineCountLaidOut()));
    for (int i = 0; i < count; ++i) {
        const CTextline* line = engine.LineAt(i);
        if (!line) break;
        for (int s = 0; s < line->runCount(); ++s) drawRun(engine, painter, *line, s, drawer);
    }
}

void PaintLine(CDspFormt& engine, QPainter& painter, const CTextline& line) {
    CSimpLine drawer(engine.m_pShare);
    drawer.m_ScriptControl = engine.m_ScriptControl;
    drawer.m_ScriptState = engine.m_ScriptState;
    drawer.m_bRightToLeft = engine.m_bRightToLeft;
    for (int s = 0; s < line.runCount(); ++s) drawRun(engine, painter, line, s, drawer);
}

void PaintCaret(const CDspFormt& engine, QPainter& painter) {
    // The bar is 2 pixels wide and starts one pixel left of the caret x. Tooltips and help tips
    // get no caret.
    if (engine.m_nCaretHeight <= 0 || engine.m_bToolTip || engine.m_bHelpTip || !engine.m_bCaretAllowed) return;
    painter.fillRect(QRect(engine.m_nCaretX - 1, engine.m_nCaretY, 2, engine.m_nCaretHeight), Qt::black);
}

}  // namespace vlm::text
