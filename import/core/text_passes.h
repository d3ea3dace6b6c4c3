#pragma once
// The passes that turn a user's text (program code) into the tagged text the
// collection builder reads: control characters, tatweel, token separation,
// long words, lines, the book and language tags, page tags, joiners and the
// final blank pass. Each works on the whole text and returns the new one.
#include "app/core/token_separation.h"
#include "import/core/text_report.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::import {

// The tags the converter writes (program code).
extern const std::string kBookTagName, kTextLanguageTagName, kPageTagName;
std::string OpeningTag(const std::string& name);                      // "< name >"
std::string OpeningTag(const std::string& name, const std::string& value);  // "< name = value >"
std::string ClosingTag(const std::string& name);                      // "< / name >"
std::string ClosingTag(const std::string& name, const std::string& value);
std::string PageTag(int number);                                      // "< صفحة > n < / صفحة >"

struct ControlRules {
    std::string codes;                // one byte per control character
    std::vector<std::string> texts;   // the replacement of each
    bool autoFix = true;
    bool toSpace = true;
};

// Pass 1: every 0 byte becomes a blank.
std::string ReplaceZeros(std::string text);
// Pass 2: lone CR or LF (when listed) becomes CR LF, the other listed
// characters are reported (fixing off) or replaced.
std::string ReplaceControls(const std::string& text, const ControlRules& rules, const ReportSink& report, bool& stop);
// Pass 3: tatweel kept as a joiner, a dash, or dropped.
std::string ResolveTatweel(const std::string& text);
// Pass 4: a blank between tokens of different kinds (Arabic, Latin, digits,
// anything else); the library builder writes its books through it too.
using vlm::SeparateTokens;
// Pass 5: a blank after every 50th character of a run without white space;
// each such piece is reported (kind as given, path as the second argument).
std::string BreakLongWords(const std::string& text, const std::string& path, int kind, const ReportSink& report,
                           bool& stop);
inline constexpr std::size_t kLongestWord = 50;
// Pass 6: leading blanks and runs of blanks of each line, blank lines.
std::string TidyLines(const std::string& text);
// Pass 7: the book tags around the text unless they are there; tail gets
// the length of the closing tag with the line breaks after it.
std::string WrapInBookTags(const std::string& text, std::size_t& tail);
// Pass 8: the text-language tags inside the book tags; bodyEnd gets the
// offset of the line break before the closing language tag.
std::string WrapInLanguageTags(const std::string& text, std::size_t tail, const std::string& language,
                               std::size_t& bodyEnd);

// Page tags where the text has none: none when the text's first opening
// page tag comes before its first closing one. Fixing off: reported (780,
// kind 1) and left. Otherwise a page tag numbered firstPage at the body's
// start and one more before every wordsPerPage words. bodyStart is where
// the body begins (after the book and language tags).
std::string InsertPageTags(const std::string& text, std::size_t bodyStart, std::size_t bodyEnd, int wordsPerPage,
                           int firstPage, bool autoFix, const ReportSink& report, bool& stop);
bool HasPageTags(const std::string& text);

// Zero-width joiners and non-joiners that join nothing are dropped.
std::string CleanJoiners(const std::string& text);
// One blank between tokens, none at a line's start or end, no empty lines.
std::string FinalBlankPass(const std::string& text);

}  // namespace vlm::import
