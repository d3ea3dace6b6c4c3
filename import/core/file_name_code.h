#pragma once
// One rule for the names of the user's books' files: on disk a name is in
// the system's encoding (UTF-8); in the collection's tables (the books
// table's file fields, the paths the collection descriptor hands over) it
// is in the program's 8-bit code, as every other text there. Names cross
// here, at the boundary, through the code table (data-file entry 78).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlm {
class InterfaceTexts;
}

namespace vlm::import {

class FileNameCode {
public:
    // Without a code table (a tool or a test that has none) names pass byte
    // for byte.
    FileNameCode() = default;
    // The UTF-16 unit of each of the 256 codes.
    explicit FileNameCode(const std::array<std::uint16_t, 256>& units);
    // The running program's table; byte for byte without texts.
    static FileNameCode Of(const vlm::InterfaceTexts* texts);
    // The table file (256 little-endian UTF-16 units first); nothing when it
    // is missing or too short.
    static std::optional<FileNameCode> Read(const std::string& path);

    // The tables' spelling of a name on disk: a letter the code holds only
    // as another letter (the Farsi yeh as the Arabic yeh) is spelled as that
    // letter. Nothing when a character has no code at all.
    std::optional<std::string> Spelled(std::string_view onDisk) const;
    // The name on disk that the tables' spelling stands for.
    std::string OnDisk(std::string_view code) const;
    // A name on disk in the program's code, only when OnDisk gives it back
    // unchanged: a path the tables must lead back to.
    std::optional<std::string> Exactly(std::string_view onDisk) const;
    // What an 8-bit field shows of a name on disk: its spelling, with the
    // replacement for a character the code has no letter for.
    std::string Shown(std::string_view onDisk) const;
    // The name on disk as the tables spell it (the name the program gives its
    // own copy of a user's file); unchanged when it cannot be spelled.
    std::string SpelledOnDisk(std::string_view onDisk) const;

private:
    std::optional<std::string> ToCode(std::string_view onDisk, bool replaceUnknown) const;

    bool m_bHasTable = false;
    std::array<char16_t, 256> m_units{};
    // (unit, lowest code) sorted by unit.
    std::vector<std::pair<char16_t, std::uint8_t>> m_codes;
};

}  // namespace vlm::import
