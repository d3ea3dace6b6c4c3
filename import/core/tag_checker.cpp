/*
 * Checks the angle-bracket tags of a converted text against the tag definitions: whether each tag
 * is known and open to users, its value, its nesting, the page frame and its closing. CheckTags
 * finds each "<" and ">" pair and hands it to OpeningTag or ClosingTag. These record open
 * instances in m_aTagsInText and, for each open tag that may not overlap, push a State that counts
 * the tags opened inside it; EndOfText then reports what is left. Every problem goes through
 * Report, which stops the run once the sink says the list is full. With m_bAutoFixTags on, the
 * text is changed in place, and cached positions are rechecked when its size changes.
 */
#include "import/core/tag_checker.h"

#include "app/core/ui_string_numbers.h"
#include "import/core/text_passes.h"
#include "platform/zip/zip_reader.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace vlm::import {

const std::string kMissingPageTag =
    "\r\n < \xD5\xDD\xCD\xC9 > \xE3\xDD\xDE\xE6\xCF\xC9 < / \xD5\xDD\xCD\xC9 >\r\n";  // < صفحة > مفقودة < / صفحة >
const std::string kAttachmentTagName = "\xE3\xE1\xCD\xDE";                           // ملحق
const std::string kPictureTagName = "\xD5\xE6\xD1\xC9";                              // صورة

namespace {

// Unknown tag names are cut to this many characters in their report.
constexpr std::size_t kNameShown = 100;
const std::string kNumberType = "\xD4\xE3\xC7\xD1\xE5";  // شماره
const std::string kTextType = "\xE3\xCA\xE4";            // متن
// The tags that give the book its pages, contents, footnotes and
// commentary: a fix that makes one of them harmless is always listed.
const std::string kHeadingTagName = "\xDA\xE4\xE6\xC7\xE4";  // عنوان
const std::string kFootnoteTagName = "\xE5\xC7\xE3\xD4";      // هامش
const std::string kCommentaryTagName = "\xD4\xD1\xCD";         // شرح

// Only spaces are trimmed, not tabs or line breaks, and an all-space string gives "". Example: "
// ab " gives first 2 and last 3, so substr(2, 2) is "ab".
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Removes every space, not just the outer ones: "a b.jpg" becomes "ab.jpg". Archive entry names
// and attachment values are both compared in this form.
std::string WithoutBlanks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// Changes A to Z only, so bytes above 127 keep their case.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The lists hold byte-sized entries: tag indices for inner tags, or flags tested with n equal to
// 1.
bool Holds(const std::vector<std::uint8_t>& list, int n) {
    return std::find(list.begin(), list.end(), static_cast<std::uint8_t>(n)) != list.end();
}

// A tag holds no other tag when inner tags are switched off or its list of allowed inner tags is
// empty.
bool HoldsNoTags(const tags_mdb& def) { return !def.innerTagsAllowed || def.innerTags.empty(); }

// The text between two labels of a tag's value-check rule, trimmed.
bool Between(const std::string& rule, const std::string& from, const std::string& to, std::string& out) {
    // Example: for the rule "Table: T Compare: C Text: X", from "Table:" and to "Compare:" give
    // "T". An empty to takes everything up to the end of the rule. The result is false when a
    // label is missing or only blanks lie between the labels.
    const std::size_t a = rule.find(from);
    if (a == std::string::npos) return false;
    const std::size_t begin = a + from.size();
    const std::size_t b = to.empty() ? rule.size() : rule.find(to, begin);
    if (b == std::string::npos) return false;
    out = Trim(rule.substr(begin, b - begin));
    return !out.empty();
}

}  // namespace

// m_defs is a reference, so the definitions must outlive the checker. Lookup values that
// CheckParameter loads into them stay there for later texts.
CTagChecker::CTagChecker(std::vector<tags_mdb>& definitions, std::string angleReplacement, ValueCheckTables* tables)
    : m_defs(definitions), m_strAngleReplacement(std::move(angleReplacement)), m_pTables(tables) {
    // Neutralise and CheckTags index characters 0 and 1 of the replacement, so a replacement
    // shorter than two characters falls back to the default pair.
    if (m_strAngleReplacement.size() < 2) m_strAngleReplacement = "\x8B\x9B";
    // Stays -1 when no definition has the name, and then no tag index ever equals it.
    m_nAttachmentTag = TagNamed(kAttachmentTagName);
    m_nPictureTag = TagNamed(kPictureTagName);
    // One entry per definition, in the same order as m_defs, so a tag index also indexes
    // m_abShapesBook.
    for (const tags_mdb& def : m_defs)
        m_abShapesBook.push_back(def.name == kPageTagName || def.name == kHeadingTagName ||
                                 def.name == kFootnoteTagName || def.name == kCommentaryTagName);
}

