#pragma once
// The answer-location record of the rulings (library and personal
// collection): 15 bytes, u16 question number, i32 book (0-based within its
// own collection), i32 start and i32 end character positions in the text
// part, u8 part. The files hold the records sorted by question number, no
// header; the builder writes them and the rulings page reads them.
#include <cstdint>
#include <string>
#include <string_view>

namespace vlm {

inline constexpr int kAnswerRecordSize = 15;

struct AnswerLocationRec {
    std::uint16_t question = 0;
    std::int32_t book = 0;   // 0-based within its own collection
    std::int32_t start = 0;  // character position in the text part
    std::int32_t end = 0;
    std::uint8_t part = 0;   // 0 main text, 1 commentary, 2 footnotes
    bool operator==(const AnswerLocationRec&) const = default;
};

// bytes holds at least kAnswerRecordSize bytes.
AnswerLocationRec parseAnswerRecord(std::string_view bytes);
std::string answerRecordBytes(const AnswerLocationRec& r);

}  // namespace vlm
