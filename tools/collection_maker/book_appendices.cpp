/*
 * Turns the files in one book's zip archive into appendix records of that book, and writes a
 * collection's appendix index, data files and header table. ArchiveAppendices drops folders,
 * repeated names and empty files. It puts each file in the pictures or documents section and
 * places it by its matching tag, or else by a main-text page. WriteCollectionAppendices needs the
 * collection's dictionary header already in the folder, since it rewrites that header.
 */
#include "tools/collection_maker/book_appendices.h"

#include "app/core/dictionary_header.h"
#include "platform/bounded_read.h"
#include "platform/zip/zip_reader.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/personal_collection_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace fs = std::filesystem;
using vlm::builder::AppendixSource;
using vlm::builder::CorpusBook;

namespace vlm::maker {

namespace {

// Only A to Z are changed, so names that differ only in the case of other letters still compare as
// different below.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool IsPictureName(const std::string& name) {
    const std::string ext = LowerAscii(fs::path(name).extension().string());
    for (const char* picture : {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".tif", ".tiff", ".jp2", ".wmf", ".emf"})
        if (ext == picture) return true;
    return false;
}

// The whole page holding position of the main text (a picture follows its page).
std::pair<std::int32_t, std::int32_t> PageAround(const CorpusBook& book, std::uint32_t position) {
    const auto length = static_cast<std::int32_t>(book.parts[vlm::builder::kMainText].size());
    if (book.pages.empty()) return {0, std::max(length, 1)};
    std::size_t k = 0;
    while (k + 1 < book.pages.size() && book.pages[k + 1].firstChar <= position) ++k;
    // Example: pages starting at {0, 100, 250} in a 400-byte text. Position 120 gives k = 1 and
    // [100, 250); position 300 gives [250, 400). The max keeps every range at least one character
    // wide.
    const auto start = static_cast<std::int32_t>(book.pages[k].firstChar);
    const auto next = k + 1 < book.pages.size() ? static_cast<std::int32_t>(book.pages[k + 1].firstChar) : length;
    return {start, std::max(start + 1, next)};
}

std::string ReadWhole(const std::string& path) {
    auto bytes = readWholeFile(path);
    if (!bytes) throw std::runtime_error(path + ": cannot be read");
    return std::move(*bytes);
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

std::vector<AppendixSource> ArchiveAppendices(const std::string& archivePath, std::int32_t book,
                                              const CorpusBook& shaped, const std::vector<TaggedFile>& named) {
    std::vector<AppendixSource> entries;
    std::error_code ec;
    // With no archive, or a path that is not a regular file, the book has no appendices; an error
    // from the check itself is not thrown.
    if (archivePath.empty() || !fs::is_regular_file(archivePath, ec)) return entries;
    std::string reason;
    std::unique_ptr<ZipReader> zip = OpenZip(archivePath, &reason);
    if (!zip) throw std::runtime_error(archivePath + ": " + reason);
    std::vector<std::string> seen;
    for (int i = 0; i < zip->Count(); ++i) {
        ZipEntryInfo info;
        if (!zip->GetZipItem(i, info)) throw std::runtime_error(archivePath + ": " + zip->Error());
        // Folders of the archive are not files of the book; a file keeps its own name only.
        if (info.name.empty() || info.name.back() == '/') continue;
        const std::string name = fs::path(info.name).filename().string();
        // Entries are compared by file name alone, case-folded for ASCII, so of two entries with
        // one name in different folders only the first is kept.
        if (name.empty() || std::find(seen.begin(), seen.end(), LowerAscii(name)) != seen.end()) continue;
        seen.push_back(LowerAscii(name));
        std::vector<char> bytes;
        if (!zip->UnzipItem(i, bytes, kMostAppendixBytes)) throw std::runtime_error(archivePath + ": " + name + ": " + zip->Error());
        if (bytes.empty()) continue;
        AppendixSource e;
        e.book = book;
        e.name = name;
        e.bytes.assign(bytes.begin(), bytes.end());
        const auto tag = std::find_if(named.begin(), named.end(),
                                      [&](const TaggedFile& f) { return LowerAscii(f.name) == LowerAscii(name); });
        // A picture tag or a picture extension puts the file in the pictures section; an untagged
        // file is judged by its extension alone.
        const bool picture = tag != named.end() ? tag->picture || IsPictureName(name) : IsPictureName(name);
        e.section = picture ? vlm::builder::kPictureSection : vlm::builder::kDocumentSection;
        // A tag in the commentary or the footnotes places the file on the one character at the
        // tag's position in that part. Otherwise the file covers the main-text page that holds the
        // tag, or the page holding position 0 when no tag names the file.
        if (tag != named.end() && tag->part != vlm::builder::kMainText) {
            e.part = static_cast<std::uint8_t>(tag->part);
            e.start = static_cast<std::int32_t>(tag->position);
            e.end = e.start + 1;
        } else {
            std::tie(e.start, e.end) = PageAround(shaped, tag != named.end() ? tag->position : 0);
        }
        entries.push_back(std::move(e));
    }
    zip->CloseZipU();
    return entries;
}

void WriteCollectionAppendices(const std::string& folder, const std::vector<AppendixSource>& entries) {
    vlm::builder::AppendixCollection collection;
    collection.sectionNames = vlm::builder::personalSectionNames();
    collection.entries = entries;
    const vlm::builder::AppendixFiles files = vlm::builder::appendixFileBytes(collection, 32);
    // The index is written even with no entries, as an empty file, and then nothing else is
    // touched.
    WriteWhole(vlm::builder::personalFileIn(folder, 41), entries.empty() ? std::string() : files.index);
    // Data-file names are joined to folder without a separator, so folder must end in one.
    if (entries.empty()) return;
    for (std::size_t s = 0; s < files.dataFiles.size(); ++s)
        WriteWhole(folder + "add_F200" + std::to_string(s), files.dataFiles[s]);
    // One data file per section: the highest data-file number of every section is 0.
    const std::string headerPath = vlm::builder::personalFileIn(folder, 44);
    auto header = parseDictionaryHeader(ReadWhole(headerPath));
    if (!header) throw std::runtime_error(headerPath + ": damaged");
    // The header must already exist, and a missing or unparsable file throws. The table gets one
    // zero for each data file written.
    header->attachmentHighest.assign(files.dataFiles.size(), 0);
    WriteWhole(headerPath, dictionaryHeaderBytes(*header));
}

}  // namespace vlm::maker
