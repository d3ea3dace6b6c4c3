#pragma once
// The temporaries of a statement with conditions. Operand files "<base>.<p>"
// hold the 16-byte records of word p of every occurrence; the combined
// temporary holds occurrences in groups of up to 10,000, each group holding
// first the records of word 0 of its occurrences, then those of word 1, and
// so on. Readers keep two blocks in memory and serve any record by its
// absolute index.
#include "app/core/filea.h"
#include "search/core/occurrence_source.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::search {

inline constexpr std::size_t kBlockRecords = 10000;
inline constexpr std::size_t kRecordSize = 16;

std::string operandFilePath(const std::string& base, std::size_t index);

// A file of 16-byte records; a partial record at the end is not a record.
class RecordFile : public RecordSource {
public:
    explicit RecordFile(std::size_t blockRecords = kBlockRecords) : m_blockRecords(blockRecords ? blockRecords : 1) {}
    // ask: a failure asks the file question; false when the file did not open.
    bool open(const std::string& path, bool ask = true);
    std::uint64_t size() const override { return m_count; }
    NewSimulateULL at(std::uint64_t index) override;

private:
    struct Block {
        std::uint64_t first = UINT64_MAX;
        std::vector<NewSimulateULL> records;
    };
    CFileA m_file;
    std::size_t m_blockRecords;
    std::uint64_t m_count = 0;
    Block m_blocks[2];
    int m_older = 0;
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

private:
    std::size_t m_blockRecords;
    std::vector<std::unique_ptr<RecordFile>> m_files;
    std::uint64_t m_count = 0;
};

// Writes occurrences into operand files first .. first + words - 1, created anew.
class OperandFilesWriter : public OccurrenceSink {
public:
    explicit OperandFilesWriter(std::size_t blockRecords = kBlockRecords) : m_blockRecords(blockRecords ? blockRecords : 1) {}
    bool create(const std::string& base, std::size_t first, std::size_t words);
    void add(const Occurrence& occurrence) override;
    void finish();
    std::uint64_t written() const { return m_written; }

private:
    void flush();
    std::size_t m_blockRecords;
    std::vector<std::unique_ptr<CFileA>> m_files;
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
