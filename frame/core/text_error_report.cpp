/*
 * Builds one report line. An empty field list still gives a leading blank, a trailing blank and
 * CRLF.
 */
#include "frame/core/text_error_report.h"

namespace vlm::frame {

std::string textErrorReportLine(const std::vector<std::string>& fields) {
    std::string line = " ";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) line += " | ";
        line += fields[i];
    }
    return line + " \r\n";
}

}  // namespace vlm::frame
