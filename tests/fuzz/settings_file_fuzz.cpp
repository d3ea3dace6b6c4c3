/*
 * Fuzzes the settings reader: unless it reports damage, the bytes past its end go to the layout
 * reader, whose records are drained, and the read values are serialised again.
 */
#include "app/core/layout_records.h"
#include "app/core/settings_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vlm::SettingsValues s;
    const vlm::SettingsReadResult r = vlm::parseSettings(bytes, s);
    if (r.state != vlm::SettingsParse::Damaged) {
        vlm::LayoutRecords layout;
        layout.load(bytes.substr(r.end));
        while (layout.nextPlacement() || layout.nextSplitter()) {
        }
        vlm::serialiseSettings(s);
    }
    return 0;
}
