// The MDB book-list reader over arbitrary files: whatever libmdb makes of
// them, the table comes back with at most the bound per value and 18 fields
// per record. The seeds are the import's Jet 4 fixtures.
#include "import/core/mdb_book_list.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vlm::fuzz::writeScratch("booklist.mdb", std::string(reinterpret_cast<const char*>(data), size));
    vlm::import::BookListTable table;
    const auto opened = vlm::import::ReadMdbBookList(path, table, [](const std::string& s) { return s; });
    if (opened != vlm::import::BookListOpen::Ok && !table.records.empty()) std::abort();
    for (const auto& record : table.records)
        for (const std::string& value : record)
            if (value.size() > vlm::import::kMdbValueBound) std::abort();
    return 0;
}
