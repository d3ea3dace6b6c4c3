/*
 * Converts the 15-byte answer-location record to and from its fields, little-endian and in one
 * fixed field order, so a written record parses back equal.
 */
#include "app/core/answer_location_record.h"

#include "platform/le_bytes.h"

namespace vlm {

AnswerLocationRec parseAnswerRecord(std::string_view b) {
    // Read order is u16, three u32 cast back to signed, then u8: 2 + 12 + 1 = 15 bytes.
    LeReader r(b);
    AnswerLocationRec rec;
    rec.question = r.u16();
    rec.book = static_cast<std::int32_t>(r.u32());
    rec.start = static_cast<std::int32_t>(r.u32());
    rec.end = static_cast<std::int32_t>(r.u32());
    rec.part = r.u8();
    return rec;
}

std::string answerRecordBytes(const AnswerLocationRec& r) {
    std::string b;
    appendU16(b, r.question);
    appendU32(b, static_cast<std::uint32_t>(r.book));
    appendU32(b, static_cast<std::uint32_t>(r.start));
    appendU32(b, static_cast<std::uint32_t>(r.end));
    appendU8(b, r.part);
    return b;
}

}  // namespace vlm
