/*
 * Loads a message file whose indexed texts are followed by 17-byte records, one per message plus a
 * closing one. load keeps the texts, the path and where the records start. readRecord opens the
 * file again on each call and reads the record together with its successor, whose caption offset
 * marks where this message's caption ends.
 */
#include "app/core/message_catalogue.h"

#include "app/core/filea.h"
#include "platform/le_bytes.h"

namespace vlm {

// Fields in file order: three 32-bit values, one byte and a 32-bit caption offset, 17 bytes in
// all.
MessageRecord MessageRecord::parse(const std::string& b, std::size_t at) {
    MessageRecord r;
    LeReader fields(b, at);
    r.type = fields.u32();
    r.iconId = fields.u32();
    r.focusId = fields.u32();
    r.checkBox = fields.u8();
    r.captionOffset = fields.u32();
    return r;
}

void MessageRecord::appendTo(std::string& b) const {
    appendU32(b, type);
    appendU32(b, iconId);
    appendU32(b, focusId);
    appendU8(b, checkBox);
    appendU32(b, captionOffset);
}

LoadResult MessageCatalogue::load(const std::string& path) {
    // Cleared first, so a failed load leaves count() at 0 and every text() empty.
    texts_.clear();
    path_ = path;
    std::string bytes;
    const LoadResult r = loadResultOf(readFileBounded(path, kMaxDataFileBytes, bytes));
    if (r != LoadResult::Ok) return r;
    IndexedStrings strings;
    if (!parseIndexedStrings(bytes, strings)) return LoadResult::Damaged;
    // The records, one per message plus the closing one, must follow the texts.
    const std::uint64_t recordsEnd =
        static_cast<std::uint64_t>(strings.endOffset) + (strings.strings.size() + 1) * MessageRecord::kSize;
    if (recordsEnd > bytes.size()) return LoadResult::Damaged;
    texts_ = std::move(strings.strings);
    recordBase_ = strings.endOffset;
    return LoadResult::Ok;
}

const std::string& MessageCatalogue::text(int n) const {
    static const std::string empty;
    // A static empty string, so the reference stays valid for numbers outside the file.
    return n >= 1 && n <= count() ? texts_[static_cast<std::size_t>(n - 1)] : empty;
}

std::optional<MessageRecord> MessageCatalogue::readRecord(int n, std::string* caption) const {
    if (n < 1 || n > count()) return std::nullopt;
    CFileA file;
    if (!file.Open(path_, CFileA::modeRead | CFileA::shareDenyWrite, 0)) return std::nullopt;
    const std::uint64_t length = file.GetLength();
    const std::uint64_t at = recordBase_ + static_cast<std::uint64_t>(n - 1) * MessageRecord::kSize;
    // Both record n and record n + 1 must lie in the file; the closing record gives the last
    // message its successor.
    if (at + 2 * MessageRecord::kSize > length) return std::nullopt;
    std::string records(2 * MessageRecord::kSize, '\0');
    file.Seek(static_cast<std::int64_t>(at), CFileA::begin);
    if (file.Read(records.data(), static_cast<std::uint32_t>(records.size())) != records.size()) return std::nullopt;
    const MessageRecord r = MessageRecord::parse(records, 0);
    const MessageRecord next = MessageRecord::parse(records, MessageRecord::kSize);
    // The caption runs from this record's offset to the next one's. The offsets must not decrease,
    // must stay inside the file and must span less than kMaxIndexedStringLength: offsets 300 and
    // 312 give a 12-byte caption.
    if (next.captionOffset < r.captionOffset || next.captionOffset > length ||
        next.captionOffset - r.captionOffset >= kMaxIndexedStringLength)
        return std::nullopt;
    if (caption) {
        caption->assign(next.captionOffset - r.captionOffset, '\0');
        file.Seek(r.captionOffset, CFileA::begin);
        // Cut to the bytes actually read.
        caption->resize(file.Read(caption->data(), static_cast<std::uint32_t>(caption->size())));
    }
    return r;
}

}  // namespace vlm
