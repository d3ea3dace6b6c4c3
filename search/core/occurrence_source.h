#pragma once
// Word records and occurrences addressed by their absolute index, whether
// they lie in memory or in files read block by block: the phrase match and
// the combination only ever ask for "record i", so what they find does not
// depend on how many records a block holds.
#include "search/core/search_types.h"

#include <cstdint>
#include <vector>

namespace vlm::search {

using WordRecords = std::vector<NewSimulateULL>;
using Occurrence = std::vector<NewSimulateULL>;  // one record per word, in word order

// The records of one word, ascending by first position.
class RecordSource {
public:
    virtual ~RecordSource() = default;
    virtual std::uint64_t size() const = 0;
    virtual NewSimulateULL at(std::uint64_t index) = 0;
};

class VectorRecords : public RecordSource {
public:
    explicit VectorRecords(const WordRecords& records) : m_records(records) {}
    std::uint64_t size() const override { return m_records.size(); }
    NewSimulateULL at(std::uint64_t index) override { return m_records[index]; }

private:
    const WordRecords& m_records;
};

// Occurrences of a fixed number of words, ascending by start.
class OccurrenceSource {
public:
    virtual ~OccurrenceSource() = default;
    virtual std::uint64_t size() const = 0;
    virtual std::size_t words() const = 0;
    virtual NewSimulateULL record(std::uint64_t occurrence, std::size_t word) = 0;

    std::uint64_t start(std::uint64_t occurrence) { return record(occurrence, 0).first; }
    Occurrence occurrence(std::uint64_t index) {
        Occurrence o(words());
        for (std::size_t w = 0; w < o.size(); ++w) o[w] = record(index, w);
        return o;
    }
};

class OccurrenceSink {
public:
    virtual ~OccurrenceSink() = default;
    virtual void add(const Occurrence& occurrence) = 0;
};

class MemoryOccurrences : public OccurrenceSource, public OccurrenceSink {
public:
    MemoryOccurrences(std::size_t words, std::vector<Occurrence> list = {}) : m_words(words), list(std::move(list)) {}
    std::uint64_t size() const override { return list.size(); }
    std::size_t words() const override { return m_words; }
    NewSimulateULL record(std::uint64_t occurrence, std::size_t word) override { return list[occurrence][word]; }
    void add(const Occurrence& occurrence) override { list.push_back(occurrence); }

private:
    std::size_t m_words;

public:
    std::vector<Occurrence> list;
};

}  // namespace vlm::search
