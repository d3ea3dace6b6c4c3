/*
 * Carries an installed collection's tools and answers files over into a made collection, with
 * their book references renumbered to the new book order, and removes input the making used.
 * InstalledBookPlaces reads the installed book table and passes each book's title and text-file
 * name, old and new, to KeptBookPlaces. The result gives each installed book a new index, or a
 * negative value for a book that is not kept. RenumberAnswers and RenumberTools rewrite each
 * record's book through PlaceOf and drop the records of books that went. WriteCollectionExtras
 * ties these steps together.
 */
#include "tools/collection_maker/collection_extras.h"

#include "platform/le_bytes.h"
#include "import/core/book_row.h"
#include "import/core/kept_books.h"
#include "import/core/text_converter.h"
#include "platform/bounded_read.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/personal_collection_writer.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vlm::maker {

namespace {

constexpr std::size_t kTitle = 1, kTextFileName = 14;

std::optional<std::string> ReadIfThere(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    return readWholeFile(path);
}

std::size_t PositionOf(int column) {
    const auto at = std::find(vlm::import::kPositionColumn.begin(), vlm::import::kPositionColumn.end(), column);
    return static_cast<std::size_t>(at - vlm::import::kPositionColumn.begin());
}

}  // namespace

std::vector<int> InstalledBookPlaces(const std::string& installedFolder, const std::vector<WizardBookTexts>& table,
                                     const std::optional<vlm::import::BookOrigins>& origins) {
    if (installedFolder.empty()) return {};
    const auto bytes = ReadIfThere(installedFolder + "add_F1012");
    if (!bytes || bytes->size() < 4) return {};
    // The first text follows the records: its offset counts them.
    const std::uint32_t first = LeReader(*bytes).u32();
    // The records are 239 bytes each and the first text's offset follows them, so the offset must
    // be a non-zero multiple of 239; 478, for example, means two records. Any other value gives no
    // places.
    if (first == 0 || first % 239 != 0) return {};
    const auto installed = ParseWizardBooksTable(*bytes, first / 239);
    if (!installed) return {};
    const auto names = [](const std::vector<WizardBookTexts>& books) {
        std::vector<vlm::import::BookName> out;
        for (const WizardBookTexts& book : books) out.push_back({book[kTitle], book[kTextFileName]});
        return out;
    };
    return vlm::import::KeptBookPlaces(names(*installed), names(table), origins);
}

namespace {

constexpr std::size_t kAnswerSize = 15, kAnswerBook = 2, kReferenceSize = 17, kReferenceBook = 4, kReferenceKey = 0;
constexpr int kToolKinds = 8;

std::uint32_t U32At(std::string_view bytes, std::size_t at) { return LeReader(bytes, at).u32(); }

void PutU32At(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::string v;
    appendU32(v, value);
    bytes.replace(at, 4, v);
}

// The new number of a book counted from first (0 for the collection's own
// count, the library's book count in the tools files); nothing when it went.
std::optional<std::uint32_t> PlaceOf(std::uint32_t book, std::uint32_t first, const std::vector<int>& places) {
    // Example with first = 10 and places = {2, -1, 0}: book 5 stays 5; book 11 has own = 1, which
    // is negative, so nothing; book 12 has own = 2, giving 10 + 0 = 10.
    if (book < first) return book;
    const std::uint64_t own = book - first;
    if (own >= places.size() || places[own] < 0) return std::nullopt;
    return first + static_cast<std::uint32_t>(places[own]);
}

}  // namespace

std::optional<std::string> RenumberAnswers(std::string_view answers, const std::vector<int>& places) {
    // A size that is not a whole number of 15-byte records gives nothing, and the caller then
    // writes an empty answers file.
    if (answers.size() % kAnswerSize != 0) return std::nullopt;
    std::string out;
    for (std::size_t at = 0; at < answers.size(); at += kAnswerSize) {
        std::string record(answers.substr(at, kAnswerSize));
        const auto place = PlaceOf(U32At(record, kAnswerBook), 0, places);
        if (!place) continue;
        PutU32At(record, kAnswerBook, *place);
        out += record;
    }
    return out;
}

