#pragma once
// The stored word results as the disk-use page deletes them, row by row.
#include "search/core/search_archive.h"

#include <cstddef>

namespace vlm::options {

// Removes the record of row from the archive, writes the index back and
// deletes the record's result file. The file is deleted only when it lies in
// the archive's own folder: the path comes from a data file. A file that
// cannot be deleted is not reported. False when there is no such row.
bool deleteStoredResult(vlm::search::SearchArchive& archive, std::size_t row);

}  // namespace vlm::options
