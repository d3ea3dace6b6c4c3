#pragma once
// The name an HTML export gives its bytes: exporters write the program's
// 8-bit code as it is, so the header names the code page the code table
// really is.
#include <array>
#include <cstdint>
#include <string>

namespace vlm::frame {

// "windows-1256" for the sample library's table; another Windows or ISO code
// page the table equals; "x-user-defined" (bytes as they are) when it equals none.
std::string exportCharset(const std::array<std::uint16_t, 256>& codeTable);

}  // namespace vlm::frame
