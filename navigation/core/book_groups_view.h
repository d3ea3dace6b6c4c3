#pragma once
// Which books the book pages show: the group number of a book (field 5 of
// its catalogue record) against the groups the user chose.
#include "app/core/book_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::nav {

// The book or group number at the start of a list text or catalogue field,
// after any spaces and tabs: 0 when no digit comes first, for a sign, or for a number
// larger than any library holds.
int BookOrGroupNumber(const std::string& text);

// The book's group number; 0 and 1000 stand for books outside the listed groups.
inline int GroupOfBook(const BookTable& t) { return BookOrGroupNumber(t[5]); }

// Shown when the group is a listed one, lies inside the choice and is chosen.
bool BookShown(const BookTable& t, const std::vector<std::uint8_t>& bookGroups);

// The name of group number g (1-based); empty outside the names.
std::string GroupName(const std::vector<std::string>& names, int g);

// The volumes of the work whose first volume is book first (1-based): first
// and the books after it whose author and title are the given ones, stopping
// at the first that differs (author compared first) or at the last book.
int CountVolumes(const std::vector<BookTable>& books, int first, const std::string& author, const std::string& title);

}  // namespace vlm::nav
