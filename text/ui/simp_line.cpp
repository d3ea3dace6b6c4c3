/*
 * Measures and draws a single line through the platform's script-string analysis. Text is
 * converted from program code to UTF-16, analysed with the line's script control and state,
 * measured or shortened, then output at an aligned position with clipping. Direction is kept
 * twice, in m_bRightToLeft and in m_ScriptState's bidi level, and syncDirection reconciles them
 * before each analysis. Callers may set the public selection, option and script fields between
 * calls; each draw reads them again. m_buffer keeps the text last drawn.
 */
#include "text/ui/simp_line.h"

#include "app/core/interface_script.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "platform/script/ink_extent.h"
#include "platform/script/string_analysis.h"
#include "platform/script/text_out.h"

#include <utility>

using namespace vlm;

namespace {

// A path framed in a message reads left to right there (app/core/path_in_text.h).
QString toUnicode(const CShare* share, const std::string& code, int length) {
    // A length of 0, a negative one, or one not shorter than the text means the whole text.
    const std::string_view view = length > 0 && static_cast<std::size_t>(length) < code.size()
                                      ? std::string_view(code).substr(0, static_cast<std::size_t>(length))
                                      : std::string_view(code);
    if (share) return IsolateFramedPaths(share->CodeToUnicode(view));
    // Without shared services each byte becomes the code point of the same value.
    return QString::fromLatin1(view.data(), static_cast<qsizetype>(view.size()));
}

// "..." as one character: code 0x85 of the program's code page.
QString ellipsis(const CShare* share) {
    if (share) {
        const QString text = share->CodeToUnicode("\x85");
        // The code page's answer is used unless it is empty or a null character; then U+2026 is
        // used instead.
        if (!text.isEmpty() && text[0] != QChar(0)) return text;
    }
    return QStringLiteral("\u2026");
}

}  // namespace

CSimpLine::CSimpLine(const CShare* share) : m_pShare(share) {
    // Without shared services the Arabic defaults apply, so the line starts right to left.
    m_ScriptControl = share ? interfaceScriptControl(*share) : ScriptControl::arabicDefault();
    m_ScriptState = share ? interfaceScriptState(*share) : ScriptState::rightToLeftDefault();
    m_bRightToLeft = m_bAppliedRightToLeft = m_ScriptState.bidiLevel() == 1;
}

void CSimpLine::SetRightToLeft(bool rightToLeft) {
    if (rightToLeft) {
        m_ScriptState.setBidiLevel(1);
        m_ScriptState.bits |= ScriptState::kArabicNumContext;
    } else {
        m_ScriptState.bits &= ScriptState::kLeftToRightMask;
    }
    m_bRightToLeft = m_bAppliedRightToLeft = rightToLeft;
}

// Callers may flip m_bRightToLeft or set the script state; whichever changed
// since the last call decides.
void CSimpLine::syncDirection() {
    // A flag the caller changed is applied first. Otherwise the bidi level decides, so a script
    // state set directly also updates the flag.
    if (m_bRightToLeft != m_bAppliedRightToLeft) SetRightToLeft(m_bRightToLeft);
    m_bRightToLeft = m_bAppliedRightToLeft = m_ScriptState.bidiLevel() == 1;
}

std::unique_ptr<ScriptStringAnalysis> CSimpLine::analyse(QPainter* dc, const QString& text, int width) {
    if (!dc) return nullptr;
    syncDirection();
    unsigned flags = m_dwAnalysisFlags;
    // Right-to-left analysis follows the bidi level, which syncDirection has just matched to the
    // flag.
    if (m_ScriptState.bidiLevel() == 1) flags |= kSsaRtl;
    if (m_bHotKey) flags |= kSsaHotkey;
    const int length = static_cast<int>(text.size());
    std::unique_ptr<ScriptStringAnalysis> analysis;
    // The glyph buffer holds half as many glyphs again as characters, plus one: 10 characters
    // allow 16 glyphs. A failed analysis gives null, as does a null painter.
    if (ScriptStringAnalyse(dc->font(), dc->device(), text, 3 * length / 2 + 1, flags, width, m_ScriptControl,
                            m_ScriptState, analysis) != ScriptStatus::Ok)
        return nullptr;
    return analysis;
}

int CSimpLine::measure(QPainter* dc, const QString& text, int width) {
    if (text.isEmpty()) return 0;
    const auto analysis = analyse(dc, text, width);
    // When analysis fails the width limit itself is returned, so the text counts as filling the
    // space.
    return analysis ? ScriptString_pSize(*analysis).width() : width;
}

QSize CSimpLine::GetWideTextExtent(QPainter* dc, const QRect& rect, const QString& text) {
    const auto analysis = analyse(dc, text, rect.width() - 2);
    if (!analysis) return {rect.width() - 2, rect.height() - 2};
    return ScriptString_pSize(*analysis);
}

QSize CSimpLine::GetTextExtent(QPainter* dc, const QRect& rect, const std::string& codeText) {
    return GetWideTextExtent(dc, rect, toUnicode(m_pShare, codeText, 0));
}

int CSimpLine::GetDrawnWidth(QPainter* dc, const std::string& codeText) {
    constexpr int kUnbounded = 100000;
    const QString text = toUnicode(m_pShare, codeText, 0);
    // Even empty or unanalysable text needs the one pixel DrawText leaves free at each side.
    if (text.isEmpty()) return 2;
    const auto analysis = analyse(dc, text, kUnbounded);
    if (!analysis) return 2;
    const InkOverhang ink = ScriptStringInkOverhang(*analysis);
    return ScriptString_pSize(*analysis).width() + 2 + ink.left + ink.right;
}

