/*
 * Builds and uses a whole-line analysis of a string. ScriptStringAnalyse drops hot-key ampersands,
 * splits the displayed text into items, shapes each item (retrying with the flags masked and
 * fallback on when the face lacks characters) and orders the runs visually with x positions;
 * ScriptStringFromShaped wraps one already shaped run the same way. Drawing, sizing and hit
 * testing then go through the runs. The two index maps from applyHotkeys convert between positions
 * in the text as given and in the displayed text, and the public calls that take or give character
 * positions pass through them.
 */
#include "platform/script/string_analysis.h"

#include "platform/script/caret_stops.h"
#include "platform/script/hit_test.h"
#include "platform/script/itemize.h"
#include "platform/script/layout.h"
#include "platform/script/script_id.h"
#include "platform/script/text_out.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <unicode/uchar.h>

#include <cmath>

namespace vlm {
namespace {

// The displayed text: with hot keys, "&" before a character is dropped and
// marks it, "&&" shows one "&".
void applyHotkeys(const QString& text, bool hotkeys, QString& display, std::vector<int>& displayToSource,
                  std::vector<int>& sourceToDisplay, int& hotkey) {
    const int n = static_cast<int>(text.size());
    display.clear();
    displayToSource.clear();
    // Both maps have an end entry: sourceToDisplay's last slot and the trailing n in
    // displayToSource. For "a&&b&c" display is "a&bc", displayToSource 0,2,3,5,6 and the hot key
    // is display index 3.
    sourceToDisplay.assign(static_cast<std::size_t>(n) + 1, 0);
    hotkey = -1;
    for (int i = 0; i < n; ++i) {
        sourceToDisplay[static_cast<std::size_t>(i)] = static_cast<int>(display.size());
        if (hotkeys && text[i] == u'&') {
            if (i + 1 < n && text[i + 1] == u'&') {
                ++i;
                sourceToDisplay[static_cast<std::size_t>(i)] = static_cast<int>(display.size());
            } else {
                // Only the first single "&" followed by a character sets the hot key; a final "&"
                // is dropped without one, and a dropped "&" maps to the display index of the next
                // character.
                if (hotkey < 0 && i + 1 < n) hotkey = static_cast<int>(display.size());
                continue;
            }
        }
        displayToSource.push_back(i);
        display.append(text[i]);
    }
    sourceToDisplay[static_cast<std::size_t>(n)] = static_cast<int>(display.size());
    displayToSource.push_back(n);
}

// Linear search by character range over runs in visual order; null when no run holds the index.
const ScriptStringAnalysis::Run* runHolding(const std::vector<ScriptStringAnalysis::Run>& runs, int displayIndex) {
    for (const auto& run : runs)
        if (displayIndex >= run.start && displayIndex < run.start + run.count) return &run;
    return nullptr;
}

// Rectangles of the caret stops holding displayed characters [from, to).
QPainterPath selectionPath(const ScriptStringAnalysis& analysis, int x, int y, int from, int to) {
    QPainterPath path;
    for (const auto& run : analysis.runs()) {
        // Each caret stop overlapping [from, to) adds a line-high rectangle at its x in the run;
        // simplified() merges touching rectangles into one outline.
        for (const CaretStop& stop : caretStops(run.shaped)) {
            const int first = run.start + stop.firstChar;
            if (first + stop.charCount <= from || first >= to) continue;
            path.addRect(QRectF(x + run.x + stop.left, y, stop.right - stop.left, analysis.height()));
        }
    }
    return path.simplified();
}

// A letter of a joining script (Arabic) gets no hot-key underline: a line at
// its baseline stands where its dots and hamza below go, so it changes the
// letter a reader sees (noon reads as yeh, alef with hamza above as alef with
// hamza below). The key still works; Latin letters keep their underline.
bool underlinesHotkey(const QString& display, int index) {
    // Index -1, when there is no hot key, or past the display text gives false.
    if (index < 0 || index >= display.size()) return false;
    const char32_t cp = display.at(index).unicode();
    return u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_JOINING_TYPE) == U_JT_NON_JOINING;
}

void drawRuns(const ScriptStringAnalysis& analysis, QPainter& painter, int x, int y, const QRect& rect) {
    // y is the top of the line, so the baseline lies one ascent below it.
    const qreal baseline = y + analysis.ascent();
    for (const auto& run : analysis.runs())
        ScriptTextOut(painter, QPointF(x + run.x, baseline), 0, rect, run.shaped);
}

}  // namespace

