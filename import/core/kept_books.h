#pragma once
// Which books of the installed personal collection a newly made one holds
// again, and at which place. The add road restores each installed book into
// a wizard row that remembers the book it came from; the collection maker
// carries the tools entries and rulings answers of a book along by that
// origin, whatever the user corrected in the row's title, author or group.
// The user's notes, comments and favourites name places in a book's text,
// so they go along only with a book whose text is the same to the letter.
#include "app/core/collection_install.h"
#include "import/core/book_row.h"
#include "import/core/chosen_collection.h"
#include "import/core/file_name_code.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::import {

// A row's origin (kRowOriginString): the installed book (counted from 0)
// whose restored text the row was made from.
void SetRowOrigin(BookTableKarbar& row, int installedBook);
void ClearRowOrigin(BookTableKarbar& row);
std::optional<int> RowOrigin(const BookTableKarbar& row);

// The file an installed book was made from (its books-table path, as the
// file system names it), kept beside the row while the row's own path names the
// restored copy its rebuild reads; a file the user chooses anew clears it.
void SetRowMadeFrom(BookTableKarbar& row, const std::string& path);
void ClearRowMadeFrom(BookTableKarbar& row);
const std::string& RowMadeFrom(const BookTableKarbar& row);

// Points a row of an installed book at its copies in the restore folder: its
// text (named after the row's file name) and its archive, if it has one,
// keeping the file the book was made from. names spells the table's names on disk.
void PointRowAtRestoredCopy(BookTableKarbar& row, const std::string& restoreFolder, const FileNameCode& names,
                            const std::optional<std::string>& archive);

// What the wizard hands over beside the books table, in the coding folder's
// data folder (not an add_F file: it is no part of the collection): how many
// installed books it restored and, per row of the table, the installed book
// it came from (-1 for none). The maker and the installing start read it;
// a road handed over without it pairs the books by their names.
inline constexpr const char* kBookOriginsFile = vlm::kPreparedBookOrigins;
struct BookOrigins {
    std::uint32_t restoredBooks = 0;
    std::vector<int> rows;
    bool operator==(const BookOrigins&) const = default;
};
std::string BookOriginsBytes(const BookOrigins& origins);
// Nothing for bytes that are not whole, or that name a book twice or one
// past the restored ones.
std::optional<BookOrigins> ParseBookOrigins(std::string_view bytes);
// The origins file of a data folder (ends in '/'); nothing when it is
// missing or damaged.
std::optional<BookOrigins> ReadBookOrigins(const std::string& dataFolder);

struct BookName {
    std::string title;     // the wizard may mark it with a leading "@ "
    std::string textFile;  // compared without regard to the case of a-z
};

// For each installed book (counted from 0) its place in made, -1 for a book
// that went: the made book whose row came from it when origins fit both
// collections (as many restored books as installed ones, one row per made
// book); else, as for a hand-over without origins, the first made book of
// the same title and text file name that no other book's row came from and
// that is not yet taken (a restored book taken out and added again from
// elsewhere is still the same book).
std::vector<int> KeptBookPlaces(const std::vector<BookName>& installed, const std::vector<BookName>& made,
                                const std::optional<BookOrigins>& origins = std::nullopt);

// The titles and text file names of the first count books of a collection's
// books table (add_F1012); nothing when a record or a field lies outside it.
std::optional<std::vector<BookName>> ReadBookNames(const std::string& folder, std::uint32_t count);

// The places of the installed collection's books (in installedFolder) in
// the collection made in madeFolder (with the wizard's origins file), a book
// whose main text, commentary or footnotes differ taken as gone. An empty list when nothing is installed;
// nothing, with the reason, when either collection cannot be read.
std::optional<std::vector<int>> BookPlacesWithTheirTexts(const std::string& installedFolder,
                                                         const std::string& madeFolder, CollectionRefusal& refusal);

}  // namespace vlm::import