// With m_bAutoFixTags on, m_kind is kWarning, but the page, heading, footnote and commentary tags
// still get kListedWarning. An index out of range counts as not shaping the book.
int CTagChecker::KindFor(int tag) const {
    const bool shapesBook = tag >= 0 && static_cast<std::size_t>(tag) < m_abShapesBook.size() &&
                            m_abShapesBook[static_cast<std::size_t>(tag)];
    return m_bAutoFixTags && shapesBook ? kListedWarning : m_kind;
}

// Unlike FindTag, this ignores allowedForUser. It is used only for the program's own tags, and the
// first definition with the name wins.
int CTagChecker::TagNamed(const std::string& name) const {
    for (std::size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].name == name) return static_cast<int>(i);
    return -1;
}

// A tag that is defined but not allowed for the user is not found, so it is reported as unknown.
int CTagChecker::FindTag(const std::string& name) const {
    for (std::size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].allowedForUser && m_defs[i].name == name) return static_cast<int>(i);
    return -1;
}

// Once the list is full, every later call returns false at once. The sink returns true when this
// report filled the list: the report is still sent, but the caller is told to stop. With no sink
// set, reports are dropped and true is returned.
bool CTagChecker::Report(int message, std::vector<std::string> args, std::int64_t position, int kind) {
    if (m_bListFull) return false;
    if (m_pReport && *m_pReport && (*m_pReport)({message, std::move(args), position, kind})) m_bListFull = true;
    return !m_bListFull;
}

// A character is replaced only while it is still a bracket, so repeating the call on the same
// instance changes nothing. Positions past the end are ignored.
void CTagChecker::Neutralise(std::size_t open, std::size_t close) {
    std::string& text = *m_pText;
    if (open < text.size() && text[open] == '<') text[open] = m_strAngleReplacement[0];
    if (close < text.size() && text[close] == '>') text[close] = m_strAngleReplacement[1];
}

// Acts on the newest instance, openAt.back() and closeAt.back(). With unregister, the instance is
// also taken off every count, and the newest State this tag owns is erased.
void CTagChecker::NeutraliseLastInstance(int tag, bool unregister) {
    tags_txt& run = m_aTagsInText[static_cast<std::size_t>(tag)];
    if (run.openAt.empty()) return;
    Neutralise(run.openAt.back(), run.closeAt.back());
    if (!unregister) return;
    // A neutralised instance is no longer open: it must not be reported again at the end.
    run.openAt.pop_back();
    run.closeAt.pop_back();
    if (!run.values.empty()) run.values.pop_back();
    if (run.openCount > 0) --run.openCount;
    for (State& s : m_aStates)
        if (s.counts[static_cast<std::size_t>(tag)] > 0) --s.counts[static_cast<std::size_t>(tag)];
    for (auto it = m_aStates.rbegin(); it != m_aStates.rend(); ++it)
        if (it->owner == tag) {
            // std::next(it).base() is the forward iterator to the same element that the reverse
            // iterator it points at.
            m_aStates.erase(std::next(it).base());
            break;
        }
}