ScriptStatus ScriptStringAnalyse(const QFont& font, const QPaintDevice* device, QStringView text, int maxGlyphs,
                                 unsigned flags, int requestedWidth, const ScriptControl& control,
                                 const ScriptState& state, std::unique_ptr<ScriptStringAnalysis>& out) {
    out.reset();
    auto analysis = std::make_unique<ScriptStringAnalysis>();
    analysis->m_cache = ScriptCache::shared(font, device);
    if (!analysis->m_cache->isValid()) return ScriptStatus::Failed;
    analysis->m_text = text.toString();
    applyHotkeys(analysis->m_text, flags & kSsaHotkey, analysis->m_display, analysis->m_displayToSource,
                 analysis->m_sourceToDisplay, analysis->m_hotkey);

    ScriptState lineState = state;
    // An even base level is raised to the next odd one, 0 to 1 or 2 to 3; an odd level is kept.
    if ((flags & kSsaRtl) && !(lineState.bidiLevel() & 1)) lineState.setBidiLevel(lineState.bidiLevel() + 1);
    analysis->m_rtl = lineState.bidiLevel() & 1;

    const QString& display = analysis->m_display;
    const int n = static_cast<int>(display.size());
    // Display text that is empty, such as the text "&" with hot keys, gives an analysis with no
    // runs and status Ok.
    if (n == 0) {
        out = std::move(analysis);
        return ScriptStatus::Ok;
    }
    std::vector<ScriptItem> items;
    const ScriptStatus itemized = ScriptItemize(display, n + 2, control, lineState, items);
    if (itemized != ScriptStatus::Ok) return itemized;

    std::vector<ScriptStringAnalysis::Run> logical;
    std::vector<std::uint8_t> levels;
    int glyphTotal = 0;
    // Each item's run ends at the next item's charPos, so the last item only marks where the text
    // ends.
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        ScriptStringAnalysis::Run run;
        run.start = items[i].charPos;
        run.count = items[i + 1].charPos - run.start;
        ScriptAnalysis itemAnalysis = items[i].analysis;
        const QStringView chars = QStringView(display).mid(run.start, run.count);
        ScriptStatus shaped =
            ScriptShape(*analysis->m_cache, chars, itemAnalysis, 2 * run.count + 16, run.shaped, flags & kSsaFallback);
        if (shaped == ScriptStatus::NotInFont) {
            // Shown as an undefined script: whatever face has the characters.
            itemAnalysis.flags &= ScriptAnalysis::kFlagsMask;
            shaped = ScriptShape(*analysis->m_cache, chars, itemAnalysis, 2 * run.count + 16, run.shaped, true);
        }
        if (shaped != ScriptStatus::Ok) return shaped;
        glyphTotal += run.shaped.glyphCount();
        // A negative maxGlyphs sets no limit on the line's total.
        if (maxGlyphs >= 0 && glyphTotal > maxGlyphs) return ScriptStatus::OutOfMemory;
        run.width = runWidth(run.shaped);
        levels.push_back(static_cast<std::uint8_t>(itemAnalysis.state.bidiLevel()));
        logical.push_back(std::move(run));
    }

    std::vector<int> visualToLogical;
    // Runs' bidi levels, in logical order, give the visual order; each run's x is the sum of the
    // widths before it, so widths 10 and 25 give x 0 and 10 and a line width of 35.
    ScriptLayout(levels, &visualToLogical, nullptr);
    qreal x = 0;
    for (const int i : visualToLogical) {
        auto& run = logical[static_cast<std::size_t>(i)];
        run.x = x;
        x += run.width;
        analysis->m_runs.push_back(std::move(run));
    }
    analysis->m_width = x;
    (void)requestedWidth;
    out = std::move(analysis);
    return ScriptStatus::Ok;
}

ScriptStatus ScriptStringFromShaped(const QFont& font, const QPaintDevice* device, QStringView text,
                                    const ShapedText& shaped, std::unique_ptr<ScriptStringAnalysis>& out) {
    out.reset();
    // One cluster-map entry per character is required; hot keys are never applied, so both index
    // maps are identity.
    if (text.size() != shaped.charCount() || !shaped.font) return ScriptStatus::InvalidArgument;
    auto analysis = std::make_unique<ScriptStringAnalysis>();
    analysis->m_cache = ScriptCache::shared(font, device);
    if (!analysis->m_cache->isValid()) return ScriptStatus::Failed;
    analysis->m_text = text.toString();
    applyHotkeys(analysis->m_text, false, analysis->m_display, analysis->m_displayToSource,
                 analysis->m_sourceToDisplay, analysis->m_hotkey);
    analysis->m_rtl = shaped.analysis.rtl();
    ScriptStringAnalysis::Run run;
    run.count = shaped.charCount();
    run.shaped = shaped;
    run.width = runWidth(shaped);
    analysis->m_width = run.width;
    analysis->m_runs.push_back(std::move(run));
    out = std::move(analysis);
    return ScriptStatus::Ok;
}

QSize ScriptString_pSize(const ScriptStringAnalysis& analysis) {
    // The 1e-6 keeps summed advances a hair over a whole number from rounding up: 40.0000001 gives
    // 40, 40.2 gives 41.
    return {static_cast<int>(std::ceil(analysis.width() - 1e-6)), analysis.height()};
}

