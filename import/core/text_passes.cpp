/*
 * Holds the passes that turn a source text in the program's 8-bit code into the tagged book text,
 * plus the builders of the "< name >" tag spellings they share. Each pass takes a string and
 * returns a new one, and ConvertText runs them in order: zeros and control characters, tatweel,
 * long words, line tidying, the book and text-language wrappers, page tags, joiner cleanup and a
 * final blank pass. Passes that can report take the report sink and a stop flag. Each reports only
 * while stop is clear and sets it when the sink answers true, but still finishes its text.
 */
#include "import/core/text_passes.h"

#include "app/core/code_char_classes.h"
#include "app/core/ui_string_numbers.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>

namespace vlm::import {

using namespace vlm::chars;

// OpeningTag and ClosingTag spell these names with a blank on each side, and BodyTags reads names
// back the same way.
const std::string kBookTagName = "\xC7\xE1\xDF\xCA\xC7\xC8";              // الكتاب
const std::string kTextLanguageTagName = "\xE1\xDB\xC9\x20\xC7\xE1\xE4\xD5";  // لغة النص
const std::string kPageTagName = "\xD5\xDD\xCD\xC9";                      // صفحة

namespace {

const std::string kCrLf = "\r\n";

bool Blank(char c) { return c == kBlank; }

// A tag of the body: "< name ... >" on one line, starting a word.
struct BodyTag {
    // begin is the offset of "<" and end the offset just past ">", both in the whole text.
    std::size_t begin = 0, end = 0;
    bool closing = false;
    bool paired = false;  // an opening tag with its closing tag after it, or that closing tag
};

// The body's tags in order, an opening tag paired with the next closing tag
// of its name that no later opening of the name takes first.
std::vector<BodyTag> BodyTags(const std::string& text, std::size_t from, std::size_t to) {
    // A tag stands on one line; the look stops there (and after kLongestTag
    // characters), so that many lone "<" cost no more than their lines.
    constexpr std::size_t kLongestTag = 4096;
    std::vector<BodyTag> tags;
    std::vector<std::string> names;
    for (std::size_t i = from; i < to; ++i) {
        // A "<" counts only at a word start: the first byte scanned, a byte after a blank or LF,
        // or a byte right after the previous tag. A "<" inside a word is not a tag.
        const bool wordStart = i == from || text[i - 1] == kBlank || text[i - 1] == kLf || (!tags.empty() && tags.back().end == i);
        if (!wordStart || text.compare(i, 2, "< ") != 0) continue;
        const std::string_view rest(text.data() + i, std::min(to - i, kLongestTag));
        const std::string_view line = rest.substr(0, rest.find(kLf));
        // Searching from 2 skips the opening "< ". A "<" with no " >" on its line is left as text
        // and the scan moves on.
        const std::size_t close = line.find(" >", 2);
        if (close == std::string_view::npos) continue;
        BodyTag tag;
        tag.begin = i;
        tag.end = i + close + 2;
        tag.closing = line.compare(0, 4, "< / ") == 0;
        std::string_view name = line.substr(tag.closing ? 4 : 2, close - (tag.closing ? 4 : 2));
        // The name ends at " =", so "< x = 5 >" and "< / x = 5 >" both give x, and a closing tag
        // pairs with openings whatever their values.
        name = name.substr(0, name.find(" ="));
        while (!name.empty() && name.back() == kBlank) name.remove_suffix(1);
        while (!name.empty() && name.front() == kBlank) name.remove_prefix(1);
        tags.push_back(tag);
        names.emplace_back(name);
        // Scanning resumes after the tag, so no "<" inside it can start another tag.
        i = tag.end - 1;
    }
    // Per name, the openings still waiting for their closing tag.
    std::map<std::string, std::vector<std::size_t>> waiting;
    for (std::size_t t = 0; t < tags.size(); ++t) {
        // Each closing tag takes the latest unmatched opening of its name, so nested tags of one
        // name pair from the inside out. A closing tag with no opening waiting stays unpaired, and
        // so does an opening that is never closed.
        std::vector<std::size_t>& openings = waiting[names[t]];
        if (!tags[t].closing) {
            openings.push_back(t);
        } else if (!openings.empty()) {
            tags[openings.back()].paired = tags[t].paired = true;
            openings.pop_back();
        }
    }
    return tags;
}

}  // namespace

// Right-aligned in at least four characters: 7 gives "   7" and 12345 gives "12345". A negative
// position gives an empty string.
std::string PositionText(std::int64_t position) {
    if (position < 0) return {};
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%4lld", static_cast<long long>(position));
    return buffer;
}

std::string OpeningTag(const std::string& name) { return "< " + name + " >"; }
std::string OpeningTag(const std::string& name, const std::string& value) { return "< " + name + " = " + value + " >"; }
std::string ClosingTag(const std::string& name) { return "< / " + name + " >"; }
std::string ClosingTag(const std::string& name, const std::string& value) {
    return "< / " + name + " = " + value + " >";
}
// The page number sits between the page opening and closing tags, with a blank on each side.
std::string PageTag(int number) { return OpeningTag(kPageTagName) + " " + std::to_string(number) + " " + ClosingTag(kPageTagName); }

// Every NUL byte becomes a blank, so no later pass meets one.
std::string ReplaceZeros(std::string text) {
    for (char& c : text)
        if (c == '\0') c = kBlank;
    return text;
}

// Bytes not listed in rules.codes are copied. A listed CR or LF that is half of a CR LF pair
// stays, and a lone one becomes CR LF. Any other listed byte stays and is reported with its offset
// when autoFix is off; it becomes a blank with toSpace; otherwise it is replaced by the text at
// the same index in rules.texts, or dropped when there is none. The reserve leaves room for
// replacements longer than one byte.
std::string ReplaceControls(const std::string& text, const ControlRules& rules, const ReportSink& report, bool& stop) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::size_t listed = rules.codes.find(c);
        if (listed == std::string::npos) {
            out += c;
            continue;
        }
        // Example: in "\r\n" the CR is paired through the next byte and the LF through the byte
        // before it, so both stay. A lone "\n" becomes "\r\n", and "\n\r" becomes two line breaks.
        const bool pairedLf = c == kLf && i > 0 && text[i - 1] == kCr;
        const bool pairedCr = c == kCr && i + 1 < text.size() && text[i + 1] == kLf;
        if (pairedLf || pairedCr) {
            out += c;
        } else if (c == kCr || c == kLf) {
            out += kCrLf;
        } else if (!rules.autoFix) {
            out += c;
            if (!stop && report &&
                report({vlm::ui_string::kControlCharacterNotFixed, {}, static_cast<std::int64_t>(i), kError}))
                stop = true;
        } else if (rules.toSpace) {
            out += kBlank;
        } else if (listed < rules.texts.size()) {
            out += rules.texts[listed];
        }
    }
    return out;
}

