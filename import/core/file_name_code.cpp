#include "import/core/file_name_code.h"

#include "app/core/code_table_stand_in.h"
#include "app/core/interface_texts.h"
#include "platform/bounded_read.h"
#include "platform/le_bytes.h"

#include <QString>

#include <algorithm>

namespace vlm::import {

namespace {

// A table file must hold 256 units of two little-endian bytes each; anything after them is
// ignored.
constexpr std::uint64_t kCodeTableBytes = 512;
constexpr char kReplacement = '?';

}  // namespace

FileNameCode::FileNameCode(const std::array<std::uint16_t, 256>& units) : m_bHasTable(true) {
    for (std::size_t c = 0; c < units.size(); ++c) {
        // A code the table leaves empty stands for no letter a name may hold.
        m_units[c] = units[c] != 0 || c == 0 ? static_cast<char16_t>(units[c]) : char16_t{kReplacement};
        // An empty unit never enters m_codes, so a 0 unit in a name finds no code.
        if (units[c] != 0) m_codes.emplace_back(static_cast<char16_t>(units[c]), static_cast<std::uint8_t>(c));
    }
    // The lowest code of a unit the table gives twice.
    std::stable_sort(m_codes.begin(), m_codes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The pairs were added in rising code order and stable_sort keeps that order among equal
    // units, so unique keeps the lowest code. For example, if codes 65 and 200 both give U+0041,
    // only (U+0041, 65) stays.
    m_codes.erase(std::unique(m_codes.begin(), m_codes.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                  m_codes.end());
}

// Asks the texts for the Unicode of each single byte and keeps only its first UTF-16 unit. A byte
// with no text becomes 0, which the constructor turns into the replacement. Null texts give the
// pass-through object.
FileNameCode FileNameCode::Of(const vlm::InterfaceTexts* texts) {
    if (!texts) return {};
    std::array<std::uint16_t, 256> units{};
    for (std::size_t c = 0; c < units.size(); ++c) {
        const char code = static_cast<char>(c);
        const QString unit = texts->CodeToUnicode(std::string_view(&code, 1));
        units[c] = unit.isEmpty() ? 0 : unit.at(0).unicode();
    }
    return FileNameCode(units);
}

std::optional<FileNameCode> FileNameCode::Read(const std::string& path) {
    const std::optional<std::string> bytes = vlm::readWholeFile(path, 1 << 20);
    if (!bytes || bytes->size() < kCodeTableBytes) return std::nullopt;
    vlm::LeReader in(*bytes);
    std::array<std::uint16_t, 256> units{};
    for (auto& unit : units) unit = in.u16();
    return FileNameCode(units);
}

std::optional<std::string> FileNameCode::ToCode(std::string_view onDisk, bool replaceUnknown) const {
    if (!m_bHasTable) return std::string(onDisk);
    const QString wide = QString::fromUtf8(onDisk.data(), static_cast<qsizetype>(onDisk.size()));
    const auto find = [this](char16_t unit) -> std::optional<std::uint8_t> {
        // lower_bound relies on m_codes being sorted by unit, which the constructor guarantees.
        const auto it = std::lower_bound(m_codes.begin(), m_codes.end(), unit,
                                         [](const auto& pair, char16_t u) { return pair.first < u; });
        if (it != m_codes.end() && it->first == unit) return it->second;
        return std::nullopt;
    };
    std::string code;
    code.reserve(static_cast<std::size_t>(wide.size()));
    // QString iterates UTF-16 units, so a character outside the BMP is looked up as two surrogate
    // units and yields two bytes or fails.
    for (const QChar ch : wide) {
        const char16_t unit = ch.unicode();
        std::optional<std::uint8_t> c = find(unit);
        if (!c) c = find(vlm::codeTableStandIn(unit));
        if (!c && !replaceUnknown) return std::nullopt;
        code += c ? static_cast<char>(*c) : kReplacement;
    }
    return code;
}

std::optional<std::string> FileNameCode::Spelled(std::string_view onDisk) const { return ToCode(onDisk, false); }

std::string FileNameCode::Shown(std::string_view onDisk) const { return *ToCode(onDisk, true); }

std::string FileNameCode::OnDisk(std::string_view code) const {
    if (!m_bHasTable) return std::string(code);
    QString wide;
    wide.reserve(static_cast<qsizetype>(code.size()));
    // A code the table left empty comes back as '?'; toStdString encodes the result as UTF-8.
    for (const char c : code) wide += QChar(m_units[static_cast<unsigned char>(c)]);
    return wide.toStdString();
}

std::optional<std::string> FileNameCode::Exactly(std::string_view onDisk) const {
    std::optional<std::string> code = Spelled(onDisk);
    if (!code || OnDisk(*code) != onDisk) return std::nullopt;
    return code;
}

std::string FileNameCode::SpelledOnDisk(std::string_view onDisk) const {
    const std::optional<std::string> code = Spelled(onDisk);
    return code ? OnDisk(*code) : std::string(onDisk);
}

}  // namespace vlm::import
