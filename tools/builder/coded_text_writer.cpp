#include "tools/builder/coded_text_writer.h"

#include "app/core/book_offsets.h"

namespace vlm::builder {

CodedTextFiles codedTextFiles(const std::vector<CorpusBook>& books, const CodedCollection& coded) {
    CodedTextFiles out;
    std::vector<_AllBookInf> records;
    std::uint64_t running = 0;
    for (const int part : {kMainText, kFootnotes, kCommentary}) {
        for (std::size_t b = 0; b < books.size(); ++b) {
            const std::string& codes = coded.books[b].codes[static_cast<std::size_t>(part)];
            running += books[b].parts[static_cast<std::size_t>(part)].size();
            records.push_back({out.codedText.size(), running});
            if (codes.empty()) continue;
            std::uint32_t sum = 0;
            for (const char c : codes) sum += static_cast<unsigned char>(c);
            out.codedText += codes;
            for (int shift = 24; shift >= 0; shift -= 8) out.codedText.push_back(static_cast<char>((sum >> shift) & 0xFF));
        }
    }
    out.offsets = vlm::bookOffsetBytes(records);
    return out;
}

}  // namespace vlm::builder
