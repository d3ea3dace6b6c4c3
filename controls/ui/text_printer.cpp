/*
 * Converts the print settings' millimetre margins and line spacing into the printer's device
 * units, then drives the styled-text engine page by page. Each pass frees the laid-out lines, lays
 * out whole paragraphs from the current character, keeps the lines that fit the frame, paints
 * them, and moves on to the character after the last kept line. The page-number band takes room at
 * the top or bottom of every page. Every return after the engine is first touched frees its
 * styles.
 */
#include "controls/ui/text_printer.h"

#include "app/core/style_objects.h"
#include "controls/core/control_services.h"
#include "controls/core/print_text.h"
#include "text/core/dsp_formt.h"
#include "text/ui/dsp_formt_paint.h"
#include "text/ui/simp_line.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace vlm::controls {

namespace {

// Millimetres to device units; values the file may hold beyond any page stay finite.
int deviceUnits(std::uint32_t millimetres, int dpi) {
    // Scales by dpi / 25.4, so 25.4 mm at 300 dpi gives 300. The cap at 2^30 keeps the cast to int
    // from overflowing.
    return static_cast<int>(std::min(std::llround(millimetres * static_cast<double>(dpi) / 25.4), 1LL << 30));
}

struct PageFrame {
    int left = 0, top = 0, right = 0, bottom = 0, spacing = 0;
    int width() const { return right - left; }
};

// Right and bottom are measured back from the printer's page size, so margins larger than the page
// give a negative width or height. PageHasRoom and PrintTextPages reject such frames.
PageFrame frameOf(const QPrinter& printer, const PrintSettings& s) {
    PageFrame f;
    const int dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    f.left = deviceUnits(s.MarginLeft, dpiX);
    f.top = deviceUnits(s.MarginTop, dpiY);
    f.right = printer.width() - deviceUnits(s.MarginRight, dpiX);
    f.bottom = printer.height() - deviceUnits(s.MarginBottom, dpiY);
    f.spacing = deviceUnits(s.LineSpacing, dpiY);
    return f;
}

// The page-number band: its pieces drawn one under the other from y.
void drawBand(QPainter& painter, const CSTYLE& style, const std::vector<std::string>& pieces, const PageFrame& f,
              int y, int alignment) {
    // Alignment 0 maps to right, 1 to centre and 2 to left. Any other value leaves code at -1, so
    // no piece is drawn, yet each piece still moves y down by one band row.
    const int code = alignment == 0 ? CSimpLine::AlignRight : alignment == 1 ? CSimpLine::AlignCenter
                                                           : alignment == 2 ? CSimpLine::AlignLeft : -1;
    // The font, pen and background set here are restored afterwards so they do not reach the text
    // lines painted next.
    painter.save();
    painter.setFont(style.cache ? style.cache->font() : style.font);
    painter.setPen(vlm::colorOf(style.textColor));
    painter.setBackground(vlm::colorOf(style.backColor));
    CSimpLine line(vlm::controls::host().share());
    for (const std::string& piece : pieces) {
        if (code >= 0) line.DrawText(&painter, QRect(f.left, y, f.width(), style.height), piece, code, false);
        y += style.height + f.spacing;
    }
    painter.restore();
}

}  // namespace

bool PageHasRoom(const QPrinter& printer, const PrintSettings& settings) {
    const PageFrame f = frameOf(printer, settings);
    return f.width() > 0 && f.bottom > f.top;
}

