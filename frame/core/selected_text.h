#pragma once
// The selected text of a book view, read from the part's text: the
// characters from start up to end, or with a limit at most 1024 characters
// ending before a line break or blank, so that a search statement does not
// end inside a word.
#include <functional>
#include <string>

namespace vlm::frame {

inline constexpr int kSelectionLimit = 1024;

struct SelectedText {
    std::u16string text;
    // The internal error the selection gave (8838: an empty part, 8848: no
    // characters selected); 0 when none. The text is empty then.
    int error = 0;
};

// partLength: the part's characters; charAt reads one of them (decoding as
// it goes). An end at or past the part's end keeps the part's last character.
SelectedText selectedText(int partLength, int start, int end, bool limit, const std::function<char16_t(int)>& charAt);

}  // namespace vlm::frame
