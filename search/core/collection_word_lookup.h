#pragma once
// The word lookups of the similar-words dialog and the word picker over the
// word files of one collection. A damaged file reads as "not there".
#include "search/core/collection_word_files.h"
#include "search/core/derivative_files.h"
#include "search/core/main_frame_words.h"
#include "search/core/word_alternatives.h"

#include <memory>
#include <string_view>

namespace vlm::search {

class CollectionWordLookup : public WordLookup {
public:
    explicit CollectionWordLookup(CollectionWordFiles& files) : m_files(files) {}

    std::size_t wordWidth() const override { return m_files.width(); }
    bool InWordList(const std::string& word) override;
    std::vector<std::string> FormsOfKey(const std::string& key) override;
    std::uint32_t wordCount() const override { return m_files.wordList.count(); }
    std::string record(std::uint32_t r) override;

private:
    CollectionWordFiles& m_files;
};

// The lookups of both collections of the frame's word data.
struct WordLookups {
    explicit WordLookups(MainFrameWords& words);
    std::unique_ptr<CollectionWordLookup> library;
    std::unique_ptr<CollectionWordLookup> personal;  // null without a personal collection
};

// D1 and D2 of the library's dictionary header (entry 44); 0 when it is damaged.
DerivativeWidths derivativeWidthsOf(std::string_view dictionaryHeader);

}  // namespace vlm::search
