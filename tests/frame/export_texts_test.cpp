// The export texts as the Options sheet's OK leaves them.
#include "frame/core/export_texts.h"

#include <gtest/gtest.h>

namespace {

// Header and footer follow their own switch. A switched-on text gets "\r\n" unless it already ends
// in a line feed, and an empty one becomes "\r\n"; a switched-off text stays untouched.
TEST(ExportTexts, SwitchedOnTextsEndWithALineBreak) {
    struct Case {
        const char* name;
        bool on;
        std::string text, expected;
    } cases[] = {
        {"a text without a line break gets one", true, "Head", "Head\r\n"},
        {"a text ending in a line feed stays", true, "Head\n", "Head\n"},
        {"an empty text becomes a line break", true, "", "\r\n"},
        {"a switched-off text stays as it is", false, "Head", "Head"},
    };
    for (const Case& c : cases) {
        vlm::DialogStyleSet s;
        s.exportHeaderOn = s.exportFooterOn = c.on;
        s.exportSplitterOn = 1;
        // All three texts get the same input and the splitter is on, but the loop checks only the
        // header and footer.
        s.exportHeaderText = s.exportFooterText = s.exportSplitterText = c.text;
        vlm::frame::normaliseExportTexts(s);
        EXPECT_EQ(s.exportHeaderText, c.expected) << c.name;
        EXPECT_EQ(s.exportFooterText, c.expected) << c.name;
    }
    // A switched-off splitter is replaced by "\r\n" whatever it held.
    vlm::DialogStyleSet s;
    s.exportSplitterOn = 0;
    s.exportSplitterText = "-----";
    vlm::frame::normaliseExportTexts(s);
    EXPECT_EQ(s.exportSplitterText, "\r\n") << "a switched-off splitter line is a bare line break";
}

}  // namespace
