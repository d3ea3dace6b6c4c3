/*
 * Writes the stamp as one line of blank-separated key=value fields, with the library's after
 * "library:" and the personal collection's after "personal:" only when one is given. The postings
 * bases and unit ends are listed with a comma after each number.
 */
#include "search/core/word_data_stamp.h"

namespace vlm::search {
namespace {

void appendCollection(std::string& s, const CollectionStampValues& c) {
    s += " signatures=" + c.signatures;
    s += " width=" + std::to_string(c.header.wordWidth);
    s += " words=" + std::to_string(c.wordListCount);
    s += " keys=" + std::to_string(c.indexKeyCount);
    s += " postings=" + std::to_string(c.postingsBytes) + ":";
    for (std::uint64_t base : c.header.postingsBases) s += std::to_string(base) + ",";
    s += " units=";
    for (std::uint64_t end : c.header.blockEnds) s += std::to_string(end) + ",";
}

}  // namespace

std::string wordDataStamp(const std::string& dataVersion, const CollectionStampValues& library,
                          const CollectionStampValues* personal) {
    // The version is the ini's text: kept to a line of printable bytes.
    std::string version;
    // Only the first 64 bytes are kept, and each byte below 0x20 becomes '?', so a line break in
    // the version cannot split the stamp.
    for (char c : dataVersion.substr(0, 64)) version += (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    std::string s = "data=" + version + " library:";
    appendCollection(s, library);
    if (personal) {
        s += " personal:";
        appendCollection(s, *personal);
    }
    return s + "\n";
}

}  // namespace vlm::search
