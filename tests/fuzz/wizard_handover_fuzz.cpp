// The collection maker's readers over arbitrary bytes: the first byte picks
// the descriptor, the books table (its count in the second byte) or a
// converted text, and every place the book reader gives must lie in its part
// and the text the book keeps must lay out to the text it was read from.
#include "app/core/appendix_index.h"
#include "app/core/personal_book_pieces.h"
#include "navigation/core/personal_book_export.h"
#include "tools/collection_maker/tagged_book_reader.h"
#include "tools/collection_maker/wizard_handover.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The text with every line end (CR LF, CR or LF) as CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
            continue;
        }
        out += "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

void checkKeptText(const vlm::builder::CorpusBook& book, std::string_view text) {
    if (!book.taggedText) std::abort();
    const auto [index, raw] = vlm::personalBookFiles({*book.taggedText});
    vlm::StringByteSource indexSource(index), rawSource(raw);
    const auto laidOut = vlm::nav::RebuildPersonalBookText(indexSource, rawSource, 1, 0, book.parts, nullptr);
    if (!laidOut || *laidOut != withCrLf(text)) std::abort();
}

void checkBook(const vlm::builder::CorpusBook& book) {
    if (book.pages.empty()) std::abort();
    const auto partSize = [&](int part) { return book.parts[static_cast<std::size_t>(part)].size(); };
    std::uint32_t previous = 0;
    for (const auto& page : book.pages) {
        if (page.firstChar < previous || page.firstChar > partSize(vlm::builder::kMainText)) std::abort();
        previous = page.firstChar;
    }
    for (int part : {vlm::builder::kFootnotes, vlm::builder::kCommentary})
        for (const auto& entry : part == vlm::builder::kFootnotes ? book.footnotes : book.commentaries)
            if (entry.page >= book.pages.size() || entry.firstChar > partSize(part)) std::abort();
    for (const auto& c : book.contents) {
        const int part = c.page >= 0xC000 ? vlm::builder::kFootnotes : c.page >= 0x8000 ? vlm::builder::kCommentary
                                                                                       : vlm::builder::kMainText;
        if ((c.page & 0x3FFF) >= book.pages.size() || c.position > partSize(part) || c.title.empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    switch (data[0] % 3) {
    case 0:
        if (const auto d = vlm::maker::ParseWizardDescriptor(bytes))
            for (const std::string& path : d->textPaths)
                if (path.size() > bytes.size()) std::abort();
        break;
    case 1:
        if (const auto books = vlm::maker::ParseWizardBooksTable(bytes, data[1] % 8)) {
            if (books->size() != data[1] % 8u) std::abort();
            for (const auto& fields : *books)
                for (const std::string& field : fields)
                    if (field.size() > bytes.size()) std::abort();
        }
        break;
    default:
    {
        const vlm::builder::CorpusBook book = vlm::maker::ReadTaggedBook(std::string(bytes));
        checkBook(book);
        checkKeptText(book, bytes);
        break;
    }
    }
    return 0;
}
