/*
 * Computes per-character break attributes for a slice of a paragraph with ICU line, character and
 * word break iterators opened for Arabic. Each iterator is given the whole paragraph, so
 * boundaries at the slice's edges come out as they would inside it. breakAttributes checks the
 * range, sets the text on the iterators it needs, and marks the boundaries that fall in the slice,
 * relative to its start. It then marks blanks. ScriptBreak and ScriptBreakLines differ only in
 * whether the cluster and word passes run. The iterators are thread_local, so each thread opens
 * and uses its own.
 */
#include "platform/script/break.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

namespace vlm {
namespace {

// Break iterators are costly to open: one of each kind per thread.
class Iterators {
public:
    Iterators() {
        UErrorCode status = U_ZERO_ERROR;
        line = ubrk_open(UBRK_LINE, "ar", nullptr, 0, &status);
        status = U_ZERO_ERROR;
        character = ubrk_open(UBRK_CHARACTER, "ar", nullptr, 0, &status);
        status = U_ZERO_ERROR;
        word = ubrk_open(UBRK_WORD, "ar", nullptr, 0, &status);
    }
    ~Iterators() {
        for (UBreakIterator* it : {line, character, word})
            if (it) ubrk_close(it);
    }
    bool valid() const { return line && character && word; }
    UBreakIterator* line = nullptr;
    UBreakIterator* character = nullptr;
    UBreakIterator* word = nullptr;
};

// Marks each boundary in [start, start + count) from an iterator set on the paragraph.
template <typename Mark>
void markBoundaries(UBreakIterator* it, int start, int count, Mark mark) {
    // following(start - 1) returns the first boundary at or after start: with start 5, a boundary
    // at 5 is found and marked at index 0.
    int b = start == 0 ? ubrk_first(it) : ubrk_following(it, start - 1);
    for (; b != UBRK_DONE && b < start + count; b = ubrk_next(it))
        if (b >= start) mark(b - start);
}

ScriptStatus breakAttributes(QStringView paragraph, int start, int count, bool linesOnly,
                             std::vector<LogicalAttributes>& out) {
    out.clear();
    const int n = static_cast<int>(paragraph.size());
    // Paragraph of 10, start 8, count 3: 8 > 7, so the range runs past the end and is refused.
    if (count <= 0 || start < 0 || start > n - count) return ScriptStatus::InvalidArgument;
    thread_local Iterators iterators;
    // The iterators are built once per thread, so a failed open makes every later call on that
    // thread fail too.
    if (!iterators.valid()) return ScriptStatus::Failed;

    const auto* text = reinterpret_cast<const UChar*>(paragraph.utf16());
    out.assign(static_cast<std::size_t>(count), LogicalAttributes());
    UErrorCode status = U_ZERO_ERROR;
    for (UBreakIterator* it : {iterators.line, iterators.character, iterators.word}) {
        // The line pass needs only the line iterator.
        if (linesOnly && it != iterators.line) continue;
        ubrk_setText(it, text, n, &status);
        if (U_FAILURE(status)) return ScriptStatus::Failed;
    }
    markBoundaries(iterators.line, start, count, [&](int i) { out[static_cast<std::size_t>(i)].softBreak = true; });
    if (!linesOnly) {
        markBoundaries(iterators.character, start, count,
                       [&](int i) { out[static_cast<std::size_t>(i)].charStop = true; });
        markBoundaries(iterators.word, start, count, [&](int i) { out[static_cast<std::size_t>(i)].wordStop = true; });
    }
    // The paragraph's start is no break: nothing stands before it.
    if (start == 0) out[0].softBreak = false;
    // Line feeds and carriage returns are not blanks; the test is per code unit, so surrogate
    // halves are never blanks.
    for (int i = 0; i < count; ++i) {
        const char16_t ch = text[start + i];
        out[static_cast<std::size_t>(i)].whiteSpace = u_isUWhiteSpace(ch) && ch != 0x0A && ch != 0x0D;
    }
    return ScriptStatus::Ok;
}

}  // namespace

ScriptStatus ScriptBreak(QStringView paragraph, int start, int count, std::vector<LogicalAttributes>& out) {
    return breakAttributes(paragraph, start, count, false, out);
}

ScriptStatus ScriptBreakLines(QStringView paragraph, int start, int count, std::vector<LogicalAttributes>& out) {
    return breakAttributes(paragraph, start, count, true, out);
}

}  // namespace vlm
