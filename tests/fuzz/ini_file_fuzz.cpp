// Fuzz target: the ini reader.
#include "platform/ini_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlm::IniFile ini;
    ini.loadFromText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string v = ini.value("files", "F1000", "x");
    // Whatever the text holds, a value read back must stay within kMaxValueLength; the trap turns
    // an overlong value into a crash with this input.
    if (v.size() > vlm::IniFile::kMaxValueLength) __builtin_trap();
    ini.value("LANGUAGE", "LANGUAGE", "farsi");
    return 0;
}
