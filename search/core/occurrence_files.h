#pragma once
// The temporaries of a statement with conditions. Operand files "<base>.<p>"
// hold the 16-byte records of word p of every occurrence; the combined
// temporary holds occurrences in groups of up to 10,000, each group holding
// first the records of word 0 of its occurrences, then those of word 1, and
// so on. Readers keep two blocks in memory and serve any record by its
// absolute index.
#include "app/core/filea.h"
#include "search/core/occurrence_source.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace vlm::search {

inline constexpr std::size_t kBlockRecords = 10000;
inline constexpr std::size_t kRecordSize = 16;

// Record files open at once through one budget: a phrase or an operand of
// any length stays far below the process's open-file limit.
inline constexpr std::size_t kOpenRecordFiles = 32;

std::string operandFilePath(const std::string& base, std::size_t index);

class RecordFile;

// Keeps at most limit record files open: the one read longest ago is closed
// and opens again when it is next read.
class OpenFileBudget {
public:
    explicit OpenFileBudget(std::size_t limit = kOpenRecordFiles) : m_limit(limit ? limit : 1) {}
    OpenFileBudget(const OpenFileBudget&) = delete;
    OpenFileBudget& operator=(const OpenFileBudget&) = delete;
    void opened(RecordFile* file);
    void used(RecordFile* file);
    void forget(RecordFile* file);

private:
    std::size_t m_limit;
    std::list<RecordFile*> m_open;  // most recently read first
};

// A file of 16-byte records; a partial record at the end is not a record.
class RecordFile : public RecordSource {
public:
    explicit RecordFile(std::size_t blockRecords = kBlockRecords, OpenFileBudget* budget = nullptr)
        : m_blockRecords(blockRecords ? blockRecords : 1), m_budget(budget) {}
    ~RecordFile() override;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    // ask: a failure asks the file question; false when the file did not open.
    bool open(const std::string& path, bool ask = true);
    std::uint64_t size() const override { return m_count; }
    // A file closed by its budget that cannot be opened again reads as zero
    // records and sets failed(): the caller must not report its result.
    NewSimulateULL at(std::uint64_t index) override;
    bool failed() const { return m_failed; }

private:
    friend class OpenFileBudget;
    struct Block {
        std::uint64_t first = UINT64_MAX;
        std::vector<NewSimulateULL> records;
    };
    CFileA m_file;
    std::string m_path;
    std::size_t m_blockRecords;
    OpenFileBudget* m_budget;
    std::uint64_t m_count = 0;
    Block m_blocks[2];
    int m_older = 0;
    bool m_failed = false;
};

// Occurrences kept as one operand file per word, files first .. first + words - 1.
class OperandFilesReader : public OccurrenceSource {
public:
    explicit OperandFilesReader(std::size_t blockRecords = kBlockRecords) : m_blockRecords(blockRecords) {}
    // createMissing: a file that does not exist is created empty (a right
    // operand without occurrence). False when a file could not be opened.
    bool open(const std::string& base, std::size_t first, std::size_t words, bool createMissing);
    std::uint64_t size() const override { return m_count; }
    std::size_t words() const override { return m_files.size(); }
    NewSimulateULL record(std::uint64_t occurrence, std::size_t word) override { return m_files[word]->at(occurrence); }
    // A file could not be opened again: what was read is not to be trusted.
    bool failed() const;

private:
    std::size_t m_blockRecords;
    OpenFileBudget m_budget;
    std::vector<std::unique_ptr<RecordFile>> m_files;
    std::uint64_t m_count = 0;
};

// Writes occurrences into operand files first .. first + words - 1, created
// anew; a file is open only while a group is appended to it.
class OperandFilesWriter : public OccurrenceSink {
public:
    explicit OperandFilesWriter(std::size_t blockRecords = kBlockRecords) : m_blockRecords(blockRecords ? blockRecords : 1) {}
    bool create(const std::string& base, std::size_t first, std::size_t words);
    void add(const Occurrence& occurrence) override;
    void finish();
    std::uint64_t written() const { return m_written; }
    // A file could not be opened to append a group: the operand is incomplete.
    bool failed() const { return m_failed; }

private:
    void flush();
    std::size_t m_blockRecords;
    bool m_failed = false;
    std::vector<std::string> m_paths;
    std::vector<std::string> m_pending;
    std::size_t m_pendingCount = 0;
    std::uint64_t m_written = 0;
};

class CombinedFileWriter : public OccurrenceSink {
public:
    explicit CombinedFileWriter(std::size_t groupSize = kBlockRecords) : m_groupSize(groupSize ? groupSize : 1) {}
    bool create(const std::string& path, std::size_t words);
    void add(const Occurrence& occurrence) override;
    // Writes the last group and closes the file.
    void finish();
    std::uint64_t written() const { return m_written; }

private:
    void flush();
    std::size_t m_groupSize, m_words = 0;
    CFileA m_file;
    std::vector<Occurrence> m_group;
    std::uint64_t m_written = 0;
};

class CombinedFileReader : public OccurrenceSource {
public:
    explicit CombinedFileReader(std::size_t groupSize = kBlockRecords) : m_groupSize(groupSize ? groupSize : 1) {}
    bool open(const std::string& path, std::size_t words, bool ask = true);
    std::uint64_t size() const override { return m_count; }
    std::size_t words() const override { return m_words; }
    NewSimulateULL record(std::uint64_t occurrence, std::size_t word) override;
    void close() { m_file.Close(); }

private:
    CFileA m_file;
    std::size_t m_groupSize, m_words = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_group = UINT64_MAX;
    std::uint64_t m_groupCount = 0;
    std::vector<NewSimulateULL> m_records;  // word-major, as in the file
};

}  // namespace vlm::search
