#pragma once
// The verse list of the commentary page, kept between runs in "TempQrn" in
// the temporary folder: one record per page of book 1 whose label holds a
// text in parentheses (the verse text, that label text, the running number,
// the page index). The records follow a header naming book 1's main text
// (its length, coded size and page count), and a 15-byte fold of everything
// before it ends the file: byte i is the XOR of every byte whose position is
// i modulo 15. Fields end with '/'; a '/' or '\' inside a field is escaped
// with '\', so a field may hold any byte.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::nav {

struct VerseRecord {
    std::string text;   // the page's text
    std::string label;  // between the label's first '(' and the first ')' after it
    int number = 0;     // running number from 1
    int page = 0;       // index in book 1's page table
};

// What the file was built from: a file of another book 1 is rebuilt.
struct VerseSource {
    std::uint64_t textLength = 0;
    std::uint64_t codedSize = 0;
    std::uint32_t pages = 0;
};

// Book 1's main text with its pages (first characters and labels).
struct VersePages {
    std::vector<std::uint32_t> firstChars;
    std::vector<std::string> labels;
};

inline constexpr std::size_t kVerseFoldSize = 15;
using VerseFold = std::array<std::uint8_t, kVerseFoldSize>;

VerseFold foldBytes(std::string_view bytes);
std::vector<VerseRecord> versesOfPages(const VersePages& pages, const std::string& text);
std::string verseFileBytes(const VerseSource& source, const std::vector<VerseRecord>& verses);
// The records of a file that passes its fold and names source; nothing otherwise.
std::optional<std::vector<VerseRecord>> parseVerseFile(std::string_view bytes, const VerseSource& source);

// Reads the file at path, or builds it from book 1 when it is missing or
// fails its check. A freshly built file that still fails is not built again:
// the answer is then empty with failed set.
struct VerseListResult {
    std::vector<VerseRecord> verses;
    int builds = 0;
    bool failed = false;
};
struct VerseBuilder {
    // Book 1's pages and decoded main text; nothing when they cannot be read.
    std::function<std::optional<std::pair<VersePages, std::string>>()> decodeBook;
};
VerseListResult loadVerseList(const std::string& path, const VerseSource& source, const VerseBuilder& builder);

}  // namespace vlm::nav
