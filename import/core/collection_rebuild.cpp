/*
 * Restores a collection's books from its folder files. Open reads and checks the offset table, the
 * dictionary and the appendix index, and derives each coded entry's length. RebuildBook then
 * expands a book's three coded entries, passes them with the segment and raw sources to the
 * personal-book rebuilder and writes the text file, and WriteArchive zips the book's appendix
 * entries. Open must succeed before either is called; it calls Close first, so one object can be
 * reused. RebuildCollections uses a fresh rebuild per collection and collects the status, the
 * books done and the written paths in one outcome.
 */
#include "import/core/collection_rebuild.h"

#include "app/core/coded_block.h"
#include "platform/le_bytes.h"
#include "navigation/core/personal_book_export.h"
#include "platform/zip/zip_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace vlm::import {

namespace {

// Appendix data files are numbered from 2000 in two groups of 500: 2000..2499, then 2500..2999.
constexpr unsigned kFirstDataFile = 2000, kDataFilesPerGroup = 500;

bool OpenRead(CFileA& file, const std::string& path) {
    return file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, 0, 0);
}

// Truncates any existing file. It is false when the open, the write or the flush fails; an empty
// string gives an empty file.
bool WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
}

}  // namespace

// Always returns false, so that a check can fail with a single return; every damage report carries
// code 87.
bool CollectionRebuild::Damaged(CollectionRefusal& error, const std::string& path, const std::string& reason) {
    error = {87, path, reason};
    return false;
}

bool CollectionRebuild::Open(const ChosenCollection& collection, CollectionRefusal& error) {
    // Drops the previous collection's files, tables and lazily opened data files before taking the
    // new one.
    Close();
    m_collection = collection;
    const std::string& folder = collection.folder;
    const auto path = [&](unsigned n) { return CollectionFile(folder, n); };
    // A failure reports code 89 with that file's path; files opened before it stay open until the
    // next Close.
    for (const auto& [file, n] : {std::pair<CFileA*, unsigned>{&m_fileSegments, 1015}, {&m_fileRaw, 1016},
                                  {&m_fileText, 1010}, {&m_fileDictionary, 1014}, {&m_fileAppendices, 1041}})
        if (!OpenRead(*file, path(n))) {
            error = {89, path(n), "cannot be opened"};
            return false;
        }

    // The appendix data files as the program lists a collection's: add_F2000
    // on while they exist, then add_F2500 on; a section's files follow those
    // of the sections before it (AttachmentFileIndex).
    std::error_code ec;
    // Each group is read from its first number until the first file that is missing or cannot be
    // checked. With 2000, 2001, 2003 and 2500 present, m_dataPaths holds 2000, 2001 and 2500.
    for (unsigned range = 0; range < 2; ++range)
        for (unsigned n = range * kDataFilesPerGroup; n < (range + 1) * kDataFilesPerGroup; ++n) {
            const std::string p = path(kFirstDataFile + n);
            if (!fs::is_regular_file(p, ec)) break;
            m_dataPaths.push_back(p);
        }
    // One empty slot per path; DataFile opens a slot on first use.
    m_dataFiles.resize(m_dataPaths.size());

    m_appendixSource = std::make_unique<FileByteSource>(m_fileAppendices);
    bool appendicesDamaged = false;
    // Load reports damage only through this callback; the flag records whether any report came.
    m_appendices.m_damaged = [&](const DamagedFile&) { appendicesDamaged = true; };
    m_appendices.Load(*m_appendixSource, path(1041));
    // Cleared at once, so the stored callback never keeps a reference to the local flag after Open
    // returns.
    m_appendices.m_damaged = {};
    if (appendicesDamaged) return Damaged(error, path(1041), "its sections do not fit the file");

    if (!m_dictionary.Load(collection.header, m_fileDictionary, false))
        return Damaged(error, path(1014), "the dictionary does not fit its header");

    // 3N offset records; the coded length of entry i runs to the next
    // entry's offset (the last to the end of the text file), less the trailer.
    const std::uint64_t entries = 3ull * collection.books;
    std::string records;
    {
        CFileA offsets;
        if (!OpenRead(offsets, path(1004))) {
            error = {89, path(1004), "cannot be opened"};
            return false;
        }
        // The file must hold exactly three records per book; with 10 books that is 30 records.
        if (offsets.GetLength() != entries * kAllBookInfSize)
            return Damaged(error, path(1004), "the book offsets do not match the book count");
        records.resize(static_cast<std::size_t>(entries * kAllBookInfSize));
        // The read is skipped for a collection with no books, so no read is made into an empty
        // buffer.
        if (!records.empty() &&
            offsets.ReadAt(0, records.data(), static_cast<std::uint32_t>(records.size())) != records.size())
            return Damaged(error, path(1004), "the book offsets cannot be read");
    }
    const std::uint64_t textLength = m_fileText.GetLength();
    m_aAllBookInf.resize(static_cast<std::size_t>(entries));
    LeReader offsetFields(records);
    // Each record is two little-endian u64 values: the entry's offset in the text file, then the
    // running total of decoded bytes up to its end.
    for (auto& inf : m_aAllBookInf) {
        const std::uint64_t offset = offsetFields.u64();
        inf = {offset, offsetFields.u64()};
    }
    m_aCodedLengths.assign(m_aAllBookInf.size(), 0);
    // Example: offsets 0, 100, 100 and a text file of 150 bytes give coded lengths 96, 0 and 46.
    // Entry 1 is empty because its offset equals the next one, and running totals must not
    // decrease.
    for (std::size_t i = 0; i < m_aAllBookInf.size(); ++i) {
        const std::uint64_t begin = m_aAllBookInf[i].offset;
        const std::uint64_t end = i + 1 < m_aAllBookInf.size() ? m_aAllBookInf[i + 1].offset : textLength;
        if (begin > end || end > textLength) return Damaged(error, path(1004), "a coded entry lies outside the text file");
        if (i > 0 && m_aAllBookInf[i].running < m_aAllBookInf[i - 1].running)
            return Damaged(error, path(1004), "the decoded lengths run backwards");
        if (end == begin) continue;
        // A nonzero span must hold at least the 4-byte trailer, and its code part must fit a u32.
        if (end - begin < 4 || end - begin - 4 > 0xFFFFFFFFull)
            return Damaged(error, path(1004), "a coded entry is shorter than its trailer");
        m_aCodedLengths[i] = static_cast<std::uint32_t>(end - begin - 4);
    }

    m_segments = std::make_unique<FileByteSource>(m_fileSegments);
    m_raw = std::make_unique<FileByteSource>(m_fileRaw);
    // The segments file must hold at least books + 1 records; with 10 books that is 11 records of
    // kPersonalBookRecordSize.
    if ((static_cast<std::uint64_t>(collection.books) + 1) * vlm::kPersonalBookRecordSize > m_fileSegments.GetLength())
        return Damaged(error, path(1015), "the book ranges do not fit the file");
    return true;
}

