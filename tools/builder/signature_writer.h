#pragma once
// The library's signature tables: entry 60 (full-check signatures of entries
// 1-59 and 61-83, plain) and entry 0 (quick-check signatures of every library
// file, itself included, scrambled). Signs the files as they are on disk, so
// it runs after every other library file has been written.
#include <string>

namespace vlm::builder {

void writeSignatureTables(const std::string& folder);

// The personal collection's tables in its pathattach folder (ending in '/'):
// personal entry 60 (full-check signatures of every "add_F<n>" file but the
// two tables, then an untested record of its own) and "add_F1000" (its own
// quick-check record over the records after it, then the quick-check
// signatures of every other "add_F<n>" file, entry 60 included). Without
// "add_F1000" the program sees no personal collection. Runs after every other
// file of the collection has been written.
void writePersonalSignatureTables(const std::string& attachFolder);

}  // namespace vlm::builder
