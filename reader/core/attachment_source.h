#pragma once
// Where a book window's attachments pane finds its entries: the entries that
// cover a main-text position, and an entry's bytes from its data file. The
// appendices (one reader of the appendix index for the whole program) answer
// it; the wiring hands it to the main frame, which hands it to each window.
#include "app/core/appendix_index.h"

#include <string>
#include <vector>

namespace vlm::reader {

class AttachmentSource {
public:
    virtual ~AttachmentSource() = default;
    // The entries of book (program-wide, 0-based) that cover position;
    // true when they differ from the previous call's.
    virtual bool FindAppendicesAt(int book, int position) = 0;
    virtual const std::vector<MolhaqArray>& Found() const = 0;
    // The bytes of entry (found for book); false with a reason when its data
    // file is unknown or the range lies outside it.
    virtual bool ReadAttachment(int book, const MolhaqArray& entry, std::string& bytes, std::string& error) = 0;
};

}  // namespace vlm::reader
