// Break opportunities and blanks of runs seen inside their paragraph.
#include "platform/script/break.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vlm;

namespace {

// Writes one bool field of each attribute as '1' when set and '.' when clear, giving one character
// per UTF-16 unit so a run's flags compare as a string.
std::string flags(const std::vector<LogicalAttributes>& attrs, bool LogicalAttributes::*member) {
    std::string out;
    for (const auto& a : attrs) out += a.*member ? '1' : '.';
    return out;
}

}  // namespace

TEST(ScriptBreak, MarksWordStartsAndBlanks) {
    struct Case {
        QString paragraph;
        int start;
        int count;
        const char* softBreaks;
        const char* blanks;
    };
    const QString mixed = u"كتاب جديد here\n"_qs;
    // Attributes cover only the count units from start, but word boundaries come from the whole
    // paragraph. So the run from 5 starts with a soft break, while the run from 7 begins inside a
    // word and its first unit gets none.
    const Case cases[] = {
        {mixed, 0, static_cast<int>(mixed.size()), ".....1....1....", "....1....1....."},
        {mixed, 5, 4, "1...", "...."},      // a run starting at a word
        {mixed, 7, 4, "...1", "..1."},      // a run starting inside a word
        {u"بِسْمِ الله"_qs, 0, 11, ".......1...", "......1...."},
    };
    for (const auto& c : cases) {
        std::vector<LogicalAttributes> attrs;
        ASSERT_EQ(ScriptBreak(c.paragraph, c.start, c.count, attrs), ScriptStatus::Ok);
        EXPECT_EQ(flags(attrs, &LogicalAttributes::softBreak), c.softBreaks) << c.paragraph.toStdString();
        EXPECT_EQ(flags(attrs, &LogicalAttributes::whiteSpace), c.blanks) << c.paragraph.toStdString();
    }
}

TEST(ScriptBreak, CaretStopsSkipMarks) {
    std::vector<LogicalAttributes> attrs;
    ASSERT_EQ(ScriptBreak(u"بِسْ"_qs, 0, 4, attrs), ScriptStatus::Ok);
    // Stops fall only on the letters at 0 and 2, and the marks after them at 1 and 3 get none.
    EXPECT_EQ(flags(attrs, &LogicalAttributes::charStop), "1.1.");
}

TEST(ScriptBreak, RefusesRangesOutsideTheParagraph) {
    std::vector<LogicalAttributes> attrs;
    // A range is refused when it runs past the end (2 + 2 > 3), starts before 0 or is empty.
    EXPECT_EQ(ScriptBreak(u"abc"_qs, 2, 2, attrs), ScriptStatus::InvalidArgument);
    EXPECT_EQ(ScriptBreak(u"abc"_qs, -1, 1, attrs), ScriptStatus::InvalidArgument);
    EXPECT_EQ(ScriptBreak(u"abc"_qs, 0, 0, attrs), ScriptStatus::InvalidArgument);
}
