// The tool-bar and search settings file as the user's folder may hold it.
#include "frame/core/bar_settings_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // A catalogue of 40 messages, whatever the file holds.
    vlm::frame::BarSettings s;
    s.MessageShowFlags.assign(40, 1);
    if (vlm::frame::parseBarSettings(bytes, s) == vlm::frame::BarSettingsParse::Read) {
        // Everything up to the message bytes comes back as it was read.
        const std::string again = vlm::frame::barSettingsBytes(s);
        const std::size_t fixed = vlm::frame::kBarSettingsFixedSize + 2 * s.g_awFindText.size();
        if (again.size() != fixed + 40 || again.compare(0, fixed, bytes, 0, fixed) != 0) std::abort();
    }
    return 0;
}
