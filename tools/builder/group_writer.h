#pragma once
// The book-group files (entries 24 Arabic, 25 English, 26 Farsi) of the
// library and of the personal collection, from samples/groups.txt.
#include "tools/builder/book_corpus.h"
#include "tools/builder/code_page.h"

#include <array>
#include <string>
#include <vector>

namespace vlm::builder {

struct SampleGroups {
    // Names in program code, per language (Arabic, English, Farsi).
    std::array<std::vector<std::string>, 3> library, personal;
};

// Throws std::runtime_error naming the line of a bad source. A missing file
// lists no group.
SampleGroups readSampleGroups(const std::string& path, const CodeTableArray& table);

// The groups of a samples folder without groups.txt: one for the library
// ("Books") and one for the personal collection ("My books").
SampleGroups defaultGroups(const CodeTableArray& table);

// A book read from a source whose field 5 is empty goes into the first group
// of its collection, when the collection has one: the books list shows only
// books that are in a group.
void placeUngroupedBooks(BookCorpus& corpus, const SampleGroups& groups);

// Throws std::runtime_error naming the book's source when a book read from a
// source names a group (field 5) that the groups do not list for its
// collection; 0 and 1000 (no group) and an empty field are always allowed.
void checkBookGroups(const BookCorpus& corpus, const SampleGroups& groups, const std::string& groupsPath);

// u16 n, n u16 offsets from the start of the file, then the names.
std::string groupFileBytes(const std::vector<std::string>& names);

// Writes entries 24-26 of the library and, when personal is set, of the
// personal collection.
void writeGroupFiles(const std::string& folder, const SampleGroups& groups, bool personal);

}  // namespace vlm::builder
