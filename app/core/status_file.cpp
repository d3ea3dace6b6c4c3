#include "app/core/status_file.h"

#include "platform/le_bytes.h"

namespace vlm {

StatusParse parseStatusFile(const std::string& b, StatusValues& out) {
    StatusValues v;
    if (b.size() >= 1) v.purgeFlag = static_cast<std::uint8_t>(b[0]);
    if (b.size() >= 2) v.installMode = static_cast<std::uint8_t>(b[1]);
    if (v.installMode == 2) {
        if (b.size() < 4) return StatusParse::Damaged;
        const std::uint16_t n = vlm::LeReader(b, 2).u16();
        if (b.size() - 4 < n) return StatusParse::Damaged;
        // The stored folder ends in the 0 byte its count includes; the
        // value held in memory is the folder alone.
        const std::string stored = b.substr(4, n);
        v.installFolder = stored.substr(0, stored.find('\0'));
    }
    out = v;
    return StatusParse::Ok;
}

std::string serialiseStatusFile(const StatusValues& v) {
    std::string b;
    vlm::appendU8(b, v.purgeFlag);
    vlm::appendU8(b, v.installMode);
    if (v.installMode == 2) {
        vlm::appendU16(b, static_cast<std::uint16_t>(v.installFolder.size() + 1));
        b += v.installFolder;
        b += '\0';
    }
    return b;
}

}  // namespace vlm
