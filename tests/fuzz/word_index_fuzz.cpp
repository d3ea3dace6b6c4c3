// The word index and word list readers over arbitrary bytes: every key and
// form list is walked; a damaged file may only end in a thrown DamagedFile.
#include "app/core/damaged_file.h"
#include "search/core/word_index_file.h"
#include "search/core/word_list_file.h"
#include "tests/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint16_t width = static_cast<std::uint16_t>(1 + data[0] % 16);
    vlm::fuzz::InputPieces parts(data + 1, size - 1);
    const std::string listPath = vlm::fuzz::writeScratch("list", parts.next());
    const std::string indexPath = vlm::fuzz::writeScratch("index", parts.next());
    try {
        vlm::search::WordListFile list;
        vlm::search::WordIndexFile index;
        if (!list.open(listPath, width) || !index.open(indexPath, width)) return 0;
        for (std::uint32_t k = 0; k < index.keyCount() && k < 64; ++k) {
            const std::string key = index.key(k);
            index.FindKey(key);
            for (std::uint32_t r : index.formList(k))
                if (r < list.count()) list.FindWord(list.record(r));
        }
        list.FindWord("x ");
    } catch (const vlm::DamagedFile&) {
    }
    return 0;
}
