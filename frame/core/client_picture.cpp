/*
 * Reads a bitmap file into memory, at most 14 bytes above the largest picture size, and parses it
 * into the picture the main window keeps.
 */
#include "frame/core/client_picture.h"

#include "app/core/filea.h"

std::optional<vlm::DibPicture> CClient::ReadBitmapFile(const std::string& path) {
    CFileA f;
    if (!f.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, 1, 1)) return std::nullopt;
    const std::uint64_t length = std::min<std::uint64_t>(f.GetLength(), 14 + vlm::kMaxPictureBytes);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    // A short read trims the buffer to the bytes actually read.
    bytes.resize(f.Read(bytes.data(), static_cast<std::uint32_t>(length)));
    return vlm::parseBitmapFile(bytes);
}

bool CClient::LoadPicture(const std::string& path) {
    // A failed load also drops the picture held before.
    m_picture = ReadBitmapFile(path);
    return m_picture.has_value();
}
