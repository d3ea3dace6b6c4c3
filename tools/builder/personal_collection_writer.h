#pragma once
// The book files of a personal collection, written into any folder under
// their "add_" names: the coded text and offsets, the books file, the
// dictionary and its header, the tag file and the word files. The sample
// library's collection and the collection maker both write through here.
#include "tools/builder/search_index_writer.h"
#include "tools/builder/text_coder.h"

#include <array>
#include <string>

namespace vlm::builder {

class BookSource;

// folder + "add_" + the file name of library entry n; folder ends in '/'.
std::string personalFileIn(const std::string& folder, int n);

// Writes entries 4, 10, 12, 14, 44 and 45 and the word files of the books
// into folder; returns the dictionary header as written. substitutions are
// the library's: a personal word is keyed as the library keys it.
DictionaryHeader writePersonalBookFiles(const std::string& folder, const BookSource& books,
                                        const DictionaryLayout& layout,
                                        const std::vector<SubstitutionPair>& substitutions);

// What the collection page shows of a collection, appended to its dictionary
// header: three description texts (program code), the data and coding
// versions it was made for.
struct CollectionDescriptionTexts {
    std::array<std::string, 3> texts;
    std::string dataVersion, codingVersion;
};
void appendCollectionDescription(const std::string& headerPath, const CollectionDescriptionTexts& description);

// The collection's files the program opens that the books leave empty.
void writeEmptyPersonalFiles(const std::string& folder);

}  // namespace vlm::builder