std::optional<ToolsFilesBytes> RenumberTools(const ToolsFilesBytes& installed, std::uint32_t libraryBooks,
                                             const std::vector<int>& places) {
    std::string tools = installed.tools;
    if (tools.size() < 4) return std::nullopt;
    const std::uint64_t nameLength = LeReader(tools, 2).u16();
    const std::uint64_t headerSize = nameLength + 12;
    if (4 + kToolKinds * headerSize > tools.size()) return std::nullopt;
    std::string toolBooks;
    std::uint64_t bookRecords = 0;
    for (int k = 0; k < kToolKinds; ++k) {
        const std::size_t header = static_cast<std::size_t>(4 + static_cast<std::uint64_t>(k) * headerSize + nameLength);
        const std::uint32_t count = U32At(tools, header);
        const std::uint32_t records = U32At(tools, header + 8);
        const std::uint64_t bytes = kReferenceSize * static_cast<std::uint64_t>(count);
        // Each kind's records must lie inside the tools file, and the book file must hold at least
        // the records counted so far; otherwise both files are rejected whole.
        if (records + bytes > tools.size() || bookRecords + bytes > installed.toolBooks.size()) return std::nullopt;
        bookRecords += bytes;
        // The kind's references in key order, each book at its place.
        std::vector<std::string> kept;
        for (std::uint32_t r = 0; r < count; ++r) {
            std::string record = tools.substr(records + static_cast<std::size_t>(r) * kReferenceSize, kReferenceSize);
            const auto place = PlaceOf(U32At(record, kReferenceBook), libraryBooks, places);
            if (!place) continue;
            PutU32At(record, kReferenceBook, *place);
            kept.push_back(std::move(record));
        }
        std::string block;
        for (const std::string& record : kept) block += record;
        // The block keeps its length: the kept records overwrite its start, and the kind's count
        // is lowered to their number, so the bytes after them are no longer counted.
        tools.replace(records, block.size(), block);
        PutU32At(tools, header, static_cast<std::uint32_t>(kept.size()));
        // By book, and by key within a book (the key order they came in).
        std::stable_sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
            // Books compare as signed numbers, and the stable sort keeps key order within one
            // book.
            return static_cast<std::int32_t>(U32At(a, kReferenceBook)) < static_cast<std::int32_t>(U32At(b, kReferenceBook));
        });
        for (const std::string& record : kept) toolBooks += record;
    }
    return ToolsFilesBytes{std::move(tools), std::move(toolBooks)};
}

void WriteCollectionExtras(const std::string& folder, const ExtrasSources& sources,
                           const std::vector<WizardBookTexts>& table) {
    const std::vector<int> places = InstalledBookPlaces(sources.installedFolder, table, sources.origins);
    const auto installed = [&](int n) -> std::optional<std::string> {
        if (sources.installedFolder.empty()) return std::nullopt;
        return ReadIfThere(vlm::builder::personalFileIn(sources.installedFolder, n));
    };
    const auto tools = installed(18), toolBooks = installed(17);
    // The two tools files go together: one of each source would not fit.
    std::optional<ToolsFilesBytes> kept;
    // The installed files are renumbered only when both are present and non-empty. If either is
    // missing, or RenumberTools rejects them, both come from the library's files, which may be
    // absent and then are written empty.
    if (tools && toolBooks && !tools->empty() && !toolBooks->empty())
        kept = RenumberTools({*tools, *toolBooks}, sources.libraryBooks, places);
    if (!kept) {
        kept = ToolsFilesBytes{ReadIfThere(sources.libraryTools).value_or(std::string()),
                               ReadIfThere(sources.libraryToolBooks).value_or(std::string())};
    }
    vlm::builder::writeFile(vlm::builder::personalFileIn(folder, 18), kept->tools);
    vlm::builder::writeFile(vlm::builder::personalFileIn(folder, 17), kept->toolBooks);
    const auto answers = installed(5);
    // Entry 5 is always written; it is empty when there is no installed answers file or when that
    // file is malformed.
    vlm::builder::writeFile(vlm::builder::personalFileIn(folder, 5),
                            answers ? RenumberAnswers(*answers, places).value_or(std::string()) : std::string());
}

void RemoveConsumedInput(const std::string& codingFolder, const WizardDescriptor& descriptor,
                         const std::vector<WizardBookTexts>& table) {
    const std::string input = codingFolder + "input/";
    std::vector<std::string> consumed = descriptor.textPaths;
    // std::find gives the column array's length when the column is absent.
    const std::size_t archive = PositionOf(vlm::import::MasirFileMolhaq);
    for (const WizardBookTexts& book : table)
        if (archive < book.size() && !book[archive].empty()) consumed.push_back(book[archive]);
    for (const std::string& path : consumed) {
        // Only files inside the coding folder's input folder are removed. Removal errors are
        // ignored, so a file that is already gone raises no error.
        if (!vlm::import::LiesInside(path, input)) continue;
        std::error_code ec;
        fs::remove(path, ec);
    }
    std::error_code ec;
    fs::remove(codingFolder + "shvnintr.fce", ec);
}

}  // namespace vlm::maker
