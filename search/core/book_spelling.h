#pragma once
// How the books spell a word of the word files. The word files spell every
// word with kaf where a book may hold the Farsi keheh, so a list that shows
// their words to the reader (similar words, derivatives) would show Farsi
// words with kaf. The books' spelling is the letters of the word's first
// occurrence: its first posting of the word's form, read from the decoded
// text. Only words holding a kaf are looked up, so the lists stay fast.
#include "search/core/main_frame_words.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vlm { class LibraryData; }

namespace vlm::search {

class BookSpelling {
public:
    BookSpelling(MainFrameWords& words, LibraryData& data) : m_words(words), m_data(data) {}

    // word in the word files' spelling (program code, a trailing blank kept
    // as given); the word as the books spell it, or word itself when it
    // holds no kaf, the word files do not know it or its text cannot be read.
    std::string operator()(const std::string& word);

private:
    // The combined position of the first occurrence of form (with its blank)
    // in one collection.
    std::optional<std::uint64_t> FirstOccurrence(CollectionWordFiles& files, bool personal, const std::string& form);
    // The word starting at a combined position, in the decoded text.
    std::optional<std::string> WordAt(std::uint64_t position);

    MainFrameWords& m_words;
    LibraryData& m_data;
    // The decoded parts read so far, by (book, part).
    std::map<std::pair<int, int>, std::string> m_texts;
};

}  // namespace vlm::search