// content is the text between "< " and " >". The name ends at the first " =". Example: content "n
// = 5" at offset 10 gives eq 1, valueOffset 13 and value "5".
CTagChecker::Split CTagChecker::SplitContent(const std::string& content, std::size_t contentOffset,
                                             bool keepBreaksAsBlank) const {
    Split s;
    const std::size_t eq = content.find(" =");
    std::string name = eq == std::string::npos ? content : content.substr(0, eq);
    if (eq != std::string::npos) {
        s.hasEquals = true;
        s.valueOffset = contentOffset + eq + 2;
        s.value = Trim(content.substr(eq + 2));
    }
    std::string cleaned;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c != '\r' && c != '\n') {
            cleaned += c;
            continue;
        }
        // A line break inside the name is only flagged here. With keepBreaksAsBlank, each CR, LF
        // or CRLF becomes one blank, so "a\r\nb" gives "a b".
        s.nameHadBreak = true;
        if (keepBreaksAsBlank && !(c == '\n' && i > 0 && name[i - 1] == '\r')) cleaned += ' ';
    }
    s.name = Trim(cleaned);
    // Only closing tags fold breaks in the value. Opening tags keep them, so OpeningTag can report
    // a value that runs over a line break.
    if (keepBreaksAsBlank) {
        std::string v;
        for (std::size_t i = 0; i < s.value.size(); ++i) {
            const char c = s.value[i];
            if (c == '\n' && i > 0 && s.value[i - 1] == '\r') continue;
            v += c == '\r' || c == '\n' ? ' ' : c;
        }
        s.value = v;
    }
    return s;
}

void CTagChecker::ReadArchive(const std::string& archivePath) {
    m_saArchiveEntries.clear();
    m_abArchiveEntryUsed.clear();
    std::error_code ec;
    // With no archive, the list stays empty. Every attachment tag then fails, and EndOfText has no
    // unused entries to report.
    if (archivePath.empty() || !std::filesystem::is_regular_file(archivePath, ec)) {
        Report(vlm::ui_string::kArchiveNotOpened, {archivePath}, -1, kWarning);
        return;
    }
    std::unique_ptr<ZipReader> zip = OpenZip(archivePath);
    if (!zip) {
        Report(vlm::ui_string::kArchiveNotRead, {archivePath}, -1, kWarning);
        return;
    }
    for (int i = 0; i < zip->Count(); ++i) {
        ZipEntryInfo entry;
        if (!zip->GetZipItem(i, entry)) {
            // One unreadable entry empties the whole list and ends the loop.
            Report(vlm::ui_string::kArchiveNotRead, {archivePath}, -1, kWarning);
            m_saArchiveEntries.clear();
            break;
        }
        if (entry.name.find(' ') != std::string::npos)
            Report(vlm::ui_string::kBlankInArchiveEntry, {archivePath, entry.name}, -1, kWarning);
        m_saArchiveEntries.push_back(WithoutBlanks(entry.name));
    }
    zip->CloseZipU();
    // The used flags are sized only after the loop, one per kept entry.
    m_abArchiveEntryUsed.assign(m_saArchiveEntries.size(), 0);
}

// Example: the value "My File.JPG" sets valueWithoutBlanks to "MyFile.JPG" and matches the entry
// "myfile.jpg". Only the first matching entry is marked used.
int CTagChecker::FindAppendixEntry(const std::string& value, std::string& valueWithoutBlanks) {
    valueWithoutBlanks = WithoutBlanks(value);
    const std::string wanted = LowerAscii(valueWithoutBlanks);
    for (std::size_t i = 0; i < m_saArchiveEntries.size(); ++i)
        if (LowerAscii(m_saArchiveEntries[i]) == wanted) {
            if (i < m_abArchiveEntryUsed.size()) m_abArchiveEntryUsed[i] = 1;
            return 1;
        }
    return 0;
}

