#include "tools/builder/signature_writer.h"

#include "app/core/ccrc.h"
#include "app/core/dictionary_header.h"
#include "app/core/signature.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/library_layout.h"
#include "tools/builder/personal_collection_writer.h"

#include "platform/bounded_read.h"
#include "platform/le_bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vlm::builder {
namespace {

namespace sig = vlm::signature;

std::string bytesOf(const sig::Signature& s) { return std::string(s.begin(), s.end()); }

std::string personalRecord(const sig::Signature& s, std::uint16_t fileNumber) {
    std::string record = bytesOf(s);
    vlm::appendU16(record, fileNumber);
    return record;
}

// The numbers n of the collection's files "add_F<n>" in folder, ascending.
std::vector<std::uint16_t> personalFileNumbers(const std::string& folder) {
    std::vector<std::uint16_t> numbers;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || name.size() <= 5 || name.compare(0, 5, "add_F") != 0) continue;
        const std::string digits = name.substr(5);
        if (digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const unsigned long n = std::stoul(digits);
        if (n <= 0xFFFF && "add_F" + std::to_string(n) == name) numbers.push_back(static_cast<std::uint16_t>(n));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Folds a file read chunk by chunk, so the largest file need not fit in memory.
sig::Signature foldFile(const std::string& path, const sig::FoldPlan& plan) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot read " + path);
    sig::FoldSource source;
    source.size = static_cast<std::uint64_t>(in.tellg());
    source.read = [&](std::uint64_t pos, std::uint32_t n) {
        std::string chunk(n, '\0');
        in.seekg(static_cast<std::streamoff>(pos));
        in.read(chunk.data(), n);
        chunk.resize(static_cast<std::size_t>(in.gcount()));
        return chunk;
    };
    return sig::fold(source, plan);
}


// The dictionary header's byte total: the size of every file the signature
// table lists (all but the table itself, the full-check table included, whose
// size its record count gives). The collection page shows it as the
// collection's size and a replacing install checks the free space against it.
// The header's tail (description and stamps) stays as it is.
void writePersonalByteTotal(const std::string& attachFolder, const std::vector<std::uint16_t>& files) {
    const std::string headerPath = personalFileIn(attachFolder, 44);
    std::string bytes = readWholeFile(headerPath).value_or(std::string());
    const auto header = parseDictionaryHeader(bytes);
    if (!header) return;
    std::uint64_t total = (files.size() + 1) * sig::kPersonalRecordSize;
    for (const std::uint16_t n : files)
        total += std::filesystem::file_size(attachFolder + "add_F" + std::to_string(n));
    const std::size_t at = kDictionaryHeaderFixedSize + 8 * (header->occurrenceFileStarts.size() - 1);
    for (int i = 0; i < 8; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(total >> (8 * i));
    writeFile(headerPath, bytes);
}
}  // namespace

void writeSignatureTables(const std::string& folder) {
    constexpr int count = Ccrc::kLibraryFileCount;
    const auto path = [&](int entry) { return folder + "/" + entryPath(entry); };

    std::string full;
    for (int entry = 1; entry < count; ++entry)
        if (entry != 60) full += bytesOf(foldFile(path(entry), sig::libraryFull()));
    writeFile(path(60), full);

    std::string table(sig::kSize, '\0');
    for (int entry = 1; entry < count; ++entry) {
        std::string record = bytesOf(foldFile(path(entry), sig::libraryQuick()));
        sig::unscramble(record, static_cast<std::uint64_t>(entry) * sig::kSize);
        table += record;
    }
    // The table vouches for itself: its own record covers the records after it, unscrambled.
    std::string own = bytesOf(sig::foldBytes(table, sig::libraryQuick(), sig::kSize, true));
    sig::unscramble(own, 0);
    table.replace(0, sig::kSize, own);
    writeFile(path(0), table);
}

void writePersonalSignatureTables(const std::string& attachFolder) {
    constexpr std::uint16_t kTable = 1000, kFullTable = 1060;
    const auto path = [&](std::uint16_t n) { return attachFolder + "add_F" + std::to_string(n); };
    std::vector<std::uint16_t> files = personalFileNumbers(attachFolder);
    std::erase_if(files, [](std::uint16_t n) { return n == kTable || n == kFullTable; });
    writePersonalByteTotal(attachFolder, files);

    // The full-check table: every file but the two tables, then its own record,
    // which the check leaves untested.
    std::string full;
    for (const std::uint16_t n : files) full += personalRecord(foldFile(path(n), sig::personalFull()), n);
    full += personalRecord(sig::Signature{}, kFullTable);
    writeFile(path(kFullTable), full);

    // The signature table: its own record first, covering the records after it.
    files.push_back(kFullTable);
    std::sort(files.begin(), files.end());
    std::string rest;
    for (const std::uint16_t n : files) rest += personalRecord(foldFile(path(n), sig::personalQuick()), n);
    const std::string own = personalRecord(sig::foldBytes(std::string(sig::kPersonalRecordSize, '\0') + rest,
                                                          sig::personalQuick(), sig::kPersonalRecordSize),
                                           kTable);
    writeFile(path(kTable), own + rest);
}

}  // namespace vlm::builder
