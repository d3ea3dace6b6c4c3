/*
 * Matches the books of an installed collection with those of a newly made one to find which
 * installed books are kept unchanged. A row can record in two string slots the installed book it
 * came from and the path it was made from. The made collection's origins file stores, for each
 * made row, an installed book index or -1. KeptBookPlaces trusts those origins when their counts
 * fit both collections, then pairs the remaining books by title and text file name.
 * BookPlacesWithTheirTexts reads both collections and cancels any pairing whose three coded texts
 * differ or cannot be read.
 */
#include "import/core/kept_books.h"

#include "app/core/books_inf.h"
#include "import/core/collection_rebuild.h"
#include "platform/bounded_read.h"
#include "platform/le_bytes.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

namespace fs = std::filesystem;

namespace vlm::import {

namespace {

// The catalogue fields a book is known by: the title and the text file name.
constexpr std::size_t kTitleField = 1, kTextFileField = 14;

// The "@ " title mark is ignored, just as CheckRow strips it.
std::string_view WithoutMark(std::string_view title) {
    return title.rfind("@ ", 0) == 0 ? title.substr(2) : title;
}

// Only ASCII a–z are folded; every other byte must match exactly.
bool SameTextFile(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// The head (restored books, rows) and an i32 per row.
constexpr std::size_t kOriginsHead = 8, kOriginSize = 4;

}  // namespace

void SetRowOrigin(BookTableKarbar& row, int installedBook) { row[kRowOriginString] = std::to_string(installedBook); }

void ClearRowOrigin(BookTableKarbar& row) { row[kRowOriginString].clear(); }

void SetRowMadeFrom(BookTableKarbar& row, const std::string& path) { row[kRowMadeFromString] = path; }

void ClearRowMadeFrom(BookTableKarbar& row) { row[kRowMadeFromString].clear(); }

const std::string& RowMadeFrom(const BookTableKarbar& row) { return row[kRowMadeFromString]; }

// The old text path is saved as the made-from path before NameFile is overwritten. The text and
// archive paths then point into the restore folder under their disk names. MasirFileMolhaq changes
// only when there is an archive name.
void PointRowAtRestoredCopy(BookTableKarbar& row, const std::string& restoreFolder, const FileNameCode& names,
                            const std::optional<std::string>& archive) {
    SetRowMadeFrom(row, row[NameFile]);
    row[NameFile] = restoreFolder + names.OnDisk(row[Molaf]);
    if (archive) row[FileMolhaq] = *archive;
    if (!row[FileMolhaq].empty()) row[MasirFileMolhaq] = restoreFolder + names.OnDisk(row[FileMolhaq]);
}

std::optional<int> RowOrigin(const BookTableKarbar& row) {
    const std::string& text = row[kRowOriginString];
    // At most 9 digits, so stoi cannot overflow. "12" gives 12, while "" or "-1" give nothing.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

// Layout: u32 restored book count, u32 row count, then one u32 per row, with -1 stored as
// 0xFFFFFFFF.
std::string BookOriginsBytes(const BookOrigins& origins) {
    std::string bytes;
    appendU32(bytes, origins.restoredBooks);
    appendU32(bytes, static_cast<std::uint32_t>(origins.rows.size()));
    for (const int origin : origins.rows) appendU32(bytes, static_cast<std::uint32_t>(origin));
    return bytes;
}

std::optional<BookOrigins> ParseBookOrigins(std::string_view bytes) {
    if (bytes.size() < kOriginsHead) return std::nullopt;
    LeReader head(bytes);
    BookOrigins origins;
    origins.restoredBooks = head.u32();
    const std::uint32_t rows = head.u32();
    // The size must match exactly: 3 rows need 8 + 12 = 20 bytes.
    if ((bytes.size() - kOriginsHead) / kOriginSize != rows || (bytes.size() - kOriginsHead) % kOriginSize != 0)
        return std::nullopt;
    std::set<std::int32_t> named;
    for (std::uint32_t r = 0; r < rows; ++r) {
        const auto origin = static_cast<std::int32_t>(head.u32());
        // A non-negative origin must name an installed book below restoredBooks and appear only
        // once; -1 is the only negative allowed. These checks keep the indexing in KeptBookPlaces
        // in range.
        if (origin >= 0) {
            if (static_cast<std::uint32_t>(origin) >= origins.restoredBooks || !named.insert(origin).second)
                return std::nullopt;
        } else if (origin != -1) {
            return std::nullopt;
        }
        origins.rows.push_back(origin);
    }
    return origins;
}

std::optional<BookOrigins> ReadBookOrigins(const std::string& dataFolder) {
    // The head and one i32 for each book a collection can hold.
    const std::uint64_t most = kOriginsHead + kOriginSize * static_cast<std::uint64_t>(UINT32_MAX);
    const auto bytes = readWholeFile(dataFolder + kBookOriginsFile, most);
    if (!bytes) return std::nullopt;
    return ParseBookOrigins(*bytes);
}

std::vector<int> KeptBookPlaces(const std::vector<BookName>& installed, const std::vector<BookName>& made,
                                const std::optional<BookOrigins>& origins) {
    // Indexed by installed book, with the matching made row as the value or -1 for none.
    std::vector<int> places(installed.size(), -1);
    std::vector<bool> taken(made.size(), false);
    // Origins are used only when both of their counts match the two collections; otherwise
    // matching relies on names alone.
    if (origins && origins->restoredBooks == installed.size() && origins->rows.size() == made.size()) {
        for (std::size_t t = 0; t < made.size(); ++t) {
            if (origins->rows[t] < 0) continue;
            places[static_cast<std::size_t>(origins->rows[t])] = static_cast<int>(t);
            taken[t] = true;
        }
    }
    for (std::size_t b = 0; b < installed.size(); ++b) {
        if (places[b] >= 0) continue;
        // The first unused made book with the same title and text file wins, and each made book is
        // used only once.
        for (std::size_t t = 0; t < made.size(); ++t) {
            if (taken[t] || WithoutMark(installed[b].title) != WithoutMark(made[t].title) ||
                !SameTextFile(installed[b].textFile, made[t].textFile))
                continue;
            taken[t] = true;
            places[b] = static_cast<int>(t);
            break;
        }
    }
    return places;
}

std::optional<std::vector<BookName>> ReadBookNames(const std::string& folder, std::uint32_t count) {
    const auto bytes = readWholeFile(CollectionFile(folder, 1012));
    const std::uint64_t records = static_cast<std::uint64_t>(count) * kBooksInfSize;
    if (!bytes || records > bytes->size()) return std::nullopt;
    const std::string_view all(*bytes);
    const auto field = [&](const _BooksInf& record, std::size_t f) -> std::optional<std::string> {
        const std::uint64_t begin = record.fieldOffsets[f], end = record.fieldOffsets[f + 1];
        // A field must lie after the records and inside the file, with an end not before its
        // start.
        if (begin < records || end < begin || end > all.size()) return std::nullopt;
        return std::string(all.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
    };
    std::vector<BookName> names;
    names.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const _BooksInf record = parseBooksInf(all.substr(static_cast<std::size_t>(i) * kBooksInfSize, kBooksInfSize));
        auto title = field(record, kTitleField);
        auto textFile = field(record, kTextFileField);
        if (!title || !textFile) return std::nullopt;
        names.push_back({std::move(*title), std::move(*textFile)});
    }
    return names;
}

std::optional<std::vector<int>> BookPlacesWithTheirTexts(const std::string& installedFolder,
                                                         const std::string& madeFolder, CollectionRefusal& refusal) {
    std::error_code ec;
    // When neither of the installed collection's files exists, there is nothing to keep: the
    // result is an empty list, not a refusal.
    if (!fs::exists(CollectionFile(installedFolder, 1004), ec) && !fs::exists(CollectionFile(installedFolder, 1012), ec))
        return std::vector<int>{};
    const auto installed = ReadCollectionHead(CollectionFile(installedFolder, 1012), nullptr, refusal);
    if (!installed) return std::nullopt;
    const auto made = ReadCollectionHead(CollectionFile(madeFolder, 1012), nullptr, refusal);
    if (!made) return std::nullopt;
    const auto installedNames = ReadBookNames(installed->folder, installed->books);
    const auto madeNames = ReadBookNames(made->folder, made->books);
    if (!installedNames || !madeNames) {
        // The refusal names the collection whose names failed, checking the installed one first.
        refusal = {87, CollectionFile(installedNames ? made->folder : installed->folder, 1012),
                   "a book's title or text file name lies outside the books table"};
        return std::nullopt;
    }
    std::vector<int> places = KeptBookPlaces(*installedNames, *madeNames, ReadBookOrigins(madeFolder));
    // When no book was matched, the texts are not opened at all.
    if (std::all_of(places.begin(), places.end(), [](int p) { return p < 0; })) return places;

    CollectionRebuild installedTexts, madeTexts;
    if (!installedTexts.Open(*installed, refusal) || !madeTexts.Open(*made, refusal)) return std::nullopt;
    for (std::size_t b = 0; b < places.size(); ++b) {
        if (places[b] < 0) continue;
        const auto t = static_cast<std::uint32_t>(places[b]);
        // The three coded blocks of a collection: main texts, then the other two parts, book by book.
        for (std::uint32_t block = 0; block < 3 && places[b] >= 0; ++block) {
            CollectionRefusal unread;
            // Block k of book b sits at index k × books + b. For example, with 10 books, block 2
            // of book 3 is text 23.
            const auto before = installedTexts.ExpandCollectionText(block * installed->books + static_cast<std::uint32_t>(b), unread);
            const auto after = madeTexts.ExpandCollectionText(block * made->books + t, unread);
            // A text that cannot be read cannot be shown to be the same.
            if (!before || !after || *before != *after) places[b] = -1;
        }
    }
    return places;
}

}  // namespace vlm::import