// Checks run in order: length, digits only for the number type, no digits for the text type, then
// the lookup table. The first failure sets message and returns 0.
int CTagChecker::CheckParameter(int tag, std::string& value, TextReport& message) {
    tags_mdb& def = m_defs[static_cast<std::size_t>(tag)];
    message = {};
    const auto fail = [&](int ui, std::vector<std::string> args) {
        message.message = ui;
        message.args = std::move(args);
        return 0;
    };
    // A longestParameter of zero or less means there is no length limit.
    if (def.longestParameter > 0 && value.size() > static_cast<std::size_t>(def.longestParameter))
        return fail(vlm::ui_string::kValueTooLong, {value, std::to_string(def.longestParameter)});
    if (def.parameterType == kNumberType &&
        std::any_of(value.begin(), value.end(), [](char c) { return c < '0' || c > '9'; }))
        return fail(vlm::ui_string::kValueDigitsOnly, {value});
    if (def.parameterType == kTextType && std::any_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fail(vlm::ui_string::kValueNoDigits, {value});
    // A tag without a value-check rule accepts any value that passed the checks above.
    if (Trim(def.parameterCheck).empty()) return 1;
    std::string table, compare, textColumn;
    // The rule must hold all three labels in the order Table:, Compare:, Text:, each followed by a
    // non-blank part.
    if (!Between(def.parameterCheck, "Table:", "Compare:", table) ||
        !Between(def.parameterCheck, "Compare:", "Text:", compare) ||
        !Between(def.parameterCheck, "Text:", "", textColumn))
        return fail(vlm::ui_string::kBadValueCheck, {def.parameterCheck});
    // The compare column is loaded once and cached in the definition. A table that yields no
    // values is tried again on the next call.
    if (def.checkValues.empty()) {
        if (!m_pTables) return fail(vlm::ui_string::kTableNotInTableFile, {table});
        switch (m_pTables->Load(table, compare, textColumn, def.checkValues, def.checkTexts)) {
        case ValueCheckTables::Loaded: break;
        case ValueCheckTables::NoSuchTable: return fail(vlm::ui_string::kTableNotInTableFile, {table});
        case ValueCheckTables::EmptyTable: return fail(vlm::ui_string::kTableHasNoRecords, {table});
        case ValueCheckTables::Unreadable: return fail(vlm::ui_string::kTableNotInTableFile, {table});
        }
    }
    // The picture tag is compared by its first four characters only: "ABCD123" is looked up as
    // "ABCD".
    const std::string wanted = tag == m_nPictureTag ? value.substr(0, 4) : value;
    if (std::find(def.checkValues.begin(), def.checkValues.end(), wanted) == def.checkValues.end())
        return fail(vlm::ui_string::kValueNotInColumn, {wanted, compare, table});
    return 1;
}

// All per-text state is reset first, so one checker can check many texts in turn.
bool CTagChecker::CheckTags(std::string& text, const std::string&, const std::string& archivePath, std::size_t length,
                            const ReportSink& report) {
    m_pText = &text;
    m_pReport = &report;
    m_strArchivePath = archivePath;
    m_nLength = length;
    m_kind = m_bAutoFixTags ? kWarning : kError;
    m_bListFull = m_bEndSkipped = m_bEscaped = false;
    m_bBookSeen = m_bLanguageSeen = m_bFirstOtherTested = false;
    m_nLastNotedEnd = 0;
    m_aStates.clear();
    m_aTagsInText.assign(m_defs.size(), tags_txt{});
    m_aClosingSeen.assign(m_defs.size(), ClosingSeen{});

    ReadArchive(archivePath);
    std::size_t from = 0;
    // The next "<" and ">" at or after from, kept between rounds: a run of
    // ">" must not make every round look for a far "<" again.
    std::size_t nextOpen = text.find('<'), nextClose = text.find('>');
    while (!m_bListFull) {
        if (nextOpen != std::string::npos && nextOpen < from) nextOpen = text.find('<', from);
        if (nextClose != std::string::npos && nextClose < from) nextClose = text.find('>', from);
        std::size_t p = nextOpen;
        const std::size_t q = nextClose;
        if (p == std::string::npos && q == std::string::npos) break;
        // When only one kind of bracket remains, it is replaced even without auto-fix. The scan
        // then ends, and the end-of-text checks are skipped.
        if (p == std::string::npos || q == std::string::npos) {
            // A bracket without partner: the end-of-text checks are skipped.
            const std::size_t at = p == std::string::npos ? q : p;
            text[at] = text[at] == '<' ? m_strAngleReplacement[0] : m_strAngleReplacement[1];
            Report(vlm::ui_string::kLoneAngleBracket, {}, static_cast<std::int64_t>(at), kWarning);
            m_bEndSkipped = true;
            break;
        }
        // A ">" before any "<" is always replaced, and the scan goes on just after it.
        if (q < p) {
            text[q] = m_strAngleReplacement[1];
            if (!Report(vlm::ui_string::kClosingBracketBeforeOpening, {}, static_cast<std::int64_t>(q), kWarning))
                break;
            from = q + 1;
            continue;
        }
        // Only the last "<" before the ">" opens the tag.
        for (std::size_t next = text.find('<', p + 1); next != std::string::npos && next < q;
             next = text.find('<', p + 1)) {
            text[p] = m_strAngleReplacement[0];
            p = next;
        }
        // Tags are written with blanks inside the brackets. For "< x >" at p 0 and q 4, content is
        // substr(2, 1), "x". Brackets fewer than three apart give an empty name, which is reported
        // as unknown.
        const std::string content = q >= p + 3 ? text.substr(p + 2, q - p - 3) : std::string();
        std::size_t resumeAt = q + 1;
        const std::size_t length = text.size();
        const bool go = !content.empty() && content[0] == '/' ? ClosingTag(p, q, content)
                                                              : OpeningTag(p, q, content, resumeAt);
        if (!go || m_bEndSkipped) break;
        from = resumeAt;
        // Only the page tag inserted in front changes the size. resumeAt then points at that tag,
        // so it is scanned next, and the cached positions are searched again.
        if (text.size() != length) {  // a page tag went in before this tag
            nextOpen = text.find('<', from);
            nextClose = text.find('>', from);
        }
        if (m_escPressed && m_escPressed()) {
            m_bEscaped = m_bEndSkipped = true;
            break;
        }
    }
    // The result of EndOfText is not needed here: a report that fills the list already sets
    // m_bListFull.
    if (!m_bListFull && !m_bEndSkipped) EndOfText();
    m_saArchiveEntries.clear();
    m_abArchiveEntryUsed.clear();
    m_aStates.clear();
    m_pText = nullptr;
    m_pReport = nullptr;
    return !m_bListFull && !m_bEscaped;
}

std::string CTagChecker::ValueAt(std::size_t at) const {
    // What follows a tag's name: " >" or " = value >".
    const std::string& text = *m_pText;
    // With no ">" left, the value runs to the end of the text.
    const std::size_t end = std::min(text.find('>', at), text.size());
    const std::string rest = Trim(text.substr(at, end - at));
    if (rest.empty() || rest[0] != '=') return {};
    std::string value;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '\n' && rest[i - 1] == '\r') continue;
        value += rest[i] == '\r' || rest[i] == '\n' ? ' ' : rest[i];
    }
    return Trim(value);
}

