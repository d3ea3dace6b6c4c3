// The book-information file: records, catalogue texts, page tables with their
// labels, entry tables and contents labels, read from the input as the
// library's entry 12 of a library of up to four books.
#include "app/core/book_description.h"
#include "app/core/library_data.h"
#include "app/core/page_index.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    char path[] = "/tmp/vlm-fuzz-booksinf-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 0;
    const bool written = write(fd, data + 1, size - 1) == static_cast<ssize_t>(size - 1);
    close(fd);
    if (written) {
        vlm::LibraryData d;
        const int books = 1 + data[0] % 4;
        // Every part of every book has some text so that the lookups have lengths.
        std::vector<_AllBookInf> offsets;
        for (int i = 0; i < 3 * books; ++i) offsets.push_back({0, static_cast<std::uint64_t>(50 * (i + 1))});
        if (vlm::joinBookOffsets(offsets, 0, {}, 0, d) == vlm::JoinResult::Ok && d.g_fileBooksInf.Open(path, CFileA::modeRead, 0, 0) &&
            d.ReadBooksInf(false) && d.Read_BTbl(1, "v")) {
            const auto ui = [](int) -> const std::string& {
                static const std::string text = "x";
                return text;
            };
            CPageA index(d);
            for (int book = 1; book <= books; ++book) {
                (void)vlm::bookDescription(d, book, ui, false);
                std::string label;
                for (const std::uint16_t value : {0x0000, 0x0003, 0x8001, 0xC002, 0x4005, 0xFFFF})
                    vlm::readContentItem(d, book, value, ui, label);
                if (index.ReadBook(book) != 1) continue;
                int last = -1, start = 0;
                for (int p = -1; p <= 51; p += 13) {
                    index.FindPage(p);
                    index.GetPageLabel(label, p, 0);
                    index.FindEntryA(p);
                    index.IsEntryStartB(p);
                    index.LookupKeyA(p);
                    index.EntryAtB(p, last, start);
                }
            }
        }
    }
    unlink(path);
    return 0;
}
