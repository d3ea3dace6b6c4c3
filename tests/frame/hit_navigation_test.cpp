// Next and previous hit from a book window over a results window's books.
#include "frame/core/hit_navigation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Books with the positions of their hits; records what the step opened.
class Results : public vlm::frame::HitNavigator {
public:
    // m_hits maps each book to its hit positions in ascending order, and the map's key order is
    // the book order that NextBook and PrevBook walk; m_book is the book last passed to
    // SelectBook.
    explicit Results(std::map<int, std::vector<int>> hits) : m_hits(std::move(hits)) {}
    // The book is remembered even when it has no hits, so the following NextHit or PrevHit reads
    // an empty list through operator[] and returns -1.
    bool SelectBook(int book) override {
        m_book = book;
        return m_hits.count(book) != 0;
    }
    // Returns the first hit strictly after position and records it as opened, e.g. book 2 with
    // caret 15 gives 40; -1 when no hit follows. The second argument is ignored.
    int NextHit(int position, int) override {
        for (int p : m_hits[m_book])
            if (p > position) return open(m_book, p);
        return -1;
    }
    // Scans from the back for the last hit strictly before position, e.g. book 5 with caret 50
    // skips 60 and gives 7; -1 when none lies before it.
    int PrevHit(int position, int) override {
        const auto& hits = m_hits[m_book];
        for (auto it = hits.rbegin(); it != hits.rend(); ++it)
            if (*it < position) return open(m_book, *it);
        return -1;
    }
    // upper_bound yields the first book numbered above book, opened at its first hit (from book 3
    // that is 5:7); with no such book the step records "beep".
    void NextBook(int book) override {
        const auto it = m_hits.upper_bound(book);
        if (it == m_hits.end()) opened = "beep";
        else open(it->first, it->second.front());
    }
    // lower_bound then one step back yields the greatest book numbered below book, opened at its
    // last hit (from book 3 that is 2:40); at the map's first book it records "beep".
    void PrevBook(int book) override {
        auto it = m_hits.lower_bound(book);
        if (it == m_hits.begin()) opened = "beep";
        else --it, open(it->first, it->second.back());
    }
    // Each call's argument is appended, so the test can check both the count and the order of the
    // calls.
    void SetBackward(bool on) override { backwardCalls.push_back(on); }

    // "book:position" of the hit the step opened, or "beep"; it stays empty when nothing opened.
    std::string opened;
    std::vector<bool> backwardCalls;

private:
    // Returns position so NextHit and PrevHit can return the opened hit in one statement.
    int open(int book, int position) {
        opened = std::to_string(book) + ":" + std::to_string(position);
        return position;
    }
    std::map<int, std::vector<int>> m_hits;
    int m_book = 0;
};

// Every case runs on the same library: book 2 with hits 10 and 40, book 5 with hits 7 and 60;
// books 3 and any others have none.
TEST(HitNavigation, SpaceAndShiftSpace) {
    struct Case {
        const char* name;
        int book, caret;
        bool forward;
        const char* opened;
    } cases[] = {
        {"a book without hits goes to the next book with hits", 3, 0, true, "5:7"},
        {"the next hit in the same book", 2, 15, true, "2:40"},
        {"past the book's last hit, the next book's first", 2, 40, true, "5:7"},
        {"at the last hit of the last book nothing opens", 5, 90, true, "beep"},
        {"back from a book without hits to the previous book's last hit", 3, 0, false, "2:40"},
        {"the previous hit in the same book", 5, 50, false, "5:7"},
        {"before the first hit of the first book nothing opens", 2, 10, false, "beep"},
    };
    for (const Case& c : cases) {
        // A fresh Results for each case, so opened and backwardCalls start empty and nothing
        // carries over.
        Results results({{2, {10, 40}}, {5, {7, 60}}});
        // The caret is passed as both positions.
        vlm::frame::stepHit(results, c.book, c.caret, c.caret, c.forward);
        EXPECT_EQ(results.opened, c.opened) << c.name;
        // A backward step must call SetBackward(true) and then SetBackward(false); a forward step
        // must never call it.
        EXPECT_EQ(results.backwardCalls, c.forward ? std::vector<bool>{} : std::vector<bool>({true, false})) << c.name;
    }
}

}  // namespace
