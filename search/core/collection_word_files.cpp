/*
 * Opens one collection's word files after checking the header values they depend on, so a
 * malformed header throws DamagedFile before any file is opened.
 */
#include "search/core/collection_word_files.h"

#include "app/core/damaged_file.h"

namespace vlm::search {

bool CollectionWordFiles::open(const WordFilePaths& paths, const CollectionHeaderValues& header) {
    m_header = header;
    const auto& bases = header.postingsBases;
    // At most 65535 postings files are allowed, since their count is passed on as a u16.
    if (bases.size() != paths.postings.size() || bases.empty() || bases.size() > 65535)
        throw DamagedFile{paths.postingsCounts, "the dictionary header's postings files do not match the path list"};
    for (std::size_t k = 0; k < bases.size(); ++k)
        if ((k == 0 && bases[k] != 0) || (k > 0 && bases[k] < bases[k - 1]))
            throw DamagedFile{paths.postingsCounts, "the postings bases do not ascend from 0"};
    if (header.blockEnds[0] > header.blockEnds[1] || header.blockEnds[1] > header.blockEnds[2])
        throw DamagedFile{paths.wordIndex, "the unit blocks do not ascend"};
    // The && chain stops at the first file that fails to open; the files opened before it are left
    // open.
    return wordList.open(paths.wordList, header.wordWidth) && wordIndex.open(paths.wordIndex, header.wordWidth) &&
           postingsCounts.open(paths.postingsCounts, static_cast<std::uint16_t>(bases.size())) &&
           postings.open(paths.postings, bases) && forms.open(paths.forms, header.wordWidth) &&
           ignoredMap.open(paths.ignoredMap);
}

}  // namespace vlm::search
