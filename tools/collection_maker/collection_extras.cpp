#include "tools/collection_maker/collection_extras.h"

#include "platform/le_bytes.h"
#include "import/core/book_row.h"
#include "import/core/text_converter.h"
#include "platform/bounded_read.h"
#include "tools/builder/library_builder.h"
#include "tools/builder/personal_collection_writer.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vlm::maker {

namespace {

constexpr std::size_t kTitle = 1, kTextFileName = 14;

std::optional<std::string> ReadIfThere(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
    return readWholeFile(path);
}

std::string WithoutMark(const std::string& title) { return title.rfind("@ ", 0) == 0 ? title.substr(2) : title; }

// The wizard hands text file names over in upper case.
std::string UpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::size_t PositionOf(int column) {
    const auto at = std::find(vlm::import::kPositionColumn.begin(), vlm::import::kPositionColumn.end(), column);
    return static_cast<std::size_t>(at - vlm::import::kPositionColumn.begin());
}

}  // namespace

bool InstalledBooksLead(const std::string& installedFolder, const std::vector<WizardBookTexts>& table) {
    if (installedFolder.empty()) return false;
    const auto bytes = ReadIfThere(installedFolder + "add_F1012");
    if (!bytes || bytes->size() < 4) return false;
    // The first text follows the records: its offset counts them.
    const std::uint32_t first = LeReader(*bytes).u32();
    if (first == 0 || first % 239 != 0) return false;
    const auto installed = ParseWizardBooksTable(*bytes, first / 239);
    if (!installed || installed->empty() || installed->size() > table.size()) return false;
    for (std::size_t b = 0; b < installed->size(); ++b)
        if (WithoutMark((*installed)[b][kTitle]) != WithoutMark(table[b][kTitle]) ||
            UpperAscii((*installed)[b][kTextFileName]) != UpperAscii(table[b][kTextFileName]))
            return false;
    return true;
}

void WriteCollectionExtras(const std::string& folder, const ExtrasSources& sources,
                           const std::vector<WizardBookTexts>& table) {
    const bool keep = InstalledBooksLead(sources.installedFolder, table);
    const auto installed = [&](int n) -> std::optional<std::string> {
        if (!keep) return std::nullopt;
        return ReadIfThere(vlm::builder::personalFileIn(sources.installedFolder, n));
    };
    const auto tools = installed(18), toolBooks = installed(17);
    // The two tools files go together: one of each source would not fit.
    const bool installedTools = tools && toolBooks && !tools->empty() && !toolBooks->empty();
    const auto libraryTools = ReadIfThere(sources.libraryTools), libraryToolBooks = ReadIfThere(sources.libraryToolBooks);
    vlm::builder::writeFile(vlm::builder::personalFileIn(folder, 18),
                            installedTools ? *tools : libraryTools.value_or(std::string()));
    vlm::builder::writeFile(vlm::builder::personalFileIn(folder, 17),
                            installedTools ? *toolBooks : libraryToolBooks.value_or(std::string()));
    vlm::builder::writeFile(vlm::builder::personalFileIn(folder, 5), installed(5).value_or(std::string()));
}

void RemoveConsumedInput(const std::string& codingFolder, const WizardDescriptor& descriptor,
                         const std::vector<WizardBookTexts>& table) {
    const std::string input = codingFolder + "input/";
    std::vector<std::string> consumed = descriptor.textPaths;
    const std::size_t archive = PositionOf(vlm::import::MasirFileMolhaq);
    for (const WizardBookTexts& book : table)
        if (archive < book.size() && !book[archive].empty()) consumed.push_back(book[archive]);
    for (const std::string& path : consumed) {
        if (!vlm::import::LiesInside(path, input)) continue;
        std::error_code ec;
        fs::remove(path, ec);
    }
    std::error_code ec;
    fs::remove(codingFolder + "shvnintr.fce", ec);
}

}  // namespace vlm::maker
