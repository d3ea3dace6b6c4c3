#pragma once
// Helpers of the fuzz targets that feed a reader through real files.
#include "platform/le_bytes.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vlm::fuzz {

// A folder of this process, made once and removed at exit.
class ScratchFolder {
public:
    ScratchFolder() : m_path(std::filesystem::temp_directory_path() / ("vlm-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string path() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

inline const std::string& scratchFolder() {
    static const ScratchFolder folder;
    static const std::string path = folder.path();
    return path;
}

inline std::string writeScratch(const std::string& name, const std::string& bytes) {
    const std::string path = scratchFolder() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Cuts the input into pieces, each preceded by a u16 length (a short last piece takes the rest).
class InputPieces {
public:
    InputPieces(const std::uint8_t* data, std::size_t size) : m_data(reinterpret_cast<const char*>(data)), m_size(size) {}
    std::string next() {
        vlm::LeReader length(std::string_view(m_data, m_size), m_at);
        std::size_t n = length.u16();
        if (!length.ok()) return {};
        m_at += 2;
        n = std::min(n, m_size - m_at);
        std::string part(m_data + m_at, n);
        m_at += n;
        return part;
    }

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

}  // namespace vlm::fuzz
