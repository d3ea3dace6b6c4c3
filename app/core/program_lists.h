#pragma once
// The lists the start-up reads once and the windows only look up: the menu
// strings, the language and style file names, the export names, the
// conditions' delimiters and the book groups' counts and range choice.
#include "app/core/menu_strings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm {

struct ProgramLists {
    MenuStringTable m_menu;
    std::array<std::string, 8> g_astrLanguageFiles;
    std::string g_strUserGroupsFile;
    std::vector<std::string> g_astrStyleNames;
    std::array<std::string, 2> g_astrExportExt, g_astrExportWildcard, g_astrExportFilter;
    std::array<std::string, 2> m_conditionDelimiters;
    // The counts of the library's and the personal collection's groups (their
    // names are the library data's) and the range books page's choice.
    int g_nLibraryGroups = 0, g_nUserGroups = 0;
    std::vector<std::uint8_t> g_abRangeGroups;
};

}  // namespace vlm
