/*
 * Reads and writes the user's text and dialog style files. The read functions take the bytes
 * through a size-bounded read and hand them to the parsers. The parsers fill a copy of the
 * caller's set and store it only when the whole file checks out. The byte builders write fields in
 * exactly the order the parsers read them, and writeStyleFile puts the result on disk by way of a
 * new file beside the target.
 */
#include "app/core/style_files.h"

#include "platform/le_bytes.h"
#include "platform/bounded_read.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace vlm {
namespace {

// Style files hold a few dozen fixed records: anything near a megabyte is damaged.
constexpr std::uint64_t kLargestStyleFile = 1u << 20;

// Missing stays distinct from Damaged. A file over kLargestStyleFile and a failed read both come
// back as Damaged.
StyleFileState readBytes(const std::string& path, std::string& bytes) {
    switch (readFileBounded(path, kLargestStyleFile, bytes)) {
    case BoundedRead::Read: return StyleFileState::Read;
    case BoundedRead::Missing: return StyleFileState::Missing;
    case BoundedRead::TooLarge:
    case BoundedRead::Failed: break;
    }
    return StyleFileState::Damaged;
}

}  // namespace

// Both readers work on a copy: a damaged file is refused whole, so no
// garbage record ever reaches a font.
StyleFileState parseTextStyleFile(const std::string& b, TextStyleSet& out) {
    // The exact size of 1,636 bytes refuses short and long files alike, and it lets the record
    // reads below go unchecked.
    if (b.size() != kTextStyleFileSize) return StyleFileState::Damaged;
    TextStyleSet set = out;
    set.fontSmoothing = LeReader(b).u32();
    for (std::size_t i = 0; i < set.styles.size(); ++i) set.styles[i] = readStyleRecord(b, 4 + i * StyleRecord::kSize);
    out = std::move(set);
    return StyleFileState::Read;
}

StyleFileState parseDialogStyleFile(const std::string& b, DialogStyleSet& out) {
    DialogStyleSet set = out;
    std::size_t at = 0;
    for (StyleRecord& r : set.styles) {
        // With all four export texts empty, the file is 16 × 68 + 3 × 4 + 4 × 4 = 1,116 bytes, its
        // least size.
        if (at + StyleRecord::kSize > b.size()) return StyleFileState::Damaged;
        r = readStyleRecord(b, at);
        at += StyleRecord::kSize;
    }
    for (std::uint32_t* on : {&set.exportHeaderOn, &set.exportSplitterOn, &set.exportFooterOn}) {
        LeReader field(b, at);
        *on = field.u32();
        if (!field.ok()) return StyleFileState::Damaged;
        at = field.position();
    }
    for (std::string* text : {&set.exportHeaderText, &set.exportSplitterText, &set.exportFooterText,
                              &set.exportSpacingText}) {
        LeReader field(b, at);
        const std::uint32_t n = field.u32();
        if (!field.ok()) return StyleFileState::Damaged;
        at = field.position();
        // The length is compared against the bytes left rather than against at + n, so a huge
        // length cannot wrap the sum.
        if (n > b.size() - at) return StyleFileState::Damaged;
        text->assign(b, at, n);
        at += n;
    }
    // Bytes left after the last text make the file damaged, just as a short file does.
    if (at != b.size()) return StyleFileState::Damaged;
    out = std::move(set);
    return StyleFileState::Read;
}

StyleFileState readTextStyleFile(const std::string& path, TextStyleSet& set) {
    std::string bytes;
    const StyleFileState s = readBytes(path, bytes);
    return s == StyleFileState::Read ? parseTextStyleFile(bytes, set) : s;
}

StyleFileState readDialogStyleFile(const std::string& path, DialogStyleSet& set) {
    std::string bytes;
    const StyleFileState s = readBytes(path, bytes);
    return s == StyleFileState::Read ? parseDialogStyleFile(bytes, set) : s;
}

std::string textStyleFileBytes(const TextStyleSet& set) {
    std::string b;
    // The result is always 1,636 bytes, the size parseTextStyleFile demands.
    b.reserve(kTextStyleFileSize);
    appendU32(b, set.fontSmoothing);
    for (const StyleRecord& r : set.styles) appendStyleRecord(b, r);
    return b;
}

std::string dialogStyleFileBytes(const DialogStyleSet& set) {
    std::string b;
    for (const StyleRecord& r : set.styles) appendStyleRecord(b, r);
    for (const std::uint32_t on : {set.exportHeaderOn, set.exportSplitterOn, set.exportFooterOn}) appendU32(b, on);
    for (const std::string* text : {&set.exportHeaderText, &set.exportSplitterText, &set.exportFooterText,
                                    &set.exportSpacingText}) {
        appendU32(b, static_cast<std::uint32_t>(text->size()));
        b += *text;
    }
    return b;
}

bool writeStyleFile(const std::string& path, const std::string& bytes) {
    const std::string fresh = path + ".new";
    {
        // The stream lives in its own block so that it is closed before the rename. On any failure
        // the part-written file is removed.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::remove(fresh.c_str());
            return false;
        }
    }
    if (std::rename(fresh.c_str(), path.c_str()) != 0) {
        std::remove(fresh.c_str());
        return false;
    }
    return true;
}

}  // namespace vlm
