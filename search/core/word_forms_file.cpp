#include "search/core/word_forms_file.h"

#include "app/core/le_bytes.h"
#include "search/core/checked_file.h"
#include "search/core/word_data_error.h"
#include "search/core/word_list_file.h"


namespace vlm::search {
namespace {

// Whole-file reads of the small tables; every record size is checked by the caller.
bool readWhole(const std::string& path, std::string& bytes) {
    CheckedFile f;
    if (!f.open(path)) return false;
    if (f.length() > UINT32_MAX) f.damaged("the file is too large");
    bytes = f.readAt(0, static_cast<std::uint32_t>(f.length()), "table");
    return true;
}

}  // namespace

bool WordFormsFile::open(const std::string& path, std::uint16_t width) {
    m_path = path;
    m_records.clear();
    m_byForm.clear();
    m_classes.clear();
    std::string bytes;
    if (!readWhole(path, bytes)) return false;
    const std::size_t recordSize = 2u * width + 2;
    if (width == 0) throw WordDataError(path, "word width 0");
    const std::size_t count = bytes.size() / recordSize;
    m_records.reserve(count);
    for (std::size_t r = 0; r < count; ++r) {
        const std::size_t at = r * recordSize;
        WordFormRec rec{vlm::readU16(bytes, at), wordField(bytes.data() + at + 2, width),
                        wordField(bytes.data() + at + 2 + width, width)};
        m_byForm[rec.form].push_back(static_cast<std::uint32_t>(r));
        if (!rec.classWord.empty()) m_classes.insert(rec.classWord);
        m_records.push_back(std::move(rec));
    }
    return true;
}

const std::vector<std::uint32_t>& WordFormsFile::recordsOfForm(const std::string& form) const {
    static const std::vector<std::uint32_t> none;
    const auto it = m_byForm.find(form);
    return it == m_byForm.end() ? none : it->second;
}

bool SubstitutionTable::open(const std::string& path, std::uint16_t width) {
    from.clear();
    to.clear();
    std::string bytes;
    if (!readWhole(path, bytes)) return false;
    if (width == 0) throw WordDataError(path, "word width 0");
    const std::size_t pairSize = 2u * width;
    for (std::size_t at = 0; at + pairSize <= bytes.size(); at += pairSize) {
        from.push_back(wordField(bytes.data() + at, width));
        to.push_back(wordField(bytes.data() + at + width, width));
    }
    return true;
}

int SubstitutionTable::find(const std::string& word) const {
    for (std::size_t p = 0; p < from.size(); ++p)
        if (from[p] == word) return static_cast<int>(p);
    return -1;
}

}  // namespace vlm::search
