#pragma once
// Whether the last search result was made over the personal collection's
// books: an empty side file "<result file>.collection" beside it while it
// was, written wherever the result's data stamp is. A result naming units
// past the library's own, at a start that reads no collection, is the
// collection's and waits for it only with the mark; without it, no
// collection ever stood behind those units and the result is damaged.
// A result archive keeps the mark of the result it holds beside it the same
// way, so a restored result waits for the collection as the original did.
#include <string>

namespace vlm::search {

std::string resultCollectionMarkPath(const std::string& resultsPath);

// Kept beside the result file when collection is set, removed otherwise.
// False when the side file could not be made or removed.
bool markResultCollection(const std::string& resultsPath, bool collection);

bool resultMadeWithCollection(const std::string& resultsPath);

}  // namespace vlm::search
