#pragma once
// Which books of the installed personal collection a newly made one holds
// again, and at which place. The collection maker carries the tools entries
// and rulings answers of a book along by its title and text file name; the
// user's notes, comments and favourites name places in a book's text, so
// they go along only with a book whose text is the same to the letter.
#include "import/core/chosen_collection.h"

#include <optional>
#include <string>
#include <vector>

namespace vlm::import {

struct BookName {
    std::string title;     // the wizard may mark it with a leading "@ "
    std::string textFile;  // compared without regard to the case of a-z
};

// For each installed book (counted from 0) its place in made: the first book
// there of the same title and text file name not yet taken; -1 for a book
// that went.
std::vector<int> KeptBookPlaces(const std::vector<BookName>& installed, const std::vector<BookName>& made);

// The titles and text file names of the first count books of a collection's
// books table (add_F1012); nothing when a record or a field lies outside it.
std::optional<std::vector<BookName>> ReadBookNames(const std::string& folder, std::uint32_t count);

// The places of the installed collection's books (in installedFolder) in
// the collection made in madeFolder, a book whose main text, commentary or
// footnotes differ taken as gone. An empty list when nothing is installed;
// nothing, with the reason, when either collection cannot be read.
std::optional<std::vector<int>> BookPlacesWithTheirTexts(const std::string& installedFolder,
                                                         const std::string& madeFolder, CollectionRefusal& refusal);

}  // namespace vlm::import
