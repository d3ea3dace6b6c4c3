/*
 * Splits the import wizard's handover bytes into the descriptor and the per-book catalogue texts.
 * Reader walks a byte view with one cursor, taking little-endian integers as wide as the target
 * type and texts prefixed by a 32-bit length. ParseWizardDescriptor reads six numbers, thirteen
 * texts, a path count and that many paths, and fails unless every byte is used.
 * ParseWizardBooksTable decodes count fixed-size records from the front, then uses each record's
 * 25 offsets to cut its texts out of the bytes behind the records.
 */
#include "tools/collection_maker/wizard_handover.h"

#include "app/core/books_inf.h"

namespace vlm::maker {

namespace {

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    template <typename T>
    bool Number(T& out) {
        // The cursor never passes the end, so this subtraction cannot wrap; a short read leaves
        // the cursor where it was.
        if (m_bytes.size() - m_at < sizeof(T)) return false;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_at + i])) << (8 * i);
        out = static_cast<T>(v);
        m_at += sizeof(T);
        return true;
    }
    bool Text(std::string& out) {
        std::uint32_t length = 0;
        if (!Number(length) || m_bytes.size() - m_at < length) return false;
        out.assign(m_bytes.substr(m_at, length));
        m_at += length;
        return true;
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

std::optional<WizardDescriptor> ParseWizardDescriptor(std::string_view bytes) {
    Reader r(bytes);
    WizardDescriptor d;
    if (!r.Number(d.dictionaryValueA) || !r.Number(d.dictionaryValueB) || !r.Number(d.wordLength) ||
        !r.Number(d.libraryBookCount) || !r.Number(d.toolsValueA) || !r.Number(d.toolsValueB))
        return std::nullopt;
    for (std::string* text : {&d.userName, &d.organizationName, &d.exeVersion, &d.dataVersion, &d.mergeVersion,
                              &d.codingVersion, &d.inputFolder, &d.attachFolder, &d.dataFolder, &d.codingFolder,
                              &d.tempFolder, &d.tablePath, &d.statusPath})
        if (!r.Text(*text)) return std::nullopt;
    std::uint32_t count = 0;
    // Each path needs at least its 4-byte length, so a larger count cannot fit; checking before
    // resize keeps a damaged count from allocating a huge vector, e.g. 100 bytes allow at most 25
    // paths.
    if (!r.Number(count) || count > bytes.size() / 4) return std::nullopt;
    d.textPaths.resize(count);
    for (std::string& path : d.textPaths)
        if (!r.Text(path)) return std::nullopt;
    // Trailing bytes mean the layout was misread, so the whole descriptor is rejected.
    if (!r.AtEnd()) return std::nullopt;
    return d;
}

std::optional<std::vector<WizardBookTexts>> ParseWizardBooksTable(std::string_view bytes, std::uint32_t count) {
    // The records fill the first count × kBooksInfSize bytes; the 64-bit product cannot overflow.
    if (static_cast<std::uint64_t>(count) * vlm::kBooksInfSize > bytes.size()) return std::nullopt;
    std::vector<_BooksInf> records;
    for (std::uint32_t i = 0; i < count; ++i)
        records.push_back(vlm::parseBooksInf(bytes.substr(static_cast<std::size_t>(i) * vlm::kBooksInfSize, vlm::kBooksInfSize)));
    std::vector<WizardBookTexts> books(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto& offsets = records[i].fieldOffsets;
        for (std::size_t j = 0; j < 25; ++j) {
            const std::uint64_t begin = offsets[j];
            // The last field runs to the next record's first one, or to the end.
            const std::uint64_t end = j + 1 < 25 ? offsets[j + 1]
                                      : i + 1 < count ? records[i + 1].fieldOffsets[0]
                                                      : bytes.size();
            // Fields must start in the text area behind the records; with two 239-byte records
            // that means at offset 478 or later.
            if (begin < static_cast<std::uint64_t>(count) * vlm::kBooksInfSize || end < begin || end > bytes.size())
                return std::nullopt;
            books[i][j].assign(bytes.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
        }
    }
    return books;
}

}  // namespace vlm::maker
