#pragma once
// The word files of one collection (the library or the personal collection),
// opened together. What the search needs of the collection's dictionary
// header comes in as plain values, so the files can be opened from a header
// reader or from a test fixture alike.
#include "search/core/ignored_char_map.h"
#include "search/core/postings_files.h"
#include "search/core/word_forms_file.h"
#include "search/core/word_index_file.h"
#include "search/core/word_list_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::search {

struct WordFilePaths {
    std::string wordList;        // entry 11
    std::string wordIndex;       // entry 20
    std::string postingsCounts;  // entry 13
    std::string forms;           // entry 38
    std::string ignoredMap;      // entry 9
    std::vector<std::string> postings;  // the F3 files, in order
};

// Values of the collection's dictionary header and unit table.
struct CollectionHeaderValues {
    std::uint16_t wordWidth = 0;
    std::vector<std::uint64_t> postingsBases;  // one per postings file, the first 0
    // Cumulative (exclusive) ends of the three unit blocks in own positions.
    std::array<std::uint64_t, 3> blockEnds{};
};

class CollectionWordFiles {
public:
    // Opens every file; false when one could not be opened (the file class
    // asked). Throws DamagedFile for files that do not fit their layout.
    bool open(const WordFilePaths& paths, const CollectionHeaderValues& header);

    std::uint16_t width() const { return m_header.wordWidth; }
    const CollectionHeaderValues& header() const { return m_header; }

    WordListFile wordList;
    WordIndexFile wordIndex;
    PostingsCountFile postingsCounts;
    PostingsFiles postings;
    WordFormsFile forms;
    IgnoredCharMap ignoredMap;

private:
    CollectionHeaderValues m_header;
};

}  // namespace vlm::search