// Each tatweel becomes '-', becomes the joiner or is removed. At the start of the text it goes
// when an Arabic character follows. At the end it becomes the joiner after a character that joins
// forward. Elsewhere, after such a character, it becomes the joiner before a blank or CR and goes
// before an Arabic character. In every other case it is '-'.
std::string ResolveTatweel(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool previousRemoved = false;  // a removed tatweel counts as joining
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) != kTatweel) {
            out += c;
            previousRemoved = false;
            continue;
        }
        // previousRemoved lets a tatweel that follows a removed one see the same joining as that
        // one.
        const bool pJoins = previousRemoved || (!out.empty() && kForwardJoining(out.back()));
        const char next = i + 1 < n ? text[i + 1] : '\0';
        char result = '-';
        bool remove = false;
        if (i == 0) {
            remove = n > 1 && kArabic(next);
        } else if (i + 1 == n) {
            if (pJoins) result = static_cast<char>(kJoiner);
        } else if (pJoins) {
            if (next == kBlank || next == kCr) result = static_cast<char>(kJoiner);
            else if (kArabic(next)) remove = true;
        }
        previousRemoved = remove;
        if (!remove) out += result;
    }
    return out;
}

// Each kLongestWord non-white characters in a row get a blank after them, so no word stays longer
// than that; a word of 2 × kLongestWord + 1 characters gets two blanks. The report quotes
// kLongestWord + 1 input characters from the run's start, including the character after the cut,
// and gives the offset in the input text.
std::string BreakLongWords(const std::string& text, const std::string& path, int kind, const ReportSink& report,
                           bool& stop) {
    std::string out;
    out.reserve(text.size());
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        out += c;
        if (IsWhite(c)) {
            run = 0;
            continue;
        }
        // run counts input characters and the inserted blank does not reset it, so the cut repeats
        // every kLongestWord characters.
        if (++run % kLongestWord != 0) continue;
        out += kBlank;
        const std::size_t start = i + 1 - kLongestWord;
        if (!stop && report &&
            report({vlm::ui_string::kLongWordCut,
                    {text.substr(start, kLongestWord + 1), path},
                    static_cast<std::int64_t>(start),
                    kind}))
            stop = true;
    }
    return out;
}

