#pragma once
// How engine code reports an internal error (a caller's fault it survives):
// the source's name and the line, as the message "Internal Error in %s line
// %s!" shows them. Whoever makes the engine object hands it the program's.
#include <functional>
#include <string>

namespace vlm {

using InternalErrorReport = std::function<void(const std::string& source, const std::string& line)>;

}  // namespace vlm
