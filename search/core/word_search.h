#pragma once
// Single-word search: every occurrence of one query word in the library and
// the personal collection, written in ascending combined position into a
// word-result file of 16-byte records.
#include "search/core/collection_word_files.h"
#include "search/core/combined_positions.h"
#include "search/core/search_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlm::search {

// Which forms of the word's key count.
enum class FormFilter { AllForms, ExactForm, EqualForm, EqualFoldedForm, EqualClass };

class WordSearch {
public:
    // personal may be null. The substitution table is the library's; it keys
    // both collections.
    WordSearch(CollectionWordFiles& library, CollectionWordFiles* personal, const SubstitutionTable& substitutes,
               const CombinedLayout& layout, SearchStateFlag& state);

    // Writes the result of word into result.path and sets result.records.
    // Returns 1 when the search completed (also with no hit) and 0 when the
    // file could not be made, the search was stopped (the file is deleted)
    // or a word file was damaged (message 5 naming it; the state becomes stop).
    int SearchWord(const std::string& word, const SearchOptions& options, SearchRes& result);

    // Postings of the word's key in both collections, before the form filter.
    std::uint32_t m_nWordHits = 0;
    // Hits are written in blocks of this many records (64 KB): blocks this
    // small stay in memory the allocator hands back again, where larger ones
    // came as fresh pages, whose first touch cost more than the hits.
    std::size_t m_nHitCapacity = 1 << 12;

private:
    struct SidePlan;
    class PostingStream;

    bool running() const { return m_state.load() == kSearchRunning; }
    bool planSide(CollectionWordFiles& files, int side, const std::string& raw, const std::string& folded,
                  const std::string& key, const std::string& substituteClass, const SearchOptions& options,
                  SidePlan& plan);
    bool walk(SidePlan* sides[2], class HitWriter& out);

    CollectionWordFiles& m_library;
    CollectionWordFiles* m_personal;
    const SubstitutionTable& m_substitutes;
    CombinedLayout m_layout;
    SearchStateFlag& m_state;
    // Reused by every search of this object.
    std::unique_ptr<unsigned char[]> m_hitBuffer;
    std::size_t m_hitBufferHits = 0;  // records m_hitBuffer holds
};

}  // namespace vlm::search
