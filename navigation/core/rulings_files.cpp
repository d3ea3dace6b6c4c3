/*
 * Reads the rulings questions file and the answer-location files, and maps tree keys and question
 * texts to question numbers. RulingsQuestions::Open reads and checks the question count. Text then
 * reads a question's bytes between its offset and the next one. Damage is passed to m_damaged at
 * most once per object. AnswerLocationFile reads fixed-size records by index, finds a question by
 * binary search and widens the match to the run of equal records.
 */
#include "navigation/core/rulings_files.h"

#include "platform/le_bytes.h"
#include "app/core/leading_number.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace vlm::nav {

namespace {

// The digits from the start of a key part, as far as they go (0 for none);
// a longer number reads as the largest int.
int keyNumber(std::string_view text) {
    // Clamping before the cast keeps a long digit run at the largest int instead of wrapping.
    return static_cast<int>(
        std::min<long long>(leadingNumber(text, LeadingNumberForm::DigitsFirst), std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<QuestionRange> questionRangeOfKey(std::string_view key) {
    if (key.empty() || key[0] != 'b') return std::nullopt;
    QuestionRange range;
    // The key "b0001200020" gives first 12 and last 20. A key of at most six characters sets last
    // to 0, not to the struct's -1.
    range.first = keyNumber(key.substr(1, 5));
    range.last = key.size() > 6 ? keyNumber(key.substr(6)) : 0;
    return range;
}

std::optional<std::uint16_t> questionNumberOfText(std::string_view text) {
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    // The number wraps as the record field does: compared as u16.
    std::uint16_t v = 0;
    for (const char c : text.substr(0, dash)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // The digits before the first non-digit are added up modulo 65536; e.g. "65537-x" gives 1,
        // and a text starting with '-' gives 0.
        v = static_cast<std::uint16_t>(v * 10 + (c - '0'));
    }
    return v;
}

bool RulingsQuestions::Open(const std::string& path) {
    if (!m_file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite)) return false;
    m_nLength = m_file.GetLength();
    m_nCount = 0;
    // An empty file has no questions and is not reported. One to three bytes cannot hold the count
    // and are reported. Open still returns true, and the caller goes on with zero questions.
    if (m_nLength < 4) {
        if (m_nLength != 0) Damaged("the question count does not fit the file");
        return true;
    }
    unsigned char b[4];
    m_file.ReadAt(0, b, 4);
    const auto n = static_cast<std::int32_t>(LeReader(std::string_view(reinterpret_cast<char*>(b), 4)).u32());
    // The count is read as signed. A negative count, or n offsets running past the file, leaves
    // the count at 0.
    if (n < 0 || 4 + 4 * static_cast<std::uint64_t>(n) > m_nLength) {
        Damaged("the question count " + std::to_string(n) + " does not fit the file");
        return true;
    }
    m_nCount = n;
    return true;
}

void RulingsQuestions::Damaged(const std::string& reason) {
    // Only the first damage reaches m_damaged; later reasons are dropped.
    if (m_bReported) return;
    m_bReported = true;
    if (m_damaged) m_damaged({m_file.GetFilePath(), reason});
}

std::optional<std::string> RulingsQuestions::Text(int i) {
    if (i < 0 || i >= m_nCount) {
        Damaged("question index " + std::to_string(i) + " beyond the count " + std::to_string(m_nCount));
        return std::nullopt;
    }
    unsigned char b[8]{};
    // The last question has no following offset, so only 4 bytes are read. Its text runs to the
    // end of the file, and the zeroed second half of b is not used.
    const bool last = i + 1 == m_nCount;
    m_file.ReadAt(4 + 4 * static_cast<std::uint64_t>(i), b, last ? 4 : 8);
    LeReader bounds(std::string_view(reinterpret_cast<char*>(b), 8));
    const std::uint32_t first = bounds.u32();
    const std::uint32_t next = bounds.u32();
    // An offset with its top bit set is pushed past the file length, so the check below rejects
    // it.
    const std::uint64_t begin = static_cast<std::int32_t>(first) < 0 ? m_nLength + 1 : first;
    const std::uint64_t end = last ? m_nLength : next;
    const std::uint64_t tableEnd = 4 + 4 * static_cast<std::uint64_t>(m_nCount);
    // A text must start after the offset table, not end before it starts, and end within the file.
    if (begin < tableEnd || begin > end || end > m_nLength) {
        Damaged("the text offsets of question " + std::to_string(i) + " do not fit the file");
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(end - begin), '\0');
    if (!text.empty()) m_file.ReadAt(begin, text.data(), static_cast<std::uint32_t>(text.size()));
    return text;
}

bool AnswerLocationFile::Open(const std::string& path) {
    if (!m_file.Open(path, CFileA::modeRead | CFileA::shareDenyWrite)) return false;
    // Trailing bytes too few for a whole record are not counted.
    m_nCount = static_cast<int>(std::min<std::uint64_t>(m_file.GetLength() / kAnswerRecordSize,
                                                        std::numeric_limits<int>::max()));
    return true;
}

AnswerLocationRec AnswerLocationFile::Read(int index) {
    char b[kAnswerRecordSize];
    m_file.ReadAt(static_cast<std::uint64_t>(index) * kAnswerRecordSize, b, kAnswerRecordSize);
    return parseAnswerRecord(std::string_view(b, kAnswerRecordSize));
}

int AnswerLocationFile::FindAnswer(std::uint16_t question) {
    // The search needs the records sorted by question. Among equal records, which one is found
    // depends on where the halving lands.
    int lo = 0, hi = m_nCount - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const std::uint16_t n = Read(mid).question;
        if (n == question) return mid;
        if (question < n) hi = mid - 1;
        else lo = mid + 1;
    }
    return -1;
}

std::vector<AnswerLocationRec> AnswerLocationFile::RecordsOf(std::uint16_t question) {
    std::vector<AnswerLocationRec> records;
    // FindAnswer lands on any record of the question. The loop below steps back to the first of
    // the run, and the next one collects forward until the number changes.
    int i = FindAnswer(question);
    if (i < 0) return records;
    while (i > 0 && Read(i - 1).question == question) --i;
    for (; i < m_nCount; ++i) {
        const AnswerLocationRec r = Read(i);
        if (r.question != question) break;
        records.push_back(r);
    }
    return records;
}

}  // namespace vlm::nav
