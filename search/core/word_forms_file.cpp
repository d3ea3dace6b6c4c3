/*
 * Reads the forms table, whose fixed records are 2W+2 bytes: a little-endian u16 form number, then
 * the form and its class word in W-byte NUL-padded fields. It also reads the substitution table of
 * W-byte word pairs. open sets the width and record count that record and Scan use, so it must
 * come first. Scan makes one pass over all records in blocks to answer a FormsQuery, while
 * SubstitutionTable keeps every pair in memory for find.
 */
#include "search/core/word_forms_file.h"

#include "platform/le_bytes.h"
#include "search/core/checked_file.h"
#include "app/core/damaged_file.h"
#include "search/core/word_list_file.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace vlm::search {
namespace {

// Whole-file reads of the small tables; every record size is checked by the caller.
bool readWhole(const std::string& path, std::string& bytes) {
    CheckedFile f;
    if (!f.open(path)) return false;
    // readAt takes a 32-bit length, so a longer file cannot be read in one piece.
    if (f.length() > UINT32_MAX) f.damaged("the file is too large");
    bytes = f.readAt(0, static_cast<std::uint32_t>(f.length()), "table");
    return true;
}

}  // namespace

bool WordFormsFile::open(const std::string& path, std::uint16_t width) {
    m_count = 0;
    m_width = width;
    if (!m_file.open(path)) return false;
    if (width == 0) throw DamagedFile{path, "word width 0"};
    // Width 10 gives 22-byte records; a 100-byte file holds 4 of them, and its last 12 bytes are
    // ignored.
    m_count = m_file.length() / (2u * width + 2);
    return true;
}

WordFormRec WordFormsFile::record(std::uint64_t r) {
    const std::uint32_t size = 2u * m_width + 2;
    if (r >= m_count) m_file.damaged("a forms record beyond the table");
    const std::string bytes = m_file.readAt(r * size, size, "a forms record");
    // The fields come in file order: the form number at byte 0, the form at byte 2 and the class
    // word at byte 2+W, each cut at its first NUL.
    return {vlm::LeReader(bytes).u16(), wordField(bytes.data() + 2, m_width), wordField(bytes.data() + 2 + m_width, m_width)};
}

namespace {

// Works like wordField but makes no copy: the view points into the scan block, so it is valid only
// until the block is read over.
std::string_view fieldView(const char* bytes, std::size_t width) {
    const void* nul = std::memchr(bytes, '\0', width);
    return {bytes, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : width};
}

}  // namespace

bool WordFormsFile::Scan(const FormsQuery& query, FormsAnswer& answer, const std::function<bool()>& running) {
    answer = FormsAnswer{};
    answer.keyFormClasses.resize(query.keyForms.size());
    // Keys are views into query.keyForms, so query must outlive the map; with duplicate forms,
    // emplace keeps the first index.
    std::unordered_map<std::string_view, std::size_t> place;
    std::bitset<256> firstBytes;
    for (std::size_t i = 0; i < query.keyForms.size(); ++i) {
        place.emplace(query.keyForms[i], i);
        if (!query.keyForms[i].empty()) firstBytes.set(static_cast<unsigned char>(query.keyForms[i][0]));
    }

    const std::size_t size = 2u * m_width + 2;
    constexpr std::uint64_t kBlockRecords = 4096;
    std::string block;
    for (std::uint64_t first = 0; first < m_count; first += kBlockRecords) {
        // Cancellation is checked once per block of up to 4096 records, not once per record.
        if (running && !running()) return false;
        const std::uint64_t n = std::min(kBlockRecords, m_count - first);
        block.resize(n * size);
        m_file.readAt(first * size, block.data(), static_cast<std::uint32_t>(block.size()), "the forms table");
        for (std::uint64_t k = 0; k < n; ++k) {
            const char* rec = block.data() + k * size;
            const std::string_view form = fieldView(rec + 2, m_width);
            const std::string_view classWord = fieldView(rec + 2 + m_width, m_width);
            // Only the first record whose form is raw sets rawClass, and the view is copied into
            // the string before the block is reused.
            if (!answer.rawFound && form == query.raw) {
                answer.rawFound = true;
                answer.rawClass = classWord;
            }
            if (!answer.classFound && !query.classWord.empty() && classWord == query.classWord) answer.classFound = true;
            // Most records start with a letter no key form starts with.
            if (form.empty() || !firstBytes[static_cast<unsigned char>(form[0])]) continue;
            const auto it = place.find(form);
            if (it == place.end()) continue;
            const std::uint16_t number = vlm::LeReader(std::string_view(rec, 2)).u16();
            // A form has one key and one place in it.
            if (number != it->second)
                m_file.damaged("form number " + std::to_string(number) + " of a form that is number " +
                               std::to_string(it->second) + " of its key");
            // The class word is copied out of the block; a form with several records gathers
            // several class words here.
            answer.keyFormClasses[it->second].emplace_back(classWord);
        }
    }
    return true;
}

bool SubstitutionTable::open(const std::string& path, std::uint16_t width) {
    from.clear();
    to.clear();
    std::string bytes;
    if (!readWhole(path, bytes)) return false;
    if (width == 0) throw DamagedFile{path, "word width 0"};
    const std::size_t pairSize = 2u * width;
    // Width 8 gives 16-byte pairs; a 40-byte file yields 2 pairs, and its last 8 bytes are
    // ignored.
    for (std::size_t at = 0; at + pairSize <= bytes.size(); at += pairSize) {
        from.push_back(wordField(bytes.data() + at, width));
        to.push_back(wordField(bytes.data() + at + width, width));
    }
    return true;
}

int SubstitutionTable::find(const std::string& word) const {
    // The search is linear and in file order, so a later pair with the same replaced word is never
    // found.
    for (std::size_t p = 0; p < from.size(); ++p)
        if (from[p] == word) return static_cast<int>(p);
    return -1;
}

}  // namespace vlm::search