// The cached closing is searched again when the text size changed, when from lies before the last
// search or past the cached closing, or when a bracket at the cached spot was replaced. Example: a
// search from 10 found 500, so a look from 200 returns 500 with no search.
std::size_t CTagChecker::NextClosing(int tag, const std::string& closing, std::size_t from) {
    // Looks go forward through the text: the closing found last answers the
    // next look from a place before it, so that a text of many such tags
    // (or of one never closed) is read about once for them.
    const std::string& text = *m_pText;
    ClosingSeen& seen = m_aClosingSeen[static_cast<std::size_t>(tag)];
    const bool stillThere =
        seen.at == std::string::npos || text.compare(seen.at, closing.size(), closing) == 0;
    if (seen.textSize != text.size() || from < seen.from || (seen.at != std::string::npos && from > seen.at) ||
        !stillThere)
        seen = {from, text.find(closing, from), text.size()};
    return seen.at;
}

bool CTagChecker::ClosedLater(int tag, const std::string& name, const std::string& value, std::size_t from) {
    // Agrees with the closing check: a closing tag without a value, or with
    // this value, closes the instance, unless the same tag opens again
    // first. Another instance opened first (one with another value, which is
    // refused inside this one) leaves it to a closing with this value.
    const std::string& text = *m_pText;
    // The blanks around the name keep "< x " from matching "< xy ".
    const std::string opening = "< " + name + " ", closing = "< / " + name + " ";
    const std::size_t close = NextClosing(tag, closing, from);
    if (close == std::string::npos) return false;
    const std::string closingValue = ValueAt(close + closing.size());
    // A reopening counts only before the closing that was found.
    const std::size_t open = std::string_view(text).substr(0, close).find(opening, from);
    if (open == std::string::npos) return closingValue.empty() || closingValue == value;
    // When the tag opens again with another value first, only a closing with this value counts,
    // and only if that reopening's value differs.
    return !value.empty() && closingValue == value && ValueAt(open + opening.size()) != value;
}

