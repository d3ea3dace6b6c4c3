#pragma once
// The books table as the import wizard hands it to the collection maker:
// one record of field offsets per book, then the field texts.
#include "app/core/books_inf.h"
#include "platform/le_bytes.h"
#include "tools/collection_maker/wizard_handover.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::test {

inline std::string wizardBooksTable(const std::vector<vlm::maker::WizardBookTexts>& books) {
    std::string records, texts;
    auto offset = static_cast<std::uint32_t>(books.size() * vlm::kBooksInfSize);
    for (const auto& fields : books) {
        std::string record;
        for (const std::string& f : fields) {
            vlm::appendU32(record, offset);
            texts += f;
            offset += static_cast<std::uint32_t>(f.size());
        }
        record.resize(vlm::kBooksInfSize, '\0');
        records += record;
    }
    return records + texts;
}

}  // namespace vlm::test
