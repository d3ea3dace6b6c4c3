#pragma once
// What a made collection keeps besides its books' texts and appendices: the
// reference tools files (add_F1017, add_F1018) and the rulings answers
// (add_F1005). Both name books by number, and the maker cannot make them
// from texts. The installed collection's files go with its books: each
// installed book that is made again (the wizard's row came from it, or for
// a hand-over without origins the same title and text file name) keeps its
// entries under its new number, a book that went takes its entries with it.
// Without installed tools files the library's stand in (the tools page of a
// collection reads the collection's files for every book).
#include "import/core/kept_books.h"
#include "tools/collection_maker/wizard_handover.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::maker {

struct ExtrasSources {
    std::string installedFolder;         // the installed collection's folder, ends in '/'; empty when none
    std::string libraryTools, libraryToolBooks;  // the library's entries 18 and 17
    std::uint32_t libraryBooks = 0;      // the tools files count the collection's books after these
    std::optional<vlm::import::BookOrigins> origins;  // the installed book each row of the table came from
};

// Where each installed book stands in table (counted from 0), -1 for a book
// that went: the row that came from it when the origins fit, else the first
// book of the same title and text file name not yet taken. Empty without an
// installed collection or with a books table that cannot be read.
std::vector<int> InstalledBookPlaces(const std::string& installedFolder, const std::vector<WizardBookTexts>& table,
                                     const std::optional<vlm::import::BookOrigins>& origins = std::nullopt);

// The answer locations (15-byte records: u16 question, i32 book counted in
// the collection, i32 start, i32 end, u8 part) with each book at its place;
// a book without one takes its answers with it. Nothing for a file that is
// not whole records.
std::optional<std::string> RenumberAnswers(std::string_view answers, const std::vector<int>& places);

// The tools file and the tools-book file with each collection book (a book
// from libraryBooks on) at its place: the tools file keeps its layout (its
// kinds' records stay in key order where they were, the counts shrink by the
// references that went), the tools-book file is laid out again, each kind
// sorted by book. Nothing when either file does not hold what its header says.
struct ToolsFilesBytes {
    std::string tools, toolBooks;
};
std::optional<ToolsFilesBytes> RenumberTools(const ToolsFilesBytes& installed, std::uint32_t libraryBooks,
                                             const std::vector<int>& places);

// Writes add_F1005, add_F1017 and add_F1018 into folder (ends in '/').
void WriteCollectionExtras(const std::string& folder, const ExtrasSources& sources,
                           const std::vector<WizardBookTexts>& table);

// After a whole collection was made: the converted texts and archives it
// read from the input folder and the descriptor go, so that runs do not
// pile up; nothing outside the input folder is touched.
void RemoveConsumedInput(const std::string& codingFolder, const WizardDescriptor& descriptor,
                         const std::vector<WizardBookTexts>& table);

}  // namespace vlm::maker
