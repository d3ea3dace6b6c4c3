/*
 * Formats a printf-style text in one pass. Literal characters and %% are copied, and each
 * conversion is parsed into flags, width and precision with its length modifiers dropped. The next
 * argument is then checked against the conversion's kind before snprintf formats it alone. A
 * trailing %, a missing argument, a wrong kind, an unknown conversion or an snprintf error returns
 * the format unchanged; arguments left over are ignored.
 */
#include "platform/checked_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace vlm {

std::string formatChecked(const std::string& format, std::initializer_list<FormatArg> argList) {
    const std::vector<FormatArg> args(argList);
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        std::size_t j = i + 1;
        // Rebuilt from the parsed pieces only, so the length modifier that reaches snprintf is
        // chosen here and never taken from the data.
        std::string conversion = "%";
        while (j < format.size() && std::string("-+ #0").find(format[j]) != std::string::npos) conversion += format[j++];
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) conversion += format[j++];
        if (j < format.size() && format[j] == '.') {
            conversion += format[j++];
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) conversion += format[j++];
        }
        // Length modifiers, including the I64 of the data files' origin; all integers print as long long.
        while (j < format.size()) {
            if (format.compare(j, 3, "I64") == 0) { j += 3; continue; }
            if (format[j] == 'l' || format[j] == 'h' || format[j] == 'L' || format[j] == 'z') { ++j; continue; }
            break;
        }
        if (j >= format.size() || next >= args.size()) return format;
        const char conv = format[j];
        const FormatArg& arg = args[next++];
        char buf[512];
        int n = -1;
        if (std::string("diuxXoc").find(conv) != std::string::npos) {
            if (!std::holds_alternative<long long>(arg)) return format;
            // For example %05X becomes %05llX, matching the long long the argument holds.
            const std::string f = conversion + "ll" + (conv == 'c' ? 'd' : conv);
            if (conv == 'c') {
                n = std::snprintf(buf, sizeof buf, (conversion + "c").c_str(), static_cast<int>(std::get<long long>(arg)));
            } else {
                n = std::snprintf(buf, sizeof buf, f.c_str(), std::get<long long>(arg));
            }
        } else if (std::string("feEgG").find(conv) != std::string::npos) {
            if (!std::holds_alternative<double>(arg)) return format;
            n = std::snprintf(buf, sizeof buf, (conversion + conv).c_str(), std::get<double>(arg));
        } else if (conv == 's') {
            if (!std::holds_alternative<std::string>(arg)) return format;
            const std::string& s = std::get<std::string>(arg);
            // A bare %s is appended as it stands, so long strings are not cut; with flags, width
            // or precision it goes through the buffer.
            if (conversion == "%") {
                out += s;
                i = j;
                continue;
            }
            n = std::snprintf(buf, sizeof buf, (conversion + 's').c_str(), s.c_str());
        } else {
            // This includes %n, %p and a * width or precision, none of which has an argument kind
            // here.
            return format;
        }
        if (n < 0) return format;
        // snprintf returns the length it wanted, so a 600-byte result is cut to the 511 bytes the
        // buffer holds.
        out.append(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
        // The loop's ++i then steps past the conversion character.
        i = j;
    }
    return out;
}

}  // namespace vlm