// Bisection for the longest prefix that fits with the suffix, stopping early
// at one that leaves less than two suffix widths unused.
void CSimpLine::shortenBuffer(QPainter* dc, int available) {
    const QString suffix = ellipsis(m_pShare);
    const int suffixWidth = measure(dc, suffix, available);
    int low = 0;
    // The whole text is already known not to fit, so the longest prefix tried is one character
    // shorter.
    int high = static_cast<int>(m_buffer.size()) - 1;
    int best = -1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int width = measure(dc, m_buffer.left(mid), available);
        if (suffixWidth + width > available) {
            high = mid - 1;
            continue;
        }
        best = mid;
        // Example: with 100 pixels free and a 10-pixel suffix, a 75-pixel prefix fits (85). It
        // also leaves less than 20 unused (30 + 75 ≥ 100), so the search stops there.
        if (3 * suffixWidth + width >= available) break;
        low = mid + 1;
    }
    // When no prefix fits, only the suffix is kept.
    m_buffer = m_buffer.left(best < 0 ? 0 : best) + suffix;
}

int CSimpLine::DrawText(QPainter* dc, const QRect& rect, const std::string& codeText, int alignment, bool shorten,
                        int length) {
    if (!dc) return Failed;
    m_buffer = toUnicode(m_pShare, codeText, length);
    const int available = rect.width() - 2;
    auto analysis = analyse(dc, m_buffer, available);
    if (!analysis) return Failed;
    int result = Drawn;
    // The text is shortened only when its analysed width exceeds the rectangle less its two side
    // pixels; the shortened buffer is then analysed again for drawing.
    if (shorten && ScriptString_pSize(*analysis).width() > available) {
        shortenBuffer(dc, available);
        analysis = analyse(dc, m_buffer, available);
        result = DrawnShortened;
        if (!analysis) return result;
    }
    // The selection may be given in either order.
    if (m_nSelEnd < m_nSelStart) std::swap(m_nSelStart, m_nSelEnd);

    const QSize size = ScriptString_pSize(*analysis);
    const int left = rect.x();
    const int right = rect.x() + rect.width();
    // Ink past the advances at the aligned edge (the stroke of an initial
    // noon) stays inside the rectangle instead of being clipped.
    const InkOverhang ink = ScriptStringInkOverhang(*analysis);
    int x;
    // Example: a rectangle from x 0, 100 wide, and text 60 wide with no overhang give x 1 for
    // left, 39 for right, 21 for centre and 40 for any other alignment.
    switch (alignment) {
    case AlignLeft: x = left + 1 + ink.left; break;
    case AlignRight: x = right - size.width() - 1 - ink.right; break;
    case AlignCenter: x = (left + right - size.width()) / 2 + 1; break;
    // Any other alignment keeps the text against the right edge, inside the rectangle.
    default: x = right - size.width(); break;
    }
    // The text is centred vertically: a rectangle at y 10, 20 high, with text 14 high gives y 13.
    const int y = (rect.y() + rect.y() + rect.height() - size.height()) / 2;
    if (output(dc, *analysis, x, y, kEtoClipped, rect, m_nSelStart, m_nSelEnd) != Drawn) return Failed;
    return result;
}

int CSimpLine::DrawWideText(QPainter* dc, const QRect& rect, const QString& text, int length) {
    if (!dc) return Failed;
    QString line = length > 0 ? text.left(length) : text;
    // With no length given, the text ends at its first null character.
    if (length <= 0) {
        const qsizetype end = line.indexOf(QChar(0));
        if (end >= 0) line.truncate(end);
    }
    m_buffer = line;
    const auto analysis = analyse(dc, m_buffer, rect.width());
    if (!analysis) return Failed;
    return outputWide(dc, rect, *analysis);
}

int CSimpLine::DrawWideText(QPainter* dc, const QRect& rect, const QString& text, const ShapedText& shaped) {
    if (!dc) return Failed;
    m_buffer = text;
    std::unique_ptr<ScriptStringAnalysis> analysis;
    if (ScriptStringFromShaped(dc->font(), dc->device(), text, shaped, analysis) != ScriptStatus::Ok) return Failed;
    return outputWide(dc, rect, *analysis);
}

int CSimpLine::outputWide(QPainter* dc, const QRect& rect, const ScriptStringAnalysis& analysis) {
    // The text is right-aligned at the rectangle's top whatever its direction.
    const int x = rect.x() + rect.width() - ScriptString_pSize(analysis).width();
    return output(dc, analysis, x, rect.y(), m_nOutputOptions, rect, std::min(m_nSelStart, m_nSelEnd),
                  std::max(m_nSelStart, m_nSelEnd));
}

// Marks over tall letters and under deep ones reach past a line's nominal
// height: a clipped line is cut at the rectangle's sides only, and above and
// below where the painter is (its control).
int CSimpLine::output(QPainter* dc, const ScriptStringAnalysis& analysis, int x, int y, unsigned options,
                      const QRect& rect, int selMin, int selMax) {
    constexpr int kUnbounded = 1 << 20;
    // save and restore keep this call's clip from outlasting it.
    dc->save();
    // The painter does the clipping, with a huge vertical extent. The flag is removed from the
    // options so that the output does not clip a second time.
    if (options & kEtoClipped)
        dc->setClipRect(QRect(rect.x(), rect.y() - kUnbounded, rect.width(), rect.height() + 2 * kUnbounded),
                        Qt::IntersectClip);
    const ScriptStatus status = ScriptStringOut(analysis, *dc, x, y, options & ~kEtoClipped, rect, selMin, selMax);
    dc->restore();
    return status == ScriptStatus::Ok ? Drawn : Failed;
}