bool CTagChecker::OpeningTag(std::size_t p, std::size_t q, const std::string& content, std::size_t& resumeAt) {
    // Reports point at the tag name, two characters after the "<".
    const std::int64_t at = static_cast<std::int64_t>(p + 2);
    const bool fix = m_bAutoFixTags;
    Split s = SplitContent(content, p + 2, false);
    const int t = FindTag(s.name);
    // Unknown tags are always replaced, even without auto-fix, and reported only as warnings.
    if (t < 0) {
        Neutralise(p, q);
        return Report(vlm::ui_string::kUnknownTag, {s.name.substr(0, kNameShown)}, at, kWarning);
    }
    const tags_mdb& def = m_defs[static_cast<std::size_t>(t)];
    if (s.nameHadBreak) {
        if (fix) Neutralise(p, q);
        return Report(vlm::ui_string::kTagNameOverLineBreak, {}, at, KindFor(t));
    }
    // The page frame: the book tag, the language tag, then a page tag first.
    if (s.name == kBookTagName) {
        if (m_bBookSeen) {
            Neutralise(p, q);
            return true;
        }
        m_bBookSeen = true;
        m_nLastNotedEnd = q + 1;
    } else if (s.name == kTextLanguageTagName && m_bBookSeen && !m_bLanguageSeen) {
        m_bLanguageSeen = true;
        m_nLastNotedEnd = q + 1;
    } else if (!m_bFirstOtherTested) {
        m_bFirstOtherTested = true;
        bool textBefore = false;
        for (std::size_t i = m_nLastNotedEnd; i < p && !textBefore; ++i) {
            const char c = (*m_pText)[i];
            textBefore = !(c == ' ' || c == '\r' || c == '\n' || c == '<' || c == '>');
        }
        if (s.name != kPageTagName || textBefore) {
            if (!Report(vlm::ui_string::kTextBeforeFirstPage, {s.name}, at, m_kind)) return false;
            if (fix) {
                // resumeAt returns the scan to the inserted page tag and then to this tag again.
                // Because m_bFirstOtherTested is already set, the test is not repeated.
                m_pText->insert(m_nLastNotedEnd, kMissingPageTag);
                resumeAt = m_nLastNotedEnd;
                return true;
            }
        }
    }
    const int kind = KindFor(t);
    if (s.hasEquals && s.value.empty()) {
        if (fix) Neutralise(p, q);
        return Report(vlm::ui_string::kTagValueEmpty, {s.name}, static_cast<std::int64_t>(s.valueOffset), kind);
    }
    // A value counts as broken over a line only when it holds both a CR and an LF.
    if (s.value.find('\r') != std::string::npos && s.value.find('\n') != std::string::npos) {
        if (fix) Neutralise(p, q);
        return Report(vlm::ui_string::kValueOverLineBreak, {s.value}, static_cast<std::int64_t>(s.valueOffset), kind);
    }
    if (def.hasParameter && !s.hasEquals) {
        if (fix) Neutralise(p, q);
        return Report(vlm::ui_string::kTagNeedsValue, {s.name}, at, kind);
    }
    if (!def.hasParameter && s.hasEquals) {
        if (fix) Neutralise(p, q);
        return Report(vlm::ui_string::kTagTakesNoValue, {s.name}, at, kind);
    }
    if (s.hasEquals) {
        TextReport problem;
        if (!CheckParameter(t, s.value, problem)) {
            if (fix) Neutralise(p, q);
            return Report(problem.message, problem.args, static_cast<std::int64_t>(s.valueOffset), kind);
        }
        std::string withoutBlanks;
        if (t == m_nAttachmentTag && !FindAppendixEntry(s.value, withoutBlanks)) {
            if (fix) Neutralise(p, q);
            return Report(vlm::ui_string::kFileNotInArchive, {s.value, m_strArchivePath, withoutBlanks},
                          static_cast<std::int64_t>(s.valueOffset), kind);
        }
    }
    // Every tag with an open instance, this one included, must list this tag among its allowed
    // inner tags.
    for (std::size_t d = 0; d < m_defs.size(); ++d) {
        if (m_aTagsInText[d].openCount == 0) continue;
        if (!m_defs[d].innerTagsAllowed || !Holds(m_defs[d].innerTags, t)) {
            if (fix) Neutralise(p, q);
            return Report(vlm::ui_string::kTagNotAllowedInside, {m_defs[d].name, s.name}, at, kind);
        }
    }
    tags_txt& run = m_aTagsInText[static_cast<std::size_t>(t)];
    // firstOccurrence is cleared before the later checks. A required tag counts as present in
    // EndOfText once any instance gets this far.
    if (run.firstOccurrence) {
        run.firstOccurrence = 0;
        if (Holds(def.forbiddenInModel, 1)) {
            if (fix) Neutralise(p, q);
            return Report(vlm::ui_string::kTagNotAllowedInBookKind, {s.name}, at, kind);
        }
    }
    // A tag that holds no other tag (an attachment, a picture, a verse),
    // left open, would make every later tag of the text a tag inside it.
    // One that no later closing tag closes is reported here, at its ">",
    // and never taken as open.
    if (HoldsNoTags(def) && !ClosedLater(t, s.name, s.value, q + 1)) {
        if (fix) Neutralise(p, q);
        return Report(vlm::ui_string::kTagNotClosed, {s.name}, static_cast<std::int64_t>(q), kind);
    }
    // Raises the count in every open State, then pushes this instance's own State when the tag may
    // not overlap.
    for (State& state : m_aStates) ++state.counts[static_cast<std::size_t>(t)];
    if (!def.overlapAllowed) m_aStates.push_back({t, std::vector<std::uint32_t>(m_defs.size(), 0)});
    // Values are kept only for tags that take one. For those tags, values runs parallel to openAt.
    if (s.hasEquals) run.values.push_back(s.value);
    run.openAt.push_back(static_cast<std::uint32_t>(p));
    run.closeAt.push_back(static_cast<std::uint32_t>(q));
    ++run.openCount;
    return true;
}

