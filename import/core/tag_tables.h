#pragma once
// The rules the text check of the personal-book wizard reads from the coded
// table file: control characters with their replacement texts (table
// "ChControl") and the tag definitions (table "TAGS", Farsi column names).
// This file turns one record's values into those rules; walking the table
// file is the table reader's job.
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::import {

// One value of a table record as the table reader gives it.
struct TableValue {
    bool present = false;
    std::uint16_t boolValue = 0;  // a Boolean field's 16-bit value (-1 true)
    std::uint8_t byteValue = 0;
    std::int32_t longValue = 0;
    std::string text;  // Text and Memo fields; empty when absent
};

}  // namespace vlm::import

// One tag definition (its index is the tag's number).
struct tags_mdb {
    std::string name;
    int innerTagsAllowed = 0;  // Boolean flags hold the low byte: 0 or 255
    int hasParameter = 0;
    int allowedForUser = 0;
    int mayBeEmpty = 0;
    int longestParameter = 0;  // 0: no limit
    std::string parameterType;
    std::string parameterCheck;
    std::string parameterSplitSign;
    std::vector<std::uint8_t> innerTags;
    std::vector<std::uint8_t> mandatoryInModel;
    std::vector<std::uint8_t> forbiddenInModel;
    int overlapAllowed = 0;
    std::vector<std::string> checkValues, checkTexts;  // filled by the value check on first use
};

// What the tag checker records of one tag while it walks a text.
struct tags_txt {
    int openCount = 0;
    std::vector<std::uint32_t> openAt, closeAt;  // offsets of "<" and ">", in opening order
    std::vector<std::string> values;
    int firstOccurrence = 1;
};

namespace vlm::import {

// A number list of the TAGS table: tokens cut at every blank, each token's
// leading decimal digits (none: 0) cut to 8 bits. Two blanks give a 0 between.
std::vector<std::uint8_t> ParseTagNumbers(const std::string& text);

// Puts one TAGS column's value into a definition. The inner-tags text is
// returned through pendingInnerTags: it counts only when the record's
// inner-tags flag is set, which FinishTagRecord decides after the last column.
void ApplyTagColumn(tags_mdb& tag, const std::string& column, const TableValue& value, std::string& pendingInnerTags);
void FinishTagRecord(tags_mdb& tag, const std::string& pendingInnerTags);

// One ChControl column: "AsciiCode" sets the code byte, "Text" its replacement.
void ApplyControlColumn(const std::string& column, const TableValue& value, char& code, std::string& replacement);

}  // namespace vlm::import
