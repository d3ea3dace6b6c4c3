#pragma once
// Turns what the import wizard prepared in the coding folder into the files
// of a personal collection: every book's converted text is read into its
// parts, pages and contents, its archive into its appendices, and the
// collection's files (with the wizard's group files, the tools and rulings
// data the kept books had, and the signature tables) go into the coding
// folder's data subfolder, where the next start of the program installs them
// from. The files are made in a folder of their own first: a failure leaves
// the data subfolder as the wizard left it; a success removes what it read
// from the input folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vlm::maker {

struct LibraryFacts {
    std::string codingFolder;       // ends in '/'
    std::string substitutionsPath;  // the library's substitution table
    std::string dictionaryHeaderPath;  // the library's dictionary header (its word width)
    std::string today;              // the date the collection is described with
    std::string installedFolder;    // the installed collection's folder (ends in '/'), empty when none
    std::string libraryTools, libraryToolBooks;  // the library's tools files (entries 18 and 17)
    // The library's code table (entry 78): the hand-over names its files in
    // the program's code. Empty: the names are taken byte for byte.
    std::string codeTablePath;
};

// How far the making is: the writers go through every book several times
// (about kReadsPerBook visits in all; each file is read once and held while
// the memory allows), so the work is counted in visits.
struct MakeProgress {
    std::uint32_t books = 0;
    std::uint64_t done = 0, total = 0;
};
inline constexpr std::uint64_t kReadsPerBook = 13;

struct MakeResult {
    bool ok = false;
    std::string error;  // the reason, naming the file
    std::uint32_t books = 0;
};

MakeResult MakeCollection(const LibraryFacts& library, const std::function<void(const MakeProgress&)>& progress = {});

}  // namespace vlm::maker
