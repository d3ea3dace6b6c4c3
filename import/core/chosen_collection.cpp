/*
 * Reads and checks a personal collection on disk. ReadCollectionHead derives the book count from
 * the size of add_F1004 and requires add_F1012. It parses add_F1044 both as a dictionary header
 * and as a description, and builds the _DEC from the code limits. ParseKeyFile splits a key file
 * into signature records, and CheckKeyFile folds each listed file in turn through
 * CheckCollectionFile. ReadCollectionGroupNames and MergeGroupNames bring the collection's group
 * names into the wizard's lists, and ShiftedGroupNumber renumbers its books' groups to match.
 */
#include "import/core/chosen_collection.h"

#include "platform/le_bytes.h"
#include "app/core/word_dictionary.h"
#include "app/core/group_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace vlm::import {

namespace {

// Caps how much of add_F1044 is read into memory, at 1 MiB.
constexpr std::uint64_t kMaxHeaderBytes = 1u << 20;
constexpr std::uint16_t kMaxWordLength = 255;

// The whole file when it is at most limit bytes long.
std::optional<std::string> ReadSmallFile(const std::string& path, std::uint64_t limit) {
    std::error_code ec;
    // A missing file sets ec, and a file over the limit is refused before any buffer is allocated.
    const std::uint64_t size = fs::file_size(path, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A short read gives nothing rather than a text padded with zeros.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<CollectionDescription> ParseCollectionDescription(std::string_view bytes) {
    // The description starts after the 152-byte fixed part. Two counted arrays follow (files × 8
    // bytes, kinds × 2 bytes) and are only skipped. ok() is checked once at the end, so a read
    // past the bytes at any step voids the whole result.
    LeReader r(bytes, 152);
    const std::uint16_t files = r.u16();
    r.skip(8u * files);
    const std::uint16_t kinds = r.u16();
    r.skip(2u * kinds);
    CollectionDescription d;
    for (std::string& text : d.texts) {
        const std::uint16_t length = r.u16();
        text = std::string(r.bytes(length));
    }
    r.skip(8);
    d.dataStamp = std::string(r.bytes(8));
    r.skip(8);
    d.codingStamp = std::string(r.bytes(8));
    if (!r.ok()) return std::nullopt;
    return d;
}

// Example: stamp bytes "AB" followed by six 0 bytes give "AB"; a stamp with no 0 keeps all its
// bytes.
std::string StampText(std::string_view stamp) { return std::string(stamp.substr(0, stamp.find('\0'))); }

// Only the text's first 8 characters count, matching the 8-byte stored stamp; a shorter text is
// taken whole.
std::string StampOf(std::string_view text) { return StampText(text.substr(0, 8)); }

_DEC MakeDec(const DictionaryHeader& header) {
    _DEC d;
    d.limits = header.codeLimits;
    const auto& l = header.codeLimits;
    // Computed in 64 bits, then narrowed. Example: L1=100, L2=10, L3=300, L4=250 give 100+300-10+2
    // = 392 words in memory, a two-byte base of 100-10+1 = 91 and a three-byte base of
    // 300+91-250+1 = 142.
    d.wordsInMemory = static_cast<std::int32_t>(static_cast<std::int64_t>(l[1]) + l[3] - l[2] + 2);
    d.twoByteBase = static_cast<std::int32_t>(static_cast<std::int64_t>(l[1]) - l[2] + 1);
    d.threeByteBase = static_cast<std::int32_t>(static_cast<std::int64_t>(l[3]) + d.twoByteBase - l[4] + 1);
    d.wordLength = header.wordLength;
    return d;
}

std::string CollectionFile(const std::string& folder, unsigned n) { return folder + "add_F" + std::to_string(n); }

std::optional<ChosenCollection> ReadCollectionHead(const std::string& keyFile, const std::string* codingVersion,
                                                   CollectionRefusal& refusal) {
    const auto refuse = [&](int message, const std::string& path, const std::string& reason) {
        refusal = {message, path, reason};
        return std::nullopt;
    };
    ChosenCollection c;
    c.keyFile = keyFile;
    // The trailing '/' lets CollectionFile append "add_F" and the number directly.
    c.folder = fs::path(keyFile).parent_path().string() + "/";

    std::error_code ec;
    const std::string offsets = CollectionFile(c.folder, 1004);
    const std::uint64_t offsetsSize = fs::file_size(offsets, ec);
    if (ec) return refuse(89, offsets, "the book offsets cannot be read");
    // Each book takes three 16-byte records, so the size must be a multiple of 48; e.g. 4,800
    // bytes give 100 books. The count is also capped at 0x7FFFFFF.
    if (offsetsSize % (3 * kAllBookInfSize) != 0 || offsetsSize / (3 * kAllBookInfSize) > 0x7FFFFFF)
        return refuse(87, offsets, "the book offsets are not whole records");
    c.books = static_cast<std::uint32_t>(offsetsSize / (3 * kAllBookInfSize));
    if (!fs::is_regular_file(CollectionFile(c.folder, 1012), ec))
        return refuse(89, CollectionFile(c.folder, 1012), "the books table is missing");

    const std::string headerPath = CollectionFile(c.folder, 1044);
    const auto bytes = ReadSmallFile(headerPath, kMaxHeaderBytes);
    if (!bytes) return refuse(89, headerPath, "the dictionary header cannot be read");
    const auto header = parseDictionaryHeader(*bytes);
    // Both parsers read the same bytes. The description is required only when a coding version is
    // given, which is the case for a chosen collection but not for the installed one.
    const auto description = ParseCollectionDescription(*bytes);
    if (!header || (codingVersion && !description))
        return refuse(87, headerPath, "the dictionary header does not fit its file");
    CodeRanges ranges;
    // A word length of 0 or over 255, or limits that CodeRanges rejects, are refused before
    // MakeDec uses them.
    if (header->wordLength == 0 || header->wordLength > kMaxWordLength ||
        !CodeRanges::FromLimits(header->codeLimits, ranges))
        return refuse(87, headerPath, "the dictionary's word length or code limits are impossible");
    if (codingVersion && StampText(description->codingStamp) != StampOf(*codingVersion))
        return refuse(123, headerPath, "made for another coding version");
    c.header = *header;
    // Without a coding version the description may be absent, and c.description then stays empty.
    if (description) c.description = *description;
    c.size = header->signatureByteTotal;
    c.dec = MakeDec(*header);
    return c;
}

std::vector<Add_CRCStruct> ParseKeyFile(const std::string& bytes) {
    // Integer division drops a trailing partial record. Each record is the signature followed by a
    // little-endian u16 file number.
    std::vector<Add_CRCStruct> records(bytes.size() / signature::kPersonalRecordSize);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t at = i * signature::kPersonalRecordSize;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), signature::kSize,
                    records[i].signature.begin());
        records[i].fileNumber = LeReader(bytes, at + signature::kSize).u16();
    }
    return records;
}

