#pragma once
// The books of a collection handed out one at a time, so the writers hold one
// book's text at once and a library larger than memory still builds. A source
// may make a book each time it is asked for (the synthetic library does).
#include "tools/builder/book_corpus.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace vlm::builder {

class BookSource {
public:
    virtual ~BookSource() = default;
    virtual std::size_t size() const = 0;
    // Calls f with book i; the reference is good only during the call.
    virtual void withBook(std::size_t i, const std::function<void(const CorpusBook&)>& f) const = 0;
    bool empty() const { return size() == 0; }
};

// Books already held in memory.
class HeldBooks : public BookSource {
public:
    explicit HeldBooks(const std::vector<CorpusBook>& books) : m_books(books) {}
    std::size_t size() const override { return m_books.size(); }
    void withBook(std::size_t i, const std::function<void(const CorpusBook&)>& f) const override { f(m_books[i]); }

private:
    const std::vector<CorpusBook>& m_books;
};

// A deterministic library of generated text, roughly bytesPerBook decoded
// bytes a book; each book is made from its own seed whenever it is asked for.
class SyntheticBooks : public BookSource {
public:
    SyntheticBooks(std::size_t count, std::size_t bytesPerBook);
    std::size_t size() const override { return m_count; }
    void withBook(std::size_t i, const std::function<void(const CorpusBook&)>& f) const override;
    CorpusBook book(std::size_t i) const;

private:
    std::size_t m_count;
    std::size_t m_bytesPerBook;
    std::vector<std::string> m_vocabulary;
};

}  // namespace vlm::builder