// Per line, leading blanks go and runs of blanks shrink to one, a trailing one included. A line
// left empty is dropped together with its break, and every other break is kept as it was, CR LF or
// LF.
std::string TidyLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find(kLf, begin);
        const bool hasLf = end != std::string::npos;
        if (!hasLf) end = text.size();
        // The line's content without its CR LF (or LF).
        std::size_t contentEnd = end;
        // Only a CR right before the LF belongs to the break; a CR anywhere else stays in the
        // line.
        if (hasLf && contentEnd > begin && text[contentEnd - 1] == kCr) --contentEnd;
        std::string line;
        for (std::size_t i = begin; i < contentEnd; ++i) {
            const char c = text[i];
            if (Blank(c) && (line.empty() || Blank(line.back()))) continue;
            line += c;
        }
        if (hasLf && line.empty()) {
            begin = end + 1;  // a blank line goes with its line break
            continue;
        }
        out += line;
        if (hasLf) out.append(text, contentEnd, end + 1 - contentEnd);
        begin = end + 1;
    }
    return out;
}

// A text that already starts with the book opening tag and CR LF, and ends, within its last
// kLookBack bytes and before any trailing line breaks, with CR LF and the closing tag, is kept.
// tail then covers the closing tag plus those breaks: a trailing "\r\n" gives close.size() + 2.
// Every other text, including any shorter than kLookBack, is wrapped, and tail is the length of
// the closing part.
std::string WrapInBookTags(const std::string& text, std::size_t& tail) {
    const std::string open = OpeningTag(kBookTagName) + kCrLf;
    const std::string close = kCrLf + ClosingTag(kBookTagName);
    tail = close.size();
    constexpr std::size_t kLookBack = 28;
    if (text.size() >= kLookBack && text.compare(0, open.size(), open) == 0) {
        std::size_t end = text.size();
        while (end > text.size() - kLookBack && (text[end - 1] == kCr || text[end - 1] == kLf)) --end;
        if (end >= close.size() && end - close.size() >= text.size() - kLookBack &&
            text.compare(end - close.size(), close.size(), close) == 0) {
            tail = close.size() + (text.size() - end);
            return text;
        }
    }
    return open + text + close;
}

// Keeps the first 12 bytes, then adds the language opening tag with CR LF, the body up to tail, CR
// LF with the language closing tag, and the tail. bodyEnd marks where the body stops, before that
// CR LF, so page tags stay inside the body. A text no longer than 12 bytes plus tail gets an empty
// body.
std::string WrapInLanguageTags(const std::string& text, std::size_t tail, const std::string& language,
                               std::size_t& bodyEnd) {
    constexpr std::size_t kHead = 12;
    const std::size_t head = std::min(kHead, text.size());
    const std::size_t bodyTo = text.size() >= tail ? text.size() - tail : 0;
    std::string out = text.substr(0, head);
    out += OpeningTag(kTextLanguageTagName, language) + kCrLf;
    if (bodyTo > head) out.append(text, head, bodyTo - head);
    bodyEnd = out.size();
    out += kCrLf + ClosingTag(kTextLanguageTagName, language);
    // Starting at the larger of the two offsets keeps the first bytes from being copied twice when
    // the text is shorter than 12 bytes plus tail.
    out.append(text, std::max(bodyTo, head), std::string::npos);
    return out;
}

