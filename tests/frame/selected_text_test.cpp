// The selected text of a book view as the frame's commands read it.
#include "frame/core/selected_text.h"

#include <gtest/gtest.h>

namespace {

// Concatenates piece the given number of times; zero or fewer gives an empty string.
std::u16string repeat(const std::u16string& piece, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(SelectedText, CutsAndEnds) {
    const std::u16string words = repeat(u"abcdefghi ", 300);  // 3000 characters, a blank every tenth
    const std::u16string solid(3000, u'x');
    const std::u16string lines = repeat(u"abcdefghi\n", 300);
    // In the limit cases the cut is 1024 characters. In words the blanks sit at 9, 19, …, 1019 and
    // index 1024 is a letter, so the expected text stops before the blank at 1019. In lines the
    // character after 5 + 1024 is the break at 1029, so all 1024 characters stay.
    struct Case {
        const char* name;
        const std::u16string* text;
        int start, end;
        bool limit;
        std::u16string expected;
        int error;
    } cases[] = {
        {"a plain selection", &words, 2, 12, false, u"cdefghi ab", 0},
        {"the end of the part keeps its last character", &words, 2990, 3000, false, u"abcdefghi ", 0},
        {"an end past the part stops at its end", &words, 2995, 4000, false, u"fghi ", 0},
        {"3000 characters with the limit end before a blank", &words, 0, 3000, true, words.substr(0, 1019), 0},
        {"a line break ends the cut too", &lines, 5, 3000, true, lines.substr(5, 1019 - 5 + 10), 0},
        {"no blank within the limit: cut at the limit", &solid, 0, 3000, true, solid.substr(0, 1024), 0},
        {"without the limit nothing is cut", &words, 0, 3000, false, words, 0},
        {"exactly the limit is not cut", &solid, 0, 1024, true, solid.substr(0, 1024), 0},
        {"nothing selected", &words, 40, 40, false, u"", 8848},
        {"start before the text", &words, -1, 4, false, u"", 8848},
    };
    for (const Case& c : cases) {
        const std::u16string& text = *c.text;
        // selectedText gets only the length and reads characters through the lambda; at() throws
        // on any read outside the text, which fails the case.
        const auto got = vlm::frame::selectedText(static_cast<int>(text.size()), c.start, c.end, c.limit,
                                                  [&](int p) { return text.at(static_cast<std::size_t>(p)); });
        EXPECT_EQ(got.error, c.error) << c.name;
        EXPECT_TRUE(got.text == c.expected) << c.name << ": " << got.text.size() << " characters";
    }
    // A part of length 0 fails with its own code although 0..1 is selected. The reader returns 'a'
    // everywhere, so the outcome cannot come from reading.
    const auto empty = vlm::frame::selectedText(0, 0, 1, false, [](int) -> char16_t { return u'a'; });
    EXPECT_EQ(empty.error, 8838) << "an empty part";
    EXPECT_TRUE(empty.text.empty());
}

}  // namespace
