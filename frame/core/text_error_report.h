#pragma once
// A line of the text-error report file: a blank, the fields joined by " | ",
// a blank and a line break.
#include <string>
#include <vector>

namespace vlm::frame {

std::string textErrorReportLine(const std::vector<std::string>& fields);

}  // namespace vlm::frame