ScriptStatus ScriptStringOut(const ScriptStringAnalysis& analysis, QPainter& painter, int x, int y, unsigned options,
                             const QRect& rect, int selMin, int selMax) {
    painter.save();
    if (options & kEtoClipped) painter.setClipRect(rect, Qt::IntersectClip);
    if (options & kEtoOpaque) painter.fillRect(rect, painter.background().color());
    drawRuns(analysis, painter, x, y, rect);

    // The underline spans the caret stop holding the hot-key character, at least 1 pixel thick and
    // 1 pixel below the baseline, in the pen colour.
    if (analysis.hotkeyIndex() >= 0 && underlinesHotkey(analysis.displayText(), analysis.hotkeyIndex())) {
        if (const auto* run = runHolding(analysis.runs(), analysis.hotkeyIndex())) {
            const int local = analysis.hotkeyIndex() - run->start;
            for (const CaretStop& stop : caretStops(run->shaped)) {
                if (local < stop.firstChar || local >= stop.firstChar + stop.charCount) continue;
                const QRawFont& raw = run->shaped.font->rawFont();
                const qreal thickness = std::max<qreal>(1, raw.lineThickness());
                const qreal top = y + analysis.ascent() + std::max<qreal>(1, raw.underlinePosition());
                painter.fillRect(QRectF(x + run->x + stop.left, top, stop.right - stop.left, thickness),
                                 painter.pen().color());
            }
        }
    }

    const int length = analysis.length();
    // selMin and selMax are positions in the text as given, clamped to [0, length]; a range
    // covering only a hot-key "&" maps to an empty display range, such as [4, 5) of "a&&b&c"
    // giving 3 to 3.
    const int from = analysis.m_sourceToDisplay[static_cast<std::size_t>(std::clamp(selMin, 0, length))];
    const int to = analysis.m_sourceToDisplay[static_cast<std::size_t>(std::clamp(selMax, 0, length))];
    if (from < to) {
        const QPainterPath selected = selectionPath(analysis, x, y, from, to);
        const QPalette palette = QGuiApplication::palette();
        // Clipping to the selected rectangles, filling them with the highlight and drawing the
        // runs again in the highlighted-text colour recolours only the selection; restore() drops
        // clip and pen.
        painter.setClipPath(selected, Qt::IntersectClip);
        painter.fillPath(selected, palette.color(QPalette::Highlight));
        painter.setPen(palette.color(QPalette::HighlightedText));
        drawRuns(analysis, painter, x, y, rect);
    }
    painter.restore();
    return ScriptStatus::Ok;
}

ScriptStatus ScriptStringXtoCP(const ScriptStringAnalysis& analysis, qreal x, int& cp, int& trailing) {
    const int n = static_cast<int>(analysis.m_display.size());
    int displayCp = -1;
    int displayTrailing = 1;
    const bool beforeLeft = x < 0;
    const bool pastRight = x >= analysis.width();
    if (n == 0 || beforeLeft || pastRight) {
        // Left of a right-to-left line is its end; right of it its start.
        const bool atEnd = n > 0 && (beforeLeft == analysis.rightToLeft());
        displayCp = atEnd ? n : -1;
        displayTrailing = atEnd ? 0 : 1;
    } else {
        for (const auto& run : analysis.runs()) {
            // A run is skipped while x is at or past its right edge, but the last run takes any x
            // that reaches it.
            if (x >= run.x + run.width && &run != &analysis.runs().back()) continue;
            int local = 0;
            int localTrailing = 0;
            const ScriptStatus status = ScriptXtoCP(x - run.x, run.shaped, local, localTrailing);
            if (status != ScriptStatus::Ok) return status;
            displayCp = run.start + local;
            displayTrailing = localTrailing;
            break;
        }
    }
    // Back to positions in the text as given, hot-key "&" included.
    const int caret = std::clamp(displayCp + displayTrailing, 0, n);
    const int sourceCaret = analysis.m_displayToSource[static_cast<std::size_t>(caret)];
    if (displayCp < 0) {
        cp = -1;
        trailing = sourceCaret + 1;
    } else if (displayCp >= n) {
        cp = analysis.length();
        trailing = 0;
    } else {
        cp = analysis.m_displayToSource[static_cast<std::size_t>(displayCp)];
        trailing = sourceCaret - cp;
    }
    return ScriptStatus::Ok;
}

ScriptStatus ScriptStringCPtoX(const ScriptStringAnalysis& analysis, int cp, bool trailing, qreal& x) {
    const int n = static_cast<int>(analysis.m_display.size());
    const bool rtl = analysis.rightToLeft();
    // Before the start, or with no displayed text, is the leading edge: the left for left-to-right
    // lines, the right for right-to-left; past the end is the other edge.
    if (cp < 0 || n == 0) {
        x = rtl ? analysis.width() : 0;
        return ScriptStatus::Ok;
    }
    if (cp >= analysis.length()) {
        x = rtl ? 0 : analysis.width();
        return ScriptStatus::Ok;
    }
    // A hot-key "&" maps to the character after it; a display index in no run is put at the line's
    // end.
    const int display = analysis.m_sourceToDisplay[static_cast<std::size_t>(cp)];
    const auto* run = runHolding(analysis.runs(), display);
    if (!run) {
        x = rtl ? 0 : analysis.width();
        return ScriptStatus::Ok;
    }
    qreal local = 0;
    const ScriptStatus status = ScriptCPtoX(display - run->start, trailing, run->shaped, local);
    // The run-local position is shifted by the run's visual x, and ScriptCPtoX's status is passed
    // on.
    x = run->x + local;
    return status;
}

}  // namespace vlm
