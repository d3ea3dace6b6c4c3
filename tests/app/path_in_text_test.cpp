// Paths named in the interface's sentences: framed by two left-to-right marks
// in the program's code, made left-to-right isolates where they are drawn.
#include "app/core/path_in_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PathInText, EachFramedPathBecomesAnIsolateAndALoneMarkStays) {
    const QString mark(QChar(0x200E)), open(QChar(0x2066)), close(QChar(0x2069));
    EXPECT_EQ(vlm::FramedPath("/a/b"), "\xFD/a/b\xFD");
    const struct {
        const char* what;
        QString text, shown;
    } cases[] = {
        {"one path", "x " + mark + "/a/b" + mark + " y", "x " + open + "/a/b" + close + " y"},
        {"two paths", mark + "/a" + mark + " > " + mark + "/b" + mark, open + "/a" + close + " > " + open + "/b" + close},
        {"a mark without its pair", "x " + mark + "/a", "x " + mark + "/a"},
        {"a path and a lone mark after it", mark + "/a" + mark + " " + mark, open + "/a" + close + " " + mark},
        {"no path", "plain", "plain"},
    };
    for (const auto& c : cases) {
        const QString shown = vlm::IsolateFramedPaths(c.text);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(shown.size(), c.text.size()) << c.what << ": positions still hold";
    }
}

}  // namespace
