// A whole word search over arbitrary word files: word list, index, postings
// counts, one postings file and the forms table come from the input. The
// search may report the damage (message 5) but never crash or run past a file.
#include "search/core/collection_word_files.h"
#include "app/core/damaged_file.h"
#include "search/core/word_search.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint16_t width = static_cast<std::uint16_t>(2 + data[0] % 12);
    vlm::fuzz::InputPieces parts(data + 1, size - 1);
    vlm::search::WordFilePaths paths;
    paths.wordList = vlm::fuzz::writeScratch("list", parts.next());
    paths.wordIndex = vlm::fuzz::writeScratch("index", parts.next());
    paths.postingsCounts = vlm::fuzz::writeScratch("counts", parts.next());
    paths.postings = {vlm::fuzz::writeScratch("postings", parts.next())};
    paths.forms = vlm::fuzz::writeScratch("forms", parts.next());
    paths.ignoredMap = vlm::fuzz::writeScratch("ignored", "");
    const std::string substitutes = vlm::fuzz::writeScratch("substitutes", parts.next());

    vlm::search::CollectionWordFiles files;
    vlm::search::SubstitutionTable table;
    vlm::search::SearchStateFlag state{vlm::search::kSearchRunning};
    try {
        if (!files.open(paths, {width, {0}, {100, 200, 300}}) || !table.open(substitutes, width)) return 0;
    } catch (const vlm::DamagedFile&) {
        return 0;
    }
    vlm::search::CombinedLayout layout;
    layout.library = {100, 200, 300};
    vlm::search::WordSearch search(files, nullptr, table, layout, state);
    for (std::uint32_t r = 0; r < files.wordList.count() && r < 4; ++r) {
        std::string word;
        try {
            word = files.wordList.record(r);
        } catch (const vlm::DamagedFile&) {
            break;
        }
        for (int options = 0; options < 4; ++options) {
            state = vlm::search::kSearchRunning;
            vlm::search::SearchRes res{vlm::fuzz::scratchFolder() + "result", word, 0};
            search.SearchWord(word, {(options & 1) != 0, (options & 2) != 0}, res);
        }
    }
    return 0;
}
