/*
 * Answers word-list and key lookups over one collection's word files for the dialog and the
 * picker, turning a DamagedFile into an empty or negative answer. Also builds the pair of lookups
 * and reads the derivative widths from a dictionary header.
 */
#include "search/core/collection_word_lookup.h"

#include "app/core/dictionary_header.h"
#include "app/core/damaged_file.h"

namespace vlm::search {

bool CollectionWordLookup::InWordList(const std::string& word) {
    try {
        return m_files.wordList.FindWord(word) >= 0;
    } catch (const DamagedFile&) {
        return false;
    }
}

std::vector<std::string> CollectionWordLookup::FormsOfKey(const std::string& key) {
    std::vector<std::string> forms;
    try {
        const std::int64_t k = m_files.wordIndex.FindKey(key);
        if (k < 0) return forms;
        for (std::uint32_t r : m_files.wordIndex.formList(static_cast<std::uint32_t>(k)))
            if (r < m_files.wordList.count()) forms.push_back(m_files.wordList.record(r));
    } catch (const DamagedFile&) {
        // Forms gathered before the damage was found are dropped, so the answer holds either all
        // the forms or none.
        forms.clear();
    }
    return forms;
}

std::string CollectionWordLookup::record(std::uint32_t r) {
    try {
        return r < m_files.wordList.count() ? m_files.wordList.record(r) : std::string();
    } catch (const DamagedFile&) {
        return {};
    }
}

WordLookups::WordLookups(MainFrameWords& words)
    : library(std::make_unique<CollectionWordLookup>(words.libraryFiles())) {
    if (CollectionWordFiles* own = words.personalFiles()) personal = std::make_unique<CollectionWordLookup>(*own);
}

DerivativeWidths derivativeWidthsOf(std::string_view dictionaryHeader) {
    const auto header = parseDictionaryHeader(dictionaryHeader);
    if (!header) return {};
    return {header->extraValue1, header->extraValue2};
}

}  // namespace vlm::search
