#pragma once
// The appendices a made collection carries: every file of a book's archive
// (the archive the wizard restored for an installed book, or the user's own
// "<book>.zip") becomes an appendix of that book, placed where the book's
// attachment or picture tag names it, else on the book's first page;
// pictures go into the pictures section, everything else into the documents.
#include "tools/builder/appendix_writer.h"
#include "tools/collection_maker/tagged_book_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::maker {

// Largest file an archive may hand a book: the making holds every appendix
// in memory, and a record's size has 32 bits.
inline constexpr std::uint64_t kMostAppendixBytes = 256ull << 20;

// The appendices of book (0-based in the collection) from the archive at
// archivePath; none when there is no such file. Throws std::runtime_error
// naming the archive when it cannot be read whole.
std::vector<vlm::builder::AppendixSource> ArchiveAppendices(const std::string& archivePath, std::int32_t book,
                                                            const vlm::builder::CorpusBook& shaped,
                                                            const std::vector<TaggedFile>& named);

// Writes the appendix index (add_F1041) and the data files of the sections
// that hold entries (add_F2000, add_F2001) into folder, and gives the
// dictionary header add_F1044 there its attachment-kind table.
void WriteCollectionAppendices(const std::string& folder, const std::vector<vlm::builder::AppendixSource>& entries);

}  // namespace vlm::maker
