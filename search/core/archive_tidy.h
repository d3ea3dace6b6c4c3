#pragma once
// The archive's tidying when the main frame is created: records whose
// word-result file is gone are dropped and the index is rewritten in value
// order; word-result files ("SRW*.ARS") of the cache folder that no record
// names are deleted.
#include "search/core/search_archive.h"

#include <string>

namespace vlm::search {

// cacheFolder ends in '/'. Answers the number of files deleted.
int tidyArchiveAtStart(SearchArchive& archive, const std::string& cacheFolder);

}  // namespace vlm::search
