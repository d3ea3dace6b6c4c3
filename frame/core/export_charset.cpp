#include "frame/core/export_charset.h"

#include <unicode/ucnv.h>

namespace vlm::frame {

namespace {

// Printable codes decide: control codes of the tables may differ harmlessly.
bool tableIs(const char* codePage, const std::array<std::uint16_t, 256>& table) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = ucnv_open(codePage, &err);
    if (U_FAILURE(err)) return false;
    bool same = true;
    for (int code = 0x20; code < 256 && same; ++code) {
        if (code == 0x7F) continue;
        const char byte = static_cast<char>(code);
        UChar out[4] = {};
        err = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(conv, out, 4, &byte, 1, &err);
        const std::uint16_t expected = U_SUCCESS(err) && n == 1 ? out[0] : 0;
        const std::uint16_t have = table[static_cast<std::size_t>(code)];
        // A code either side leaves undefined (0 in the table, a substitute in
        // the code page) decides nothing.
        const bool undefined = have == 0 || expected == 0 || expected == 0xFFFD || expected == 0x1A;
        if (!undefined && have != expected) same = false;
    }
    ucnv_close(conv);
    return same;
}

}  // namespace

std::string exportCharset(const std::array<std::uint16_t, 256>& codeTable) {
    for (const char* name : {"windows-1256", "windows-1252", "ISO-8859-6", "windows-1255"})
        if (tableIs(name, codeTable)) return name;
    return "x-user-defined";
}

}  // namespace vlm::frame
