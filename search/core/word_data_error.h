#pragma once
// A word-data file whose counts, offsets or form numbers do not fit. The
// search reports it as message 5 naming the file and stops.
#include "app/core/damaged_file.h"

#include <stdexcept>
#include <string>

namespace vlm::search {

class WordDataError : public std::runtime_error {
public:
    explicit WordDataError(std::string path, const std::string& what)
        : std::runtime_error(path + ": " + what), m_damaged{std::move(path), what} {}
    const std::string& path() const { return m_damaged.file; }
    const DamagedFile& damaged() const { return m_damaged; }

private:
    DamagedFile m_damaged;
};

}  // namespace vlm::search