bool CTagChecker::ClosingTag(std::size_t p, std::size_t q, const std::string& content) {
    const bool fix = m_bAutoFixTags;
    // content starts with "/ ", so the name starts at p + 4 in the text.
    const std::string afterSlash = content.size() > 2 ? content.substr(2) : std::string();
    Split s = SplitContent(afterSlash, p + 4, true);
    const int t = FindTag(s.name);
    if (t < 0) {
        Neutralise(p, q);
        return Report(vlm::ui_string::kUnknownTag, {s.name.substr(0, kNameShown)}, static_cast<std::int64_t>(p + 2),
                      kWarning);
    }
    const std::int64_t at = static_cast<std::int64_t>(p + 3);
    const tags_mdb& def = m_defs[static_cast<std::size_t>(t)];
    // A closing book tag that is not the text's last one.
    if (s.name == kBookTagName && q + 3 < m_nLength) {
        Neutralise(p, q);
        return true;
    }
    if (s.hasEquals && s.value.empty()) {
        if (fix) Neutralise(p, q);
        return Report(vlm::ui_string::kTagValueEmpty, {s.name}, static_cast<std::int64_t>(s.valueOffset), m_kind);
    }
    // A closing tag without its value closes the last open instance of its
    // name, as the look-ahead of the opening tag takes it (ClosedLater).
    bool closingFaulty = false, openingFaulty = false;
    if (!def.hasParameter && s.hasEquals) {
        if (!Report(vlm::ui_string::kTagTakesNoValue, {s.name}, at, KindFor(t))) return false;
        closingFaulty = openingFaulty = true;
    }
    tags_txt& run = m_aTagsInText[static_cast<std::size_t>(t)];
    std::size_t matched = run.values.size();
    if (run.openCount == 0) {
        if (!Report(vlm::ui_string::kTagClosedNotOpened, {s.name}, at, m_kind)) return false;
        closingFaulty = true;
        openingFaulty = false;
    } else {
        const std::size_t lastClose = run.closeAt.back();
        bool onlyBlanks = true;
        for (std::size_t i = lastClose + 1; i < p && onlyBlanks; ++i)
            onlyBlanks = static_cast<unsigned char>((*m_pText)[i]) <= 32;
        if (onlyBlanks && !def.mayBeEmpty) {
            if (!Report(vlm::ui_string::kTagEmpty, {s.name}, at, KindFor(t))) return false;
            closingFaulty = openingFaulty = true;
        }
        if (s.hasEquals) {
            const auto it = std::find(run.values.rbegin(), run.values.rend(), s.value);
            if (it == run.values.rend()) {
                if (!Report(vlm::ui_string::kClosingValueNotOpen, {s.name, s.value}, at, m_kind)) return false;
                closingFaulty = true;
            } else {
                // values is searched from its newest end. Example: values {"a", "b", "a"} and
                // closing "a" give distance 3 minus 1, so matched is 2.
                matched = static_cast<std::size_t>(std::distance(it, run.values.rend())) - 1;
            }
        }
        const bool closesLast = !s.hasEquals || (!run.values.empty() && s.value == run.values.back());
        // A closing of an earlier instance while a later one of a non-overlapping tag is open is
        // reported. With auto-fix, the newest instance is replaced and dropped, and this closing
        // closes nothing.
        if (def.overlapAllowed || closesLast) {
            for (State& state : m_aStates)
                if (state.counts[static_cast<std::size_t>(t)] > 0) --state.counts[static_cast<std::size_t>(t)];
            if (!def.overlapAllowed) {
                // This instance's own State: the tags opened inside it and still open.
                auto own = m_aStates.end();
                // The last State this tag owns belongs to the instance being closed.
                for (auto it = m_aStates.begin(); it != m_aStates.end(); ++it)
                    if (it->owner == t) own = it;
                if (own != m_aStates.end()) {
                    const State inside = *own;
                    m_aStates.erase(own);
                    // Each tag still counted inside the closed instance is reported. With
                    // auto-fix, its newest instance is replaced and taken off.
                    for (std::size_t u = 0; u < inside.counts.size(); ++u) {
                        if (inside.counts[u] == 0) continue;
                        if (m_aTagsInText[u].openAt.empty()) {
                            if (m_internalError) m_internalError(" KarbarD4_1 ", " (1538) ");
                            m_bEndSkipped = true;
                            return false;
                        }
                        if (!Report(vlm::ui_string::kInnerTagStillOpen, {s.name, m_defs[u].name}, at,
                                    KindFor(static_cast<int>(u))))
                            return false;
                        if (fix) NeutraliseLastInstance(static_cast<int>(u), true);
                    }
                }
            }
        } else {
            if (!Report(vlm::ui_string::kClosesNotLastOpened, {s.name, s.value}, at, KindFor(t))) return false;
            if (fix) {
                Neutralise(run.openAt.back(), run.closeAt.back());
                run.openAt.pop_back();
                run.closeAt.pop_back();
                run.values.pop_back();
                --run.openCount;
            }
            return true;
        }
    }
    if (fix && closingFaulty) {
        Neutralise(p, q);
        if (openingFaulty && !run.openAt.empty()) Neutralise(run.openAt.back(), run.closeAt.back());
    }
    // An instance is taken off unless only the closing was faulty. The matched value is removed,
    // or the newest one when the closing has no value.
    if (!(closingFaulty && !openingFaulty) && run.openCount > 0) {
        --run.openCount;
        if (matched < run.values.size()) run.values.erase(run.values.begin() + static_cast<std::ptrdiff_t>(matched));
        else if (!run.values.empty() && !s.hasEquals) run.values.pop_back();
        run.openAt.pop_back();
        run.closeAt.pop_back();
    }
    return true;
}

