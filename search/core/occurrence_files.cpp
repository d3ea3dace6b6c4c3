/*
 * Writes and reads back the 16-byte occurrence records of a statement with conditions. RecordFile
 * serves one operand file through two cached blocks. The files of one reader share an
 * OpenFileBudget, which closes the least recently read ones, and a closed file reopens on its next
 * read. OperandFilesWriter buffers records per word and appends a block to every file at once.
 * CombinedFileWriter keeps one file and writes groups in word-major order, which
 * CombinedFileReader indexes back when it is built with the same group size.
 */
#include "search/core/occurrence_files.h"

#include "platform/le_bytes.h"

#include <algorithm>
#include <filesystem>

namespace vlm::search {
namespace {

constexpr unsigned kCreate = CFileA::modeCreate | CFileA::modeReadWrite | CFileA::shareDenyWrite;

// Two 8-byte values, first then end, make the 16 bytes of kRecordSize.
void appendRecord(std::string& b, const NewSimulateULL& r) {
    appendU64(b, r.first);
    appendU64(b, r.end);
}

NewSimulateULL recordAt(std::string_view b, std::size_t at) {
    LeReader fields(b, at);
    // Braced initialisers run in order, so the fields are read as they lie.
    return {fields.u64(), fields.u64()};
}

// Reads count records at offset; the file's length was checked by the caller.
void readRecords(CFileA& file, std::uint64_t offset, std::size_t count, std::vector<NewSimulateULL>& out) {
    std::string bytes(count * kRecordSize, '\0');
    std::uint32_t got = 0;
    if (!bytes.empty()) got = file.ReadAt(offset, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // A file that became shorter behind our back reads as records of zeros
    // rather than as stale memory.
    std::fill(bytes.begin() + got, bytes.end(), '\0');
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = recordAt(bytes, i * kRecordSize);
}

}  // namespace

std::string operandFilePath(const std::string& base, std::size_t index) { return base + "." + std::to_string(index); }

// Files beyond the limit are closed from the back, where the least recently read one sits; each
// stays known to its RecordFile, whose at() reopens it on the next read.
void OpenFileBudget::opened(RecordFile* file) {
    m_open.push_front(file);
    while (m_open.size() > m_limit) {
        m_open.back()->m_file.Close();
        m_open.pop_back();
    }
}

void OpenFileBudget::used(RecordFile* file) {
    if (m_open.front() == file) return;
    m_open.remove(file);
    m_open.push_front(file);
}

void OpenFileBudget::forget(RecordFile* file) { m_open.remove(file); }

RecordFile::~RecordFile() {
    if (m_budget) m_budget->forget(this);
}

bool RecordFile::open(const std::string& path, bool ask) {
    // Leaving the budget first keeps a reopened file from appearing twice in its list, and
    // resetting the blocks drops records cached from the previous path.
    if (m_budget) m_budget->forget(this);
    m_file.Close();
    m_blocks[0] = m_blocks[1] = {};
    m_failed = false;
    m_path = path;
    if (!m_file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, ask ? 1 : 0)) return false;
    // A trailing partial record is dropped, so a 40-byte file has 2 records.
    m_count = m_file.GetLength() / kRecordSize;
    if (m_budget) m_budget->opened(this);
    return true;
}

NewSimulateULL RecordFile::at(std::uint64_t index) {
    // Blocks start at multiples of m_blockRecords: with 10,000 per block, index 23,456 lies in the
    // block at 20,000, at offset 3,456.
    const std::uint64_t first = index / m_blockRecords * m_blockRecords;
    for (auto& b : m_blocks)
        if (b.first == first) return b.records[index - first];
    // After one failed reopen, m_failed stops further attempts, and each read outside the cached
    // blocks yields a zero record until open() runs again.
    if (!m_file.IsOpen()) {
        if (m_failed || !m_file.Open(m_path, CFileA::modeRead | CFileA::shareDenyWrite, 1)) {
            m_failed = true;
            return {};
        }
        if (m_budget) m_budget->opened(this);
    } else if (m_budget) {
        m_budget->used(this);
    }
    // The two blocks are replaced in turn, so the block loaded just before stays cached.
    Block& b = m_blocks[m_older];
    m_older ^= 1;
    b.first = first;
    readRecords(m_file, first * kRecordSize, static_cast<std::size_t>(std::min<std::uint64_t>(m_blockRecords, m_count - first)),
                b.records);
    return b.records[index - first];
}

bool OperandFilesReader::open(const std::string& base, std::size_t first, std::size_t words, bool createMissing) {
    m_files.clear();
    m_count = 0;
    for (std::size_t w = 0; w < words; ++w) {
        const std::string path = operandFilePath(base, first + w);
        std::error_code ec;
        if (createMissing && !std::filesystem::exists(path, ec)) {
            CFileA empty;
            if (!empty.Open(path, kCreate)) return false;
        }
        auto file = std::make_unique<RecordFile>(m_blockRecords, &m_budget);
        if (!file->open(path)) return false;
        // The operand's size is the smallest file size, so record(o, w) stays within every file
        // for each o below size().
        m_count = w == 0 ? file->size() : std::min(m_count, file->size());
        m_files.push_back(std::move(file));
    }
    return true;
}

bool OperandFilesReader::failed() const {
    return std::any_of(m_files.begin(), m_files.end(), [](const auto& f) { return f->failed(); });
}

bool OperandFilesWriter::create(const std::string& base, std::size_t first, std::size_t words) {
    m_paths.clear();
    m_pending.assign(words, {});
    m_pendingCount = 0;
    m_written = 0;
    m_failed = false;
    for (std::size_t w = 0; w < words; ++w) {
        CFileA file;
        m_paths.push_back(operandFilePath(base, first + w));
        if (!file.Open(m_paths.back(), kCreate)) return false;
        file.SetLength(0);
    }
    return true;
}

void OperandFilesWriter::add(const Occurrence& o) {
    // Record w goes to word w's buffer, and after m_blockRecords occurrences a block is appended
    // to every file.
    for (std::size_t w = 0; w < m_paths.size() && w < o.size(); ++w) appendRecord(m_pending[w], o[w]);
    ++m_written;
    if (++m_pendingCount >= m_blockRecords) flush();
}

void OperandFilesWriter::flush() {
    for (std::size_t w = 0; w < m_paths.size(); ++w) {
        if (m_pending[w].empty()) continue;
        CFileA file;
        // A file that cannot be opened loses this block and m_failed marks the operand incomplete;
        // the buffer is cleared either way.
        if (file.Open(m_paths[w], CFileA::modeReadWrite | CFileA::shareDenyWrite)) {
            file.SeekToEnd();
            file.Write(m_pending[w].data(), static_cast<std::uint32_t>(m_pending[w].size()));
        } else {
            m_failed = true;
        }
        m_pending[w].clear();
    }
    m_pendingCount = 0;
}

void OperandFilesWriter::finish() {
    flush();
    m_paths.clear();
}

bool CombinedFileWriter::create(const std::string& path, std::size_t words) {
    m_words = words;
    m_group.clear();
    m_written = 0;
    if (!m_file.Open(path, kCreate)) return false;
    m_file.SetLength(0);
    return true;
}

void CombinedFileWriter::add(const Occurrence& o) {
    m_group.push_back(o);
    // Padding or cutting each occurrence to m_words records keeps every occurrence of a group the
    // same width in the file.
    m_group.back().resize(m_words);
    ++m_written;
    if (m_group.size() >= m_groupSize) flush();
}

void CombinedFileWriter::flush() {
    if (m_group.empty()) return;
    std::string bytes;
    bytes.reserve(m_group.size() * m_words * kRecordSize);
    // In word-major order, 3 occurrences of 2 words are written as o0w0, o1w0, o2w0, o0w1, o1w1,
    // o2w1.
    for (std::size_t w = 0; w < m_words; ++w)
        for (const auto& o : m_group) appendRecord(bytes, o[w]);
    m_file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    m_group.clear();
}

void CombinedFileWriter::finish() {
    if (!m_file.IsOpen()) return;
    flush();
    m_file.Close();
}

bool CombinedFileReader::open(const std::string& path, std::size_t words, bool ask) {
    m_file.Close();
    m_words = words;
    m_group = UINT64_MAX;
    m_count = 0;
    if (!m_file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite, ask ? 1 : 0)) return false;
    if (words > 0) m_count = m_file.GetLength() / (kRecordSize * words);
    return true;
}

NewSimulateULL CombinedFileReader::record(std::uint64_t occurrence, std::size_t word) {
    const std::uint64_t group = occurrence / m_groupSize;
    if (group != m_group) {
        m_group = group;
        const std::uint64_t first = group * m_groupSize;
        // The last group may be partial, and the writer stored it at its own size, so the index
        // below uses m_groupCount. Take group size 10,000, 25,000 occurrences and 2 words:
        // occurrence 23,456 reads group 2, which is 5,000 occurrences or 10,000 records starting
        // at byte 640,000. Its word 1 sits at 1 × 5,000 + 3,456 = 8,456.
        m_groupCount = std::min<std::uint64_t>(m_groupSize, m_count - first);
        readRecords(m_file, first * m_words * kRecordSize, static_cast<std::size_t>(m_groupCount * m_words), m_records);
    }
    return m_records[static_cast<std::size_t>(word * m_groupCount + occurrence % m_groupSize)];
}

}  // namespace vlm::search