// Safe to call on an object that was never opened: only open files are closed.
void CollectionRebuild::Close() {
    m_appendices.Clear();
    m_dictionary.Clear();
    for (CFileA* f : {&m_fileSegments, &m_fileRaw, &m_fileText, &m_fileDictionary, &m_fileAppendices})
        if (f->IsOpen()) f->Close();
    m_segments.reset();
    m_raw.reset();
    m_appendixSource.reset();
    m_aAllBookInf.clear();
    m_aCodedLengths.clear();
    m_dataPaths.clear();
    m_dataFiles.clear();
}

// The decoded length is this entry's running total minus the previous one's, counting from 0 for
// entry 0. Running totals 120 and 300 give entry 1 a length of 180.
std::optional<std::string> CollectionRebuild::ExpandCollectionText(std::uint32_t e, CollectionRefusal& error) {
    const std::string textPath = CollectionFile(m_collection.folder, 1010);
    if (e >= m_aAllBookInf.size()) {
        Damaged(error, CollectionFile(m_collection.folder, 1004), "no such coded entry");
        return std::nullopt;
    }
    const std::uint64_t previous = e == 0 ? 0 : m_aAllBookInf[e - 1].running;
    const std::uint64_t length = m_aAllBookInf[e].running - previous;
    const std::uint32_t coded = m_aCodedLengths[e];
    // An empty entry needs no read and no dictionary.
    if (length == 0) return std::string();
    const std::uint64_t w = static_cast<std::uint64_t>(m_dictionary.WordLength());
    // The decoded length may be at most coded × w bytes. With 40 code bytes and w = 4 the limit is
    // 160, so 161 is refused.
    if (coded == 0 || length > coded * w) {
        Damaged(error, textPath, "an entry's decoded length does not fit its codes");
        return std::nullopt;
    }
    // The codes are read together with the 4-byte trailer that follows them.
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(coded) + 4);
    if (m_fileText.ReadAt(m_aAllBookInf[e].offset, codes.data(), static_cast<std::uint32_t>(codes.size())) !=
        codes.size()) {
        Damaged(error, textPath, "an entry cannot be read");
        return std::nullopt;
    }
    // The trailer is read big-endian right after the codes and must equal the sum computed over
    // the codes alone.
    const std::uint32_t trailer =
        LeReader(std::string_view(reinterpret_cast<const char*>(codes.data()), codes.size()), coded).u32BigEndian();
    if (codedByteSum(codes.data(), coded) != trailer) {
        Damaged(error, textPath, "an entry's check sum differs");
        return std::nullopt;
    }
    // The buffer has w + 1 bytes of slack past the decoded length; the slack is cut off again
    // before returning.
    std::string text(static_cast<std::size_t>(length + w + 1), '\0');
    if (m_dictionary.Expand(text.data(), static_cast<std::size_t>(length), codes.data(), coded) != ExpandStatus::Ok) {
        Damaged(error, textPath, "an entry's codes name no word or end early");
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// A failed open returns nullptr and leaves the slot empty, so a later call tries again.
CFileA* CollectionRebuild::DataFile(std::size_t index) {
    if (index >= m_dataFiles.size()) return nullptr;
    if (!m_dataFiles[index]) {
        auto file = std::make_unique<CFileA>();
        if (!OpenRead(*file, m_dataPaths[index])) return nullptr;
        m_dataFiles[index] = std::move(file);
    }
    return m_dataFiles[index].get();
}

RebuildStatus CollectionRebuild::RebuildBook(std::uint32_t b, const RebuildBookJob& job,
                                             const std::string& restoreFolder, const FileNameCode& names,
                                             const RebuildEvents& events, RebuildOutcome& outcome) {
    const auto fail = [&](const CollectionRefusal& error) {
        outcome.error = error;
        return RebuildStatus::Failed;
    };
    // Checked before any work, so a stop writes nothing for this book.
    if (events.stop && events.stop()) return RebuildStatus::Stopped;
    const std::uint32_t n = m_collection.books;
    if (b >= n) return fail({87, CollectionFile(m_collection.folder, 1004), "no such book"});
    // The name comes from the collection: only its last part, inside the restore folder.
    const std::string name = AppendixFileName(job.textName);
    if (name.empty() || restoreFolder.empty())
        return fail({87, CollectionFile(m_collection.folder, 1012), "a book's text file name is unusable"});

    // Source 1 is block 2 (commentary) and source 2 block 1 (footnotes).
    std::array<std::string, 3> parts;
    // With n = 10 and b = 3 the entries are 3, 23 and 13. parts[1] comes from block 2 and parts[2]
    // from block 1.
    const std::uint32_t entries[3] = {b, 2 * n + b, n + b};
    for (int s = 0; s < 3; ++s) {
        CollectionRefusal error;
        auto text = ExpandCollectionText(entries[s], error);
        // Any entry that fails ends the book before anything is written.
        if (!text) return fail(error);
        parts[static_cast<std::size_t>(s)] = std::move(*text);
    }
    std::string reason;
    const auto text = nav::RebuildPersonalBookText(*m_segments, *m_raw, static_cast<int>(n), static_cast<int>(b), parts,
                                                   &reason);
    if (!text) return fail({87, CollectionFile(m_collection.folder, 1015), reason});
    const std::string textPath = restoreFolder + names.OnDisk(name);
    if (!WriteWhole(textPath, *text)) return fail({109, textPath, "cannot be written"});
    // Listed before the appendices, so it stays in the outcome even if the archive fails.
    outcome.written.push_back(textPath);
    std::uint64_t done = text->size();
    // done counts the text's bytes and keeps growing through WriteArchive against the same
    // job.size range.
    if (events.progress) events.progress(done, job.size);
    if (events.stop && events.stop()) return RebuildStatus::Stopped;
    if (!job.hasAppendices) return RebuildStatus::Done;

    // "book.txt" gives "book.zip"; when the stem is empty, ".zip" is added to the whole name.
    const std::string base = fs::path(name).stem().string();
    return WriteArchive(b, restoreFolder + names.OnDisk((base.empty() ? name : base) + ".zip"), events, done, job.size,
                        outcome);
}

RebuildStatus CollectionRebuild::WriteArchive(std::uint32_t b, const std::string& path, const RebuildEvents& events,
                                              std::uint64_t& done, std::uint64_t size, RebuildOutcome& outcome) {
    const std::string indexPath = CollectionFile(m_collection.folder, 1041);
    std::string reason;
    // The archive is created before any entry is read; a failure to create it reports code 109.
    std::unique_ptr<ZipWriter> zip = CreateZip(path, &reason);
    if (!zip) {
        outcome.error = {109, path, reason};
        return RebuildStatus::Failed;
    }
    std::vector<std::string> seen;
    RebuildStatus status = RebuildStatus::Done;
    // Records the error and ends both loops through their status conditions.
    const auto fail = [&](int message, const std::string& file, const std::string& why) {
        outcome.error = {message, file, why};
        status = RebuildStatus::Failed;
    };
    for (std::uint16_t s = 0; s < m_appendices.SectionCount() && status == RebuildStatus::Done; ++s) {
        const AppendixIndex::Span span = m_appendices.BookSpan(s, static_cast<std::int32_t>(b));
        for (std::uint32_t k = 0; k < span.count && status == RebuildStatus::Done; ++k) {
            const auto record = m_appendices.Record(s, span.first + k);
            if (!record) {
                fail(87, indexPath, "an entry lies outside the file");
                break;
            }
            // Empty entries are neither added nor counted in the progress.
            if (record->size == 0) continue;
            const auto stored = m_appendices.EntryName(s, record->nameIndex);
            if (!stored) {
                fail(87, indexPath, "an entry's name lies outside the file");
                break;
            }
            // The name becomes an archive entry: " . " back to ".", its last part only.
            const std::string name = AppendixFileName(*stored);
            // A repeated name keeps its first entry; later entries with that name are skipped
            // without an error.
            if (name.empty() || std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
            seen.push_back(name);
            // Maps the record's section and data-file number to a slot in m_dataPaths; no index
            // counts as an entry with no data file.
            const auto index = AttachmentFileIndex(m_collection.header.attachmentHighest, record->section,
                                                   record->dataFile, m_dataPaths.size());
            CFileA* data = index ? DataFile(*index) : nullptr;
            if (!data) {
                fail(87, indexPath, "an entry names no data file");
                break;
            }
            // Written so that it cannot overflow: the offset is checked first, then the size
            // against what remains. A 1000-byte file with offset 900 and size 200 is refused,
            // since only 100 bytes remain.
            if (record->size > ZipWriter::kMaxSourceBytes || record->dataOffset > data->GetLength() ||
                record->size > data->GetLength() - record->dataOffset) {
                fail(87, data->GetFilePath(), "an entry's bytes lie outside the data file");
                break;
            }
            std::string bytes(record->size, '\0');
            if (data->ReadAt(record->dataOffset, bytes.data(), record->size) != record->size) {
                fail(87, data->GetFilePath(), "an entry's bytes cannot be read");
                break;
            }
            if (!zip->ZipAdd(name, bytes)) {
                fail(109, path, name + ": " + zip->Error());
                break;
            }
            done += record->size;
            if (events.progress) events.progress(done, size);
            // Checked after each added file; a stop ends both loops once this file is in.
            if (events.stop && events.stop()) status = RebuildStatus::Stopped;
        }
    }
    // The entries added so far are kept, also after a stop or failure.
    if (!seen.empty() && zip->CloseZipZ()) outcome.written.push_back(path);
    return status;
}

RebuildOutcome RebuildCollections(const std::vector<ChosenCollection>& collections,
                                  const std::vector<std::vector<RebuildBookJob>>& jobs,
                                  const std::string& restoreFolder, const FileNameCode& names,
                                  const RebuildEvents& events) {
    RebuildOutcome outcome;
    // Collections and job lists are paired up to the shorter of the two lists.
    for (std::size_t k = 0; k < collections.size() && k < jobs.size(); ++k) {
        CollectionRebuild rebuild;
        // Open's error goes straight into outcome.error.
        if (!rebuild.Open(collections[k], outcome.error)) {
            outcome.status = RebuildStatus::Failed;
            return outcome;
        }
        // Extra jobs beyond the collection's book count are ignored.
        const std::size_t books = std::min<std::size_t>(jobs[k].size(), collections[k].books);
        for (std::size_t b = 0; b < books; ++b) {
            outcome.status =
                rebuild.RebuildBook(static_cast<std::uint32_t>(b), jobs[k][b], restoreFolder, names, events, outcome);
            // A stop or a failure returns at once; booksDone counts only finished books, across
            // all collections.
            if (outcome.status != RebuildStatus::Done) return outcome;
            ++outcome.booksDone;
        }
    }
    // With no collections the outcome is Done and nothing is written.
    return outcome;
}

}  // namespace vlm::import