// Reports each instance still registered at its ">", then each required tag never seen, then each
// archive entry no tag named. Returns false as soon as the list fills.
bool CTagChecker::EndOfText() {
    for (std::size_t t = 0; t < m_aTagsInText.size(); ++t) {
        tags_txt& run = m_aTagsInText[t];
        for (std::size_t i = 0; i < run.closeAt.size(); ++i) {
            if (!Report(vlm::ui_string::kTagNotClosed, {m_defs[t].name}, run.closeAt[i], KindFor(static_cast<int>(t))))
                return false;
            if (m_bAutoFixTags) Neutralise(run.openAt[i], run.closeAt[i]);
        }
    }
    for (std::size_t t = 0; t < m_defs.size(); ++t)
        if (Holds(m_defs[t].mandatoryInModel, 1) && m_aTagsInText[t].firstOccurrence)
            if (!Report(vlm::ui_string::kRequiredTagMissing, {m_defs[t].name}, -1, kError)) return false;
    for (std::size_t i = 0; i < m_saArchiveEntries.size(); ++i)
        if (!m_abArchiveEntryUsed[i])
            if (!Report(vlm::ui_string::kArchiveEntryUnused, {m_strArchivePath, m_saArchiveEntries[i]}, -1, m_kind))
                return false;
    return true;
}

}  // namespace vlm::import