PrintOutcome PrintTextPages(CDspFormt& engine, QPrinter& printer, const PrintSettings& settings, const PrintJob& job) {
    // Returns before the engine or printer is touched, so no document is started. A firstChar that
    // is not below an explicit endChar also counts as empty.
    if (job.text.empty() || (job.endChar >= 0 && job.firstChar >= job.endChar)) return PrintOutcome::Empty;
    const PageFrame f = frameOf(printer, settings);
    if (f.width() <= 0 || f.bottom <= f.top) return PrintOutcome::NoRoom;

    engine.FreeStyles();
    engine.m_bNoTracking = 1;
    engine.m_nSelStart = engine.m_nSelEnd = 0;
    engine.m_nLineSpacing = f.spacing;
    // Styled text is tried only for HTML jobs. When SetStyledText fails, whatever styles it made
    // are freed and the text is set again as plain wide text.
    bool html = job.html && engine.SetStyledText(job.text, &printer);
    if (!html) {
        engine.FreeStyles();
        engine.SetPlainText(toWide(job.text));
    }
    engine.CreateDefaultStyle(&printer);
    engine.m_rcText = QRect(f.left, f.top, f.width(), f.bottom - f.top);
    engine.m_bWrap = 1;

    // An endChar of -1 means the engine's text length, and larger values are cut to it. For
    // example, with length 500, endChar 800 and firstChar -3, end is 500 and position is 0.
    const int end = job.endChar < 0 ? engine.m_nTextLength : std::min(job.endChar, engine.m_nTextLength);
    int position = std::clamp(job.firstChar, 0, end);
    if (position >= end) {
        engine.FreeStyles();
        return PrintOutcome::Empty;
    }
    // Page numbers use style 14 of styled text when that style exists, and style 0 otherwise.
    // bandLine is one band row plus the line spacing.
    const CSTYLE* numberStyle = html && engine.Style(14) ? engine.Style(14) : engine.Style(0);
    const int bandLine = numberStyle->height + f.spacing;

    printer.setDocName(QStringLiteral("printing"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        engine.FreeStyles();
        return PrintOutcome::Failed;
    }
    painter.setFont(numberStyle->cache ? numberStyle->cache->font() : numberStyle->font);
    CSimpLine measure(vlm::controls::host().share());
    const QRect measureRect(f.left, 0, f.width(), numberStyle->height);
    auto widthOf = [&](const std::string& text) { return measure.GetTextExtent(&painter, measureRect, text).width(); };

    PrintOutcome outcome = PrintOutcome::Printed;
    bool pageStarted = false;
    // Pages are numbered from 1 at the first character of the range. Pages before firstPage are
    // still laid out so that position advances, but they are not drawn.
    for (int page = 1; position < end; ++page) {
        engine.FreeLines();
        int available = f.bottom - f.top;
        int y = f.top;
        std::vector<std::string> pieces;
        int band = 0;
        // A top band moves y below it, and a bottom band shrinks available instead. For example,
        // two pieces with bandLine 50 make a band of 100.
        if (settings.PageNumberOn == 1) {
            pieces = BreakPageNumberText(
                PageNumberText(settings.TextBeforeNumber, page, settings.TextAfterNumber), f.width(), widthOf);
            band = static_cast<int>(pieces.size()) * bandLine;
            if (settings.PageNumberPosition == 0)
                y += band;
            else
                available -= band;
        }
        // When the band alone uses up the text height, not one line can fit, so printing stops.
        if (available <= y - f.top) {
            outcome = PrintOutcome::NoRoom;
            break;
        }
        // Lays out whole paragraphs from position, each including its closing newline, until end,
        // a failed layout, or y reaching the available height.
        for (int at = position; at < end && y - f.top < available;) {
            int paragraphEnd = at;
            while (paragraphEnd < end && engine.m_text[static_cast<std::size_t>(paragraphEnd)] != u'\n') ++paragraphEnd;
            if (paragraphEnd < end) ++paragraphEnd;
            if (!engine.LayoutParagraph(y, at, paragraphEnd - at)) break;
            at = paragraphEnd;
        }
        const bool bandOnTop = settings.PageNumberOn == 1 && settings.PageNumberPosition == 0;
        int used = bandOnTop ? band : 0;
        int fitting = 0;
        // used starts at the band height for a top band, because available was not reduced in that
        // case. For example, with available 1000, band 100 and lines of 300, the totals are 400,
        // 700 and 1000, so three lines fit; a fourth would reach 1300.
        while (fitting < engine.LineCountLaidOut() && used + engine.LineAt(fitting)->height <= available)
            used += engine.LineAt(fitting++)->height;
        if (fitting == 0) {
            outcome = PrintOutcome::NoRoom;
            break;
        }
        const CTextline* last = engine.LineAt(fitting - 1);
        const int next = last->firstChar + last->charCount;
        // If the kept lines do not reach past position, the next page would start at the same
        // character again, so the loop stops instead of repeating forever.
        if (next <= position) {
            outcome = PrintOutcome::NoRoom;
            break;
        }
        // newPage is called only between drawn pages, so the first drawn page uses the page that
        // begin() opened.
        if (job.firstPage <= 0 || page >= job.firstPage) {
            if (pageStarted) printer.newPage();
            pageStarted = true;
            if (bandOnTop) drawBand(painter, *numberStyle, pieces, f, f.top, settings.PageNumberAlign);
            for (int i = 0; i < fitting; ++i) vlm::text::PaintLine(engine, painter, *engine.LineAt(i));
            // The band below the text, or at the foot of the text area when the page is short.
            if (settings.PageNumberOn == 1 && !bandOnTop)
                drawBand(painter, *numberStyle, pieces, f, f.top + std::max(used, available), settings.PageNumberAlign);
        }
        position = next;
        // The page numbered lastPage is laid out and drawn before the loop stops.
        if (job.lastPage > 0 && page + 1 > job.lastPage) break;
    }
    // The painter is ended before the engine's lines are freed.
    painter.end();
    engine.FreeLines();
    engine.FreeStyles();
    return outcome;
}

}  // namespace vlm::controls
