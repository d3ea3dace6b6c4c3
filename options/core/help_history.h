#pragma once
// The back/forward history of a help browser: the entries shown, the
// position of the one on screen (-1 when empty) and whether showing an entry
// records it (off while Back and Forward step through the history).
#include <vector>

namespace vlm::options {

template <typename Entry>
class HelpHistory {
public:
    void Reset() {
        m_entries.clear();
        m_nPos = -1;
        m_bRecord = true;
    }
    // A shown entry: the entries beyond the position are dropped and it is
    // appended. With skipRepeat, the entry on screen shown again is not added.
    void Record(const Entry& e, bool skipRepeat = false) {
        if (!m_bRecord) return;
        if (skipRepeat && m_nPos >= 0 && m_entries[static_cast<std::size_t>(m_nPos)] == e) return;
        ++m_nPos;
        m_entries.resize(static_cast<std::size_t>(m_nPos));
        m_entries.push_back(e);
    }
    bool CanBack() const { return m_nPos > 0; }
    bool CanForward() const { return m_nPos < static_cast<int>(m_entries.size()) - 1; }
    // The entry one step back (forward), with recording off until Resume.
    const Entry* Step(int delta) {
        if (delta < 0 ? !CanBack() : !CanForward()) return nullptr;
        m_nPos += delta;
        m_bRecord = false;
        return &m_entries[static_cast<std::size_t>(m_nPos)];
    }
    void Resume() { m_bRecord = true; }

    bool Empty() const { return m_entries.empty(); }
    const Entry& Last() const { return m_entries.back(); }
    // The entry on screen, none when empty.
    const Entry* Current() const { return m_nPos >= 0 ? &m_entries[static_cast<std::size_t>(m_nPos)] : nullptr; }
    int Position() const { return m_nPos; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool Recording() const { return m_bRecord; }

private:
    std::vector<Entry> m_entries;
    int m_nPos = -1;
    bool m_bRecord = true;
};

}  // namespace vlm::options
