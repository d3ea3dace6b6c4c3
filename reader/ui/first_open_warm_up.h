#pragma once
// The one-time work of the first book opened after the start, done while the
// program waits for the user: the faces of the book views' text styles are
// loaded and every letter of the program's code drawn once in each (Qt keeps
// faces and rendered glyphs for the whole process), and the first chunks of
// each collection's word dictionary are read. Each step is short, so a key
// pressed meanwhile waits for one step at most.
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class CShare;
namespace vlm {
class WordDictionary;
class LibraryData;
}

namespace vlm::reader {

class FirstOpenWarmUp : public QObject {
public:
    // Starts after delayMs on owner's event loop (the window shown first);
    // it ends with its steps or with owner.
    static void start(QObject& owner, const CShare& share, LibraryData& data, int delayMs);

    // The steps left; for tests, which run them without the event loop.
    bool RunStep();
    bool Done() const { return m_next >= m_steps.size(); }

    FirstOpenWarmUp(QObject& owner, const CShare& share, LibraryData& data);

private:
    void DrawLetters(const QFont& font, qreal shift);
    void DrawWords(const QFont& font, const WordDictionary& dictionary, std::size_t first);
    void ElideTitles();
    static void LoadBusyCursor();
    static void StartPaintThreads();

    const CShare& m_share;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

}  // namespace vlm::reader
