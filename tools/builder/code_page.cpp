/*
 * Builds the byte-to-UTF-16 table of Windows code page 1256 with ICU, writes that table out as
 * bytes, and encodes UTF-8 text into bytes by inverting it.
 */
#include "tools/builder/code_page.h"

#include "app/core/code_table_stand_in.h"
#include "platform/le_bytes.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <map>
#include <stdexcept>

namespace vlm::builder {

CodeTableArray codePage1256() {
    CodeTableArray table{};
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-1256", &err);
    if (U_FAILURE(err)) throw std::runtime_error("ICU has no windows-1256 converter");
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        UChar out[4] = {};
        err = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(conv, out, 4, &byte, 1, &err);
        // A byte that ICU cannot convert, or that gives no output, gets '?' (U+003F); only the
        // first UTF-16 unit of each byte is kept.
        table[static_cast<std::size_t>(b)] = U_SUCCESS(err) && n >= 1 ? static_cast<std::uint16_t>(out[0]) : 0x003F;
    }
    ucnv_close(conv);
    table[0] = 0;
    return table;
}

std::string codeTableBytes(const CodeTableArray& table) {
    std::string bytes;
    for (const std::uint16_t u : table) appendU16(bytes, u);
    return bytes;
}

std::optional<std::string> encodeUtf8(const CodeTableArray& table, const std::string& utf8) {
    std::map<std::uint16_t, char> reverse;
    // Going from 255 down lets the lowest byte win where several bytes share a unit, so bytes that
    // fell back to U+003F never take the place of byte 0x3F itself.
    for (int b = 255; b >= 0; --b) reverse[table[static_cast<std::size_t>(b)]] = static_cast<char>(b);
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    std::string out;
    out.reserve(static_cast<std::size_t>(u.length()));
    // Lookup is one UTF-16 unit at a time, so a character outside the basic plane is looked up as
    // two surrogate units.
    for (int32_t i = 0; i < u.length(); ++i) {
        auto unit = static_cast<std::uint16_t>(u.charAt(i));
        // Farsi yeh and keheh are written as the Arabic letters where the code has no own value.
        if (!reverse.count(unit)) unit = vlm::codeTableStandIn(unit);
        const auto it = reverse.find(unit);
        if (it == reverse.end()) return std::nullopt;
        out.push_back(it->second);
    }
    return out;
}

}  // namespace vlm::builder
