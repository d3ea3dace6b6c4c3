#pragma once
// Token separation of text in the program's code: a blank goes between two
// characters of different kinds (Arabic letters, Latin letters, digits) and
// around every other character (punctuation, signs), so each stands alone
// between blanks. The import's converter runs it on a user's book, and the
// library builder on the sample books, so both search alike.
#include <string>
#include <string_view>

namespace vlm {

std::string SeparateTokens(std::string_view text);

}  // namespace vlm
