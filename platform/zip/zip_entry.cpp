/*
 * Checks ZIP entry names before they become file paths, and compares names without regard to ASCII
 * case.
 */
#include "platform/zip/zip_entry.h"

namespace vlm {

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsSafeZipEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/')
        return false;
    // A second character ':' marks a drive prefix such as "C:x".
    if (name.size() >= 2 && name[1] == ':')
        return false;
    std::size_t stepStart = 0;
    // The loop runs one past the end so the last step is checked like the others: for "a/..", i
    // reaches 4 and the step from 2 to 4, "..", is refused.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size()) {
            const auto c = static_cast<unsigned char>(name[i]);
            if (c < 0x20 || c == 0x7f || c == '\\')
                return false;
            if (c != '/')
                continue;
        }
        const std::string_view step = name.substr(stepStart, i - stepStart);
        if (step == "." || step == "..")
            return false;
        // An empty step passes only at the end, so "dir/" is accepted.
        if (step.empty() && i < name.size())
            return false;  // "a//b"
        stepStart = i + 1;
    }
    return true;
}

bool SameZipEntryName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

}  // namespace vlm
