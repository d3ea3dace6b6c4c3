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
        v.installFolder = b.substr(4, n);
    }
    out = v;
    return StatusParse::Ok;
}

std::string serialiseStatusFile(const StatusValues& v) {
    std::string b;
    vlm::appendU8(b, v.purgeFlag);
    vlm::appendU8(b, v.installMode);
    if (v.installMode == 2) {
        vlm::appendU16(b, static_cast<std::uint16_t>(v.installFolder.size()));
        b += v.installFolder;
    }
    return b;
}

}  // namespace vlm
