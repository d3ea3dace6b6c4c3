#include "search/core/result_collection_mark.h"

#include <filesystem>
#include <fstream>

namespace vlm::search {

std::string resultCollectionMarkPath(const std::string& resultsPath) { return resultsPath + ".collection"; }

bool markResultCollection(const std::string& resultsPath, bool collection) {
    if (resultsPath.empty()) return false;
    const std::string mark = resultCollectionMarkPath(resultsPath);
    std::error_code ec;
    if (!collection) {
        std::filesystem::remove(mark, ec);  // one already gone is no error
        return !ec;
    }
    if (std::filesystem::is_regular_file(mark, ec)) return true;
    // Empty: only its presence speaks, so there is nothing a cut write could spoil.
    std::ofstream made(mark, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(made);
}

bool resultMadeWithCollection(const std::string& resultsPath) {
    std::error_code ec;
    return !resultsPath.empty() && std::filesystem::is_regular_file(resultCollectionMarkPath(resultsPath), ec);
}

}  // namespace vlm::search
