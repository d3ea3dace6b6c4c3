#pragma once
// What the import wizard leaves in its coding folder for the collection
// maker: the descriptor "shvnintr.fce" (the library's dictionary values, the
// user's names, the versions, the work folders, the table and status files,
// and the books' converted texts) and the books table "data/add_F1012" (25
// catalogue texts per book, located by the first 25 field offsets of each
// 239-byte record).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::maker {

struct WizardDescriptor {
    std::uint16_t dictionaryValueA = 0, dictionaryValueB = 0, wordLength = 0;
    std::uint32_t libraryBookCount = 0;
    std::uint16_t toolsValueA = 0, toolsValueB = 0;
    std::string userName, organizationName;
    std::string exeVersion, dataVersion, mergeVersion, codingVersion;
    std::string inputFolder, attachFolder, dataFolder, codingFolder, tempFolder;
    std::string tablePath, statusPath;
    std::vector<std::string> textPaths;  // one per book, in book order
};

// Nothing when the bytes are cut short, a length passes the end, or bytes are left over.
std::optional<WizardDescriptor> ParseWizardDescriptor(std::string_view bytes);

using WizardBookTexts = std::array<std::string, 25>;

// The books table of count books; nothing when a record or a field lies
// outside the bytes or the fields run backwards.
std::optional<std::vector<WizardBookTexts>> ParseWizardBooksTable(std::string_view bytes, std::uint32_t count);

}  // namespace vlm::maker
