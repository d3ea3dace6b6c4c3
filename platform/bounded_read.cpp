#include "platform/bounded_read.h"

#include "platform/file_system.h"

#include <fstream>

namespace vlm {

BoundedRead readFileBounded(const std::string& path, std::uint64_t maxBytes, std::string& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fileExists(path) ? BoundedRead::Failed : BoundedRead::Missing;
    const std::streamoff size = in.tellg();
    if (size < 0) return BoundedRead::Failed;
    if (static_cast<std::uint64_t>(size) > maxBytes) return BoundedRead::TooLarge;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(out.data(), size)) {
        out.clear();
        return BoundedRead::Failed;
    }
    return BoundedRead::Read;
}

}  // namespace vlm
