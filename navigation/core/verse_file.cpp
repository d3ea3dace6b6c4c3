/*
 * Writes and reads the verse list file. appendField and takeField escape and split fields,
 * foldBytes computes the XOR check, versesOfPages derives records from book 1's pages, and
 * verseFileBytes and parseVerseFile build and check a whole file. loadVerseList reads the file
 * first; only when that fails does it remove the file, decode book 1 through the builder, write,
 * and read the result back through the same parser.
 */
#include "navigation/core/verse_file.h"

#include "platform/bounded_read.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vlm::nav {

namespace {

// The first field; a file starting with any other field is rejected.
constexpr std::string_view kMagic = "TempQrn1";

// Example: "a/b" is written as a\/b followed by the ending '/'.
void appendField(std::string& out, std::string_view field) {
    for (const char c : field) {
        if (c == '/' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('/');
}

// The next '/'-ended field from at; nothing when the bytes end first.
std::optional<std::string> takeField(std::string_view bytes, std::size_t& at) {
    std::string field;
    while (at < bytes.size()) {
        const char c = bytes[at++];
        if (c == '/') return field;
        if (c == '\\') {
            if (at >= bytes.size()) return std::nullopt;
            field.push_back(bytes[at++]);
        } else {
            field.push_back(c);
        }
    }
    return std::nullopt;
}

std::optional<std::uint64_t> number(const std::optional<std::string>& field) {
    // At most 19 digits keeps v * 10 + digit inside 64 bits. An empty field, a missing field or
    // any non-digit, a sign included, gives nothing.
    if (!field || field->empty() || field->size() > 19) return std::nullopt;
    std::uint64_t v = 0;
    for (const char c : *field) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
}

}  // namespace

VerseFold foldBytes(std::string_view bytes) {
    VerseFold fold{};
    // Example: in 16 bytes, byte 15 folds into fold[0] together with byte 0.
    for (std::size_t i = 0; i < bytes.size(); ++i) fold[i % kVerseFoldSize] ^= static_cast<std::uint8_t>(bytes[i]);
    return fold;
}

std::vector<VerseRecord> versesOfPages(const VersePages& pages, const std::string& text) {
    std::vector<VerseRecord> verses;
    // Only rows present in both vectors are used.
    const std::size_t n = std::min(pages.firstChars.size(), pages.labels.size());
    for (std::size_t r = 0; r < n; ++r) {
        const std::string& label = pages.labels[r];
        const auto open = label.find('(');
        if (open == std::string::npos) continue;
        const auto close = label.find(')', open + 1);
        if (close == std::string::npos) continue;
        // Offsets are clamped to the text. A page's text runs to the next page's first character,
        // even when that page has no label in parentheses; a decreasing offset gives empty text.
        const std::size_t first = std::min<std::size_t>(pages.firstChars[r], text.size());
        const std::size_t end = r + 1 < n ? std::min<std::size_t>(pages.firstChars[r + 1], text.size()) : text.size();
        VerseRecord v;
        v.text = text.substr(first, end > first ? end - first : 0);
        v.label = label.substr(open + 1, close - open - 1);
        // number counts only the pages kept, while page keeps the row. Example: labels "x", "(a)",
        // "(b)" give numbers 1 and 2 on pages 1 and 2.
        v.number = static_cast<int>(verses.size()) + 1;
        v.page = static_cast<int>(r);
        verses.push_back(std::move(v));
    }
    return verses;
}

std::string verseFileBytes(const VerseSource& source, const std::vector<VerseRecord>& verses) {
    std::string out;
    appendField(out, kMagic);
    appendField(out, std::to_string(source.textLength));
    appendField(out, std::to_string(source.codedSize));
    appendField(out, std::to_string(source.pages));
    for (const VerseRecord& v : verses) {
        appendField(out, v.text);
        appendField(out, v.label);
        appendField(out, std::to_string(v.number));
        appendField(out, std::to_string(v.page));
    }
    // The fold is appended unescaped; the reader finds it by its fixed length from the end.
    const VerseFold fold = foldBytes(out);
    out.append(reinterpret_cast<const char*>(fold.data()), fold.size());
    return out;
}

std::optional<std::vector<VerseRecord>> parseVerseFile(std::string_view bytes, const VerseSource& source) {
    if (bytes.size() < kVerseFoldSize) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kVerseFoldSize);
    const VerseFold fold = foldBytes(body);
    if (bytes.substr(body.size()) != std::string_view(reinterpret_cast<const char*>(fold.data()), fold.size()))
        return std::nullopt;
    std::size_t at = 0;
    // The header must match source field for field; a missing or non-numeric field compares
    // unequal and rejects the file.
    if (takeField(body, at) != std::string(kMagic) || number(takeField(body, at)) != source.textLength ||
        number(takeField(body, at)) != source.codedSize || number(takeField(body, at)) != source.pages)
        return std::nullopt;
    std::vector<VerseRecord> verses;
    while (at < body.size()) {
        VerseRecord v;
        auto text = takeField(body, at), label = takeField(body, at);
        const auto n = number(takeField(body, at)), page = number(takeField(body, at));
        // A trailing partial record, a page at or beyond source.pages, or a number out of sequence
        // rejects the whole file.
        if (!text || !label || !n || !page || *page >= source.pages || *n != verses.size() + 1) return std::nullopt;
        v.text = std::move(*text);
        v.label = std::move(*label);
        v.number = static_cast<int>(*n);
        v.page = static_cast<int>(*page);
        verses.push_back(std::move(v));
    }
    return verses;
}

VerseListResult loadVerseList(const std::string& path, const VerseSource& source, const VerseBuilder& builder) {
    VerseListResult result;
    if (const auto bytes = readWholeFile(path))
        if (auto verses = parseVerseFile(*bytes, source)) {
            result.verses = std::move(*verses);
            return result;
        }
    // Missing, damaged or of another library: built once from book 1.
    std::error_code ec;
    // Errors of the remove are ignored through ec, as with a file that does not exist.
    std::filesystem::remove(path, ec);
    ++result.builds;
    const auto book = builder.decodeBook ? builder.decodeBook() : std::nullopt;
    if (!book) {
        result.failed = true;
        return result;
    }
    const std::string bytes = verseFileBytes(source, versesOfPages(book->first, book->second));
    if (!writeFile(path, bytes)) {
        result.failed = true;
        return result;
    }
    // The freshly written file goes through the same parser; when it fails, the answer is failed
    // with no second build, so builds never exceeds 1.
    const auto reread = readWholeFile(path);
    auto verses = reread ? parseVerseFile(*reread, source) : std::nullopt;
    if (!verses) {
        result.failed = true;
        return result;
    }
    result.verses = std::move(*verses);
    return result;
}

}  // namespace vlm::nav
