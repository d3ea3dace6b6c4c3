#pragma once
// The rulings data files: the questions file (i32 N, N x i32 text offsets,
// then the texts "17-wording" back to back) and the answer-location files of
// the library and of the personal collection (records in
// app/core/answer_location_record.h). Both stay open for the whole run;
// every offset and index read from them is checked before it is used.
#include "app/core/answer_location_record.h"
#include "app/core/damaged_file.h"
#include "app/core/filea.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::nav {

// Question indices of a tree node: a key starting with 'b' holds the first
// index at characters 1-5 and the last from character 6 on, read as far as
// they are digits. Nothing for any other key.
struct QuestionRange {
    int first = 0;
    int last = -1;
};
std::optional<QuestionRange> questionRangeOfKey(std::string_view key);

// The decimal number before the first '-' of a question text, as the
// unsigned 16-bit value the answer records carry; nothing without a '-'.
std::optional<std::uint16_t> questionNumberOfText(std::string_view text);

class RulingsQuestions {
public:
    // A required file: CFileA asks to retry; false when the user gave up.
    // A table that does not fit the file counts no question and is reported.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file.IsOpen(); }
    int Count() const { return m_nCount; }
    // The bytes of question i, nothing when i or its offsets do not fit the
    // file (reported once).
    std::optional<std::string> Text(int i);

    std::function<void(const DamagedFile&)> m_damaged;

private:
    void Damaged(const std::string& reason);

    CFileA m_file;
    int m_nCount = 0;
    std::uint64_t m_nLength = 0;
    bool m_bReported = false;
};

class AnswerLocationFile {
public:
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& Path() const { return m_file.GetFilePath(); }
    int Count() const { return m_nCount; }
    AnswerLocationRec Read(int index);
    // Binary search over the sorted records (numbers compared unsigned): the
    // index of a record of the question, -1 when there is none.
    int FindAnswer(std::uint16_t question);
    // Every record of the question in file order, from the first one on.
    std::vector<AnswerLocationRec> RecordsOf(std::uint16_t question);

private:
    CFileA m_file;
    int m_nCount = 0;
};

}  // namespace vlm::nav