bool CheckCollectionFile(const std::string& folder, const Add_CRCStruct& record) {
    const std::string path = CollectionFile(folder, record.fileNumber);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    signature::FoldSource source;
    source.size = static_cast<std::uint64_t>(in.tellg());
    // The key file's first record signs the records after it.
    source.from = record.fileNumber == 1000 ? signature::kPersonalRecordSize : 0;
    bool failed = false;
    // Each read first clears the error state, which an earlier short read leaves set and which
    // would block later seeks. An empty chunk marks the file as unreadable.
    source.read = [&](std::uint64_t pos, std::uint32_t n) {
        std::string chunk(n, '\0');
        in.clear();
        in.seekg(static_cast<std::streamoff>(pos));
        in.read(chunk.data(), n);
        chunk.resize(static_cast<std::size_t>(in.gcount()));
        if (chunk.empty()) failed = true;
        return chunk;
    };
    // A key file shorter than one record has nothing to fold and fails.
    if (source.from > source.size) return false;
    const signature::Signature folded = signature::fold(source, signature::personalQuick());
    // A read failure fails the check even when the folded signature matches.
    return !failed && folded == record.signature;
}

std::optional<std::string> CheckKeyFile(const std::string& folder, const std::vector<Add_CRCStruct>& records,
                                        const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
    // Progress counts in key-file bytes, one record per step; with 3 records it reports a third,
    // two thirds, then the whole.
    const std::uint64_t total = records.size() * signature::kPersonalRecordSize;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!CheckCollectionFile(folder, records[i])) return CollectionFile(folder, records[i].fileNumber);
        if (progress) progress((i + 1) * signature::kPersonalRecordSize, total);
    }
    return std::nullopt;
}

std::array<std::vector<std::string>, 3> ReadCollectionGroupNames(const std::string& folder) {
    std::array<std::vector<std::string>, 3> names;
    // Arabic, Farsi, English.
    static constexpr unsigned kFiles[3] = {1024, 1026, 1025};
    // The Arabic file sets the count. The Farsi and English lists are cut, or padded with empty
    // names, to that count, and an empty Arabic list stops the reading of the others.
    std::size_t count = 0;
    for (std::size_t lang = 0; lang < 3; ++lang) {
        const auto bytes = ReadSmallFile(CollectionFile(folder, kFiles[lang]), vlm::kMaxGroupFileBytes);
        std::vector<std::string> read;
        if (bytes) vlm::ReadGroupFile(*bytes, read, CollectionFile(folder, kFiles[lang]));
        if (lang == 0) count = read.size();
        read.resize(count);
        names[lang] = std::move(read);
        if (count == 0) break;
    }
    // After the early break, the unread languages get the same length too.
    for (auto& list : names) list.resize(count);
    return names;
}

void MergeGroupNames(std::array<std::vector<std::string>, 3>& lists, const std::array<std::vector<std::string>, 3>& names,
                     std::size_t firstPersonal) {
    for (std::size_t lang = 0; lang < 3; ++lang) {
        std::vector<std::string>& list = lists[lang];
        // Only names from firstPersonal on are checked, so a personal name may repeat a library
        // group's name. Names appended earlier in this loop are checked as well.
        const std::size_t from = std::min(firstPersonal, list.size());
        const auto taken = [&](const std::string& name) {
            return std::find(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(), name) != list.end();
        };
        for (const std::string& name : names[lang]) {
            std::string free = name;
            // Example: with "Notes" and "Notes_1" both taken, the name becomes "Notes_2".
            for (int c = 1; taken(free); ++c) free = name + "_" + std::to_string(c);
            list.push_back(free);
        }
    }
}

// Example: with 40 library groups and 55 groups listed before, collection group 42 becomes 42 + 15
// = 57, while group 12 stays 12.
int ShiftedGroupNumber(int groupNo, int libraryGroups, int groupsBefore) {
    if (groupNo <= libraryGroups) return groupNo;
    return groupNo + (groupsBefore - libraryGroups);
}

}  // namespace vlm::import
