#pragma once
// The forms table (entry 38): per record a u16 form number within its key's
// form list, the form and its class word (both with a trailing blank, W bytes
// each). The search looks records up by form and by class many times per
// word, so the table is held in memory with an index by form.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vlm::search {

struct WordFormRec {
    std::uint16_t formNumber = 0;
    std::string form;
    std::string classWord;
};

class WordFormsFile {
public:
    // Reads the whole table; false when the file cannot be opened. A partial
    // record at the end is not a record.
    bool open(const std::string& path, std::uint16_t width);
    const std::string& path() const { return m_path; }
    const std::vector<WordFormRec>& records() const { return m_records; }

    // Records whose form equals form, in table order.
    const std::vector<std::uint32_t>& recordsOfForm(const std::string& form) const;
    bool hasClass(const std::string& classWord) const { return m_classes.count(classWord) != 0; }

private:
    std::string m_path;
    std::vector<WordFormRec> m_records;
    std::unordered_map<std::string, std::vector<std::uint32_t>> m_byForm;
    std::unordered_set<std::string> m_classes;
};

// The substitution table (entry 37, library only): pairs of (replaced word,
// substitute), W bytes each, without trailing blanks.
struct SubstitutionTable {
    std::vector<std::string> from, to;
    bool open(const std::string& path, std::uint16_t width);
    // The first pair whose replaced word is word, or -1.
    int find(const std::string& word) const;
};

}  // namespace vlm::search
