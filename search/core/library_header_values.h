#pragma once
// The search values of both collections as the start-up read them: word width
// and postings-file starts from each dictionary header, block ends from the
// joined unit table.
#include "search/core/collection_word_files.h"

namespace vlm { class LibraryData; }

namespace vlm::search {

CollectionHeaderValues libraryHeaderValues(const LibraryData& data);
// Meaningful only when the personal collection was loaded.
CollectionHeaderValues personalHeaderValues(const LibraryData& data);

}  // namespace vlm::search