// True only when a page opening tag exists and the first one comes no later than the first page
// closing tag.
bool HasPageTags(const std::string& text) {
    const std::size_t open = text.find(OpeningTag(kPageTagName));
    const std::size_t close = text.find(ClosingTag(kPageTagName));
    return open != std::string::npos && close != std::string::npos && open <= close;
}

// A text with page tags is returned unchanged; without them, it is reported when autoFix is off.
// Otherwise the first page tag goes at the body start, after any line breaks, and a new one before
// each word past wordsPerPage; zero or less means a single page. Example: 700 per page, 1500
// words, firstPage 1: pages 1, 2 and 3 start before words 1, 701 and 1401.
std::string InsertPageTags(const std::string& text, std::size_t bodyStart, std::size_t bodyEnd, int wordsPerPage,
                           int firstPage, bool autoFix, const ReportSink& report, bool& stop) {
    if (HasPageTags(text)) return text;
    if (!autoFix) {
        if (!stop && report && report({vlm::ui_string::kNoPageTags, {}, 0, kError})) stop = true;
        return text;
    }
    bodyEnd = std::min(bodyEnd, text.size());
    std::size_t at = std::min(bodyStart, bodyEnd);
    while (at < bodyEnd && (text[at] == kCr || text[at] == kLf)) ++at;
    int page = firstPage;
    std::string out = text.substr(0, at);
    out += PageTag(page) + kCrLf;
    std::size_t words = 0;
    const std::size_t perPage = wordsPerPage > 0 ? static_cast<std::size_t>(wordsPerPage) : SIZE_MAX;
    const auto nextPage = [&] {
        words = 0;
        ++page;
        // A page tag starts on a fresh line: CR LF comes first unless the output already ends in
        // LF.
        if (out.back() == kLf) out += PageTag(page) + kCrLf;
        else out += kCrLf + PageTag(page) + kCrLf;
    };
    // A page tag never goes inside a tag of the text: a tag is no word and
    // is copied whole. Nor does it go between a tag and its closing tag
    // (a heading, a footnote, a tag the checker does not know), where the
    // checker would make it harmless and the page would be lost: a page
    // that is due waits until no such pair is open, and then starts before
    // the next word or opening tag.
    const std::vector<BodyTag> tags = BodyTags(text, at, bodyEnd);
    int open = 0;
    std::size_t i = at, wordFrom = at;  // wordFrom: where a word may start after a tag
    const auto copyWords = [&](std::size_t to) {
        for (; i < to; ++i) {
            // A word runs to a blank or an LF; a CR belongs to it.
            const bool starts = i == wordFrom || text[i - 1] == kBlank || text[i - 1] == kLf;
            if (starts && text[i] != kBlank && text[i] != kLf) {
                if (words >= perPage && open == 0) nextPage();
                ++words;
            }
            out += text[i];
        }
    };
    for (const BodyTag& tag : tags) {
        copyWords(tag.begin);
        // An opening tag can start a page that is due, since the page then begins before it; a
        // closing tag never does, so it stays with its text.
        if (!tag.closing && words >= perPage && open == 0) nextPage();
        // Only paired tags count, so an unpaired opening or closing tag never holds pages back.
        if (tag.paired) open += tag.closing ? -1 : 1;
        out.append(text, tag.begin, tag.end - tag.begin);
        i = wordFrom = tag.end;
    }
    copyWords(bodyEnd);
    out.append(text, bodyEnd, std::string::npos);
    return out;
}

