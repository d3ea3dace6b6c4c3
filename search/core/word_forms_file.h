#pragma once
// The forms table (entry 38): per record a u16 form number within its key's
// form list, the form and its class word (both with a trailing blank, W bytes
// each). The table is read from the file when a search needs it, one pass
// per word and collection, so a collection of a million forms costs no
// memory and no time until it is searched.
#include "search/core/checked_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::search {

struct WordFormRec {
    std::uint16_t formNumber = 0;
    std::string form;
    std::string classWord;
};

// What one word search asks of the forms table.
struct FormsQuery {
    std::string raw;                    // the typed form with its blank
    std::string classWord;              // a class word asked for (empty: none)
    std::vector<std::string> keyForms;  // the key's forms with their blanks, by form number
};

struct FormsAnswer {
    bool rawFound = false;
    std::string rawClass;     // class word of the first record whose form is raw
    bool classFound = false;  // some record has the asked class word
    // Per form number of the key: the class words of that form's records
    // (empty when the table has no record of the form).
    std::vector<std::vector<std::string>> keyFormClasses;
};

class WordFormsFile {
public:
    // Opens the table; false when the file cannot be opened. A partial
    // record at the end is not a record.
    bool open(const std::string& path, std::uint16_t width);
    const std::string& path() const { return m_file.path(); }
    std::uint64_t count() const { return m_count; }

    // Record r, read from the file.
    WordFormRec record(std::uint64_t r);

    // One pass over the table from its first record. False when running
    // turned false between two blocks of records. Throws DamagedFile
    // when a record of a key form gives another form number than its place.
    bool Scan(const FormsQuery& query, FormsAnswer& answer, const std::function<bool()>& running = {});

private:
    CheckedFile m_file;
    std::uint16_t m_width = 0;
    std::uint64_t m_count = 0;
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
