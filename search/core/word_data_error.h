#pragma once
// A word-data file whose counts, offsets or form numbers do not fit. The
// search reports it as message 5 naming the file and stops.
#include <stdexcept>
#include <string>

namespace vlm::search {

class WordDataError : public std::runtime_error {
public:
    explicit WordDataError(std::string path, const std::string& what)
        : std::runtime_error(path + ": " + what), m_path(std::move(path)) {}
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace vlm::search