// Removes joiner and non-joiner bytes that join nothing, judging each by its neighbours with
// diacritics skipped. Removals are only marked in keep and the text is copied once at the end, so
// every test sees the original text.
std::string CleanJoiners(const std::string& text) {
    const std::size_t n = text.size();
    if (n <= 1) return text;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::vector<bool> keep(n, true);
    std::size_t i = 0;
    // Leading joiners that join nothing; the last character always stays.
    while (i + 1 < n && (at(i) == kNonJoiner || (at(i) == kJoiner && !kArabic(text[i + 1])))) keep[i++] = false;
    // The nearest character before/after i that is not a diacritic.
    const auto forward = [&](std::size_t from) -> std::ptrdiff_t {
        for (std::size_t k = from; k < n; ++k)
            if (!kDiacritic(text[k])) return static_cast<std::ptrdiff_t>(k);
        return -1;
    };
    const auto backward = [&](std::size_t from) -> std::ptrdiff_t {
        for (std::ptrdiff_t k = static_cast<std::ptrdiff_t>(from); k >= 0; --k)
            if (!kDiacritic(text[static_cast<std::size_t>(k)])) return k;
        return -1;
    };
    for (; i < n; ++i) {
        if (!keep[i]) continue;
        const unsigned char c = at(i);
        // A non-joiner goes at the end of the text or before white, and so does a non-joiner
        // followed by a joiner and then white. Otherwise it stays only when the nearest
        // non-diacritic before it and the one after it are both dual-joining.
        if (c == kNonJoiner) {
            if (i + 1 >= n || IsWhite(text[i + 1])) {
                keep[i] = false;
                continue;
            }
            if (at(i + 1) == kJoiner && i + 2 < n && IsWhite(text[i + 2])) {
                keep[i] = keep[i + 1] = false;
                continue;
            }
            const std::ptrdiff_t x = forward(i + 1);
            const std::ptrdiff_t y = i > 0 ? backward(i - 1) : -1;
            const bool nextJoins = x >= 0 && !IsWhite(text[static_cast<std::size_t>(x)]) &&
                                   at(static_cast<std::size_t>(x)) != kNonJoiner &&
                                   kDualJoining(text[static_cast<std::size_t>(x)]);
            const bool previousJoins = y >= 0 && kDualJoining(text[static_cast<std::size_t>(y)]);
            if (!nextJoins || !previousJoins) keep[i] = false;
        } else if (c == kJoiner) {
            const bool previousJ = i > 0 && kDualJoining(text[i - 1]);
            const bool nextA = i + 1 < n && kArabic(text[i + 1]);
            if (!previousJ && !nextA) {
                keep[i] = false;
                continue;
            }
            if (i + 1 < n && at(i + 1) == kNonJoiner && !(i + 2 < n && IsWhite(text[i + 2]))) {
                keep[i] = keep[i + 1] = false;
                continue;
            }
            const std::ptrdiff_t x = forward(i + 1);
            if (x < 0) {
                keep[i] = false;
                continue;
            }
            const std::ptrdiff_t y = i > 0 ? backward(i - 1) : -1;
            const bool yJ = y >= 0 && kDualJoining(text[static_cast<std::size_t>(y)]);
            const bool yB = y >= 0 && kLetterNoJoiner(text[static_cast<std::size_t>(y)]);
            const bool xB = kLetterNoJoiner(text[static_cast<std::size_t>(x)]);
            if (!((yJ != xB) && (xB || yB))) keep[i] = false;
        }
    }
    std::string out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        if (keep[k]) out += text[k];
    return out;
}

// Drops white at the start, blanks after a blank or LF, and blanks before each CR. An empty line
// goes with the break before it. Example: "a \r\n\r\nb" becomes "a\r\nb".
std::string FinalBlankPass(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (out.empty() && IsWhite(c)) continue;
        if (c == kBlank) {
            if (out.back() == kBlank || out.back() == kLf) continue;
        } else if (c == kCr) {
            while (!out.empty() && out.back() == kBlank) out.pop_back();
            // An empty line goes with the line break before it.
            if (out.size() >= 2 && out.back() == kLf && out[out.size() - 2] == kCr) out.resize(out.size() - 2);
            if (out.empty()) continue;
        }
        out += c;
    }
    return out;
}

}  // namespace vlm::import
