/*
 * Turns one TAGS or ChControl record, handed over column by column by the table reader, into a tag
 * definition or a control code with its replacement text. ApplyTagColumn compares each column name
 * with the fixed names below and fills the matching field, ignoring any column that matches none.
 * The inner-tags list waits in the caller's pending string and is parsed by FinishTagRecord only
 * once the whole record has been read, so it does not matter whether the flag column comes before
 * or after the list. Number lists go through ParseTagNumbers.
 */
#include "import/core/tag_tables.h"

namespace {

// The TAGS column names, in the program's 8-bit code (code page 1256) as the
// table file holds them; the inner-tags flag's name has two blanks before its
// second-to-last word.
const std::string kTagName = "\xca\x90";                                               // تگ
const std::string kInnerAllowed = "\xe3\xcc\xc7\xd2\x20\xc8\xe6\xcf\xe4\x20\xca\x90\x20\xcf\xed\x90\xd1\x20\x20\xcf\xd1\x20\xc7\xed\xe4\x20\xca\x90";
const std::string kHasParameter = "\xc2\xed\xc7\x20\xca\x90\x20\x81\xc7\xd1\xc7\xe3\xca\xd1\x20\xcf\xc7\xd1\xcf\x20\xbf";
const std::string kAllowedForUser =
    "\xc2\xed\xc7\x20\xc7\xed\xe4\x20\xca\x90\x20\xc8\xd1\xc7\xed\x20\xdf\xc7\xd1\xc8\xd1\x20\xe3\xcc\xc7\xd2\x20\xc7\xd3\xca\x20\xbf";
const std::string kMayBeEmpty = "\xc7\xcc\xc7\xd2\xe5\x20\xce\xc7\xe1\xec\x20\xe3\xc7\xe4\xcf\xe4\x20\xca\x90";
const std::string kLongestParameter = "\xcd\xcf\xc7\xdf\xcb\xd1\x20\xd8\xe6\xe1\x20\x81\xc7\xd1\xc7\xe3\xca\xd1";
const std::string kParameterType = "\xe4\xe6\xda\x20\x81\xc7\xd1\xc7\xe3\xca\xd1";
const std::string kParameterCheck =
    "\xc8\xd1\xd1\xd3\xec\x20\xd5\xcd\xca\x20\x81\xc7\xd1\xc7\xe3\xca\xd1\x20\xd8\xc8\xde\x20\xcf\xed\xca\xc7\xc8\xed\xd3";
const std::string kSplitSign =
    "\xca\xcc\xd2\xed\xe5\x20\x81\xc7\xd1\xc7\xe3\xca\xd1\x20\xcd\xed\xe4\x20\xcf\xd1\xcc\x20\xd8\xc8\xde\x20\xda\xe1\xc7\xe3\xca";
const std::string kInnerTags = "\xca\x90\xe5\xc7\xec\x20\xe3\xcc\xc7\xd2\x20\xcf\xd1\x20\xc7\xed\xe4\x20\xca\x90";
const std::string kMandatory = "\xca\x90\x20\xc7\xcc\xc8\xc7\xd1\xec\x20\xcf\xd1\x20\xe3\xcf\xe1";
const std::string kForbidden = "\xca\x90\x20\xdb\xed\xd1\x20\xe3\xcc\xc7\xd2\x20\xcf\xd1\x20\xe3\xcf\xe1";
const std::string kOverlap = "\xca\xcf\xc7\xce\xe1\x20\xca\x90\xe5\xc7\xec\x20\xe3\xcc\xc7\xd2";

// The low byte of a Boolean field: true, stored as -1 (0xFFFF), gives 255, and false gives 0.
int Flag(const vlm::import::TableValue& v) { return v.boolValue & 0xFF; }

}  // namespace

namespace vlm::import {

// Example: "12 3x  7" gives 12, 3 (the digits stop at the x), 0 for the empty token between the
// two blanks, and 7. "300" gives 44, because only the low 8 bits survive the cast. Empty text
// gives an empty list, while a single blank gives two zeros.
std::vector<std::uint8_t> ParseTagNumbers(const std::string& text) {
    std::vector<std::uint8_t> numbers;
    if (text.empty()) return numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        const std::string token = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        unsigned value = 0;
        for (char c : token) {
            // A token that starts with a sign or a letter yields 0.
            if (c < '0' || c > '9') break;
            value = value * 10 + static_cast<unsigned>(c - '0');
            value &= 0xFFFFFF;  // only the low 8 bits are kept; keep the sum from overflowing
        }
        numbers.push_back(static_cast<std::uint8_t>(value));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return numbers;
}

void ApplyTagColumn(tags_mdb& tag, const std::string& column, const TableValue& value, std::string& pendingInnerTags) {
    // Names are compared byte for byte, so a column spelled in any other way leaves its field at
    // the default.
    if (column == kTagName) tag.name = value.text;
    else if (column == kInnerAllowed) tag.innerTagsAllowed = Flag(value);
    else if (column == kHasParameter) tag.hasParameter = Flag(value);
    else if (column == kAllowedForUser) tag.allowedForUser = Flag(value);
    else if (column == kMayBeEmpty) tag.mayBeEmpty = Flag(value);
    else if (column == kLongestParameter) tag.longestParameter = value.longValue;
    else if (column == kParameterType) tag.parameterType = value.text;
    else if (column == kParameterCheck) tag.parameterCheck = value.text;
    else if (column == kSplitSign) tag.parameterSplitSign = value.text;
    else if (column == kInnerTags) pendingInnerTags = value.text;
    else if (column == kMandatory) tag.mandatoryInModel = ParseTagNumbers(value.text);
    else if (column == kForbidden) tag.forbiddenInModel = ParseTagNumbers(value.text);
    else if (column == kOverlap) tag.overlapAllowed = Flag(value);
}

void FinishTagRecord(tags_mdb& tag, const std::string& pendingInnerTags) {
    // A record whose inner-tags flag is 0 gets an empty list even when its inner-tags text names
    // tags.
    tag.innerTags = tag.innerTagsAllowed ? ParseTagNumbers(pendingInnerTags) : std::vector<std::uint8_t>{};
}

void ApplyControlColumn(const std::string& column, const TableValue& value, char& code, std::string& replacement) {
    // A zero byte counts as absent and yields code 0 either way; columns other than these two are
    // ignored.
    if (column == "AsciiCode") code = static_cast<char>(value.present ? value.byteValue : 0);
    else if (column == "Text") replacement = value.text;
}

}  // namespace vlm::import
