#pragma once
// printf-style formatting of format texts that come from data files (the UI
// strings). The conversions are checked against the arguments' kinds first, so
// that a damaged or mistranslated format can never read a wrong argument: on a
// mismatch the format comes back as it stands.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

namespace vlm {

using FormatArg = std::variant<long long, double, std::string>;

std::string formatChecked(const std::string& format, std::initializer_list<FormatArg> args);

}  // namespace vlm
