// The wizard's reader of an installed collection's books file over arbitrary
// bytes: the first byte says how many records to read, the rest is the file.
#include "import/core/karbar_data.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string path =
        vlm::fuzz::writeScratch("books", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    CKarbarData k;
    k.m_nInfCount = data[0] % 8;
    const bool read = k.ReadBooksFile(path);
    if (read && k.m_aRows.size() != static_cast<std::size_t>(k.m_nInfCount)) std::abort();
    for (const BookTableKarbar& row : k.m_aRows)
        for (const std::string& field : row)
            if (field.size() > size) std::abort();
    return 0;
}
