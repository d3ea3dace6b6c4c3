#pragma once
// The program's four fonts (entries 50 to 53): freely licensed TrueType
// fonts of the system, renamed to the families the styles name, as their
// licences ask of a modified font.
#include <string>
#include <vector>

namespace vlm::builder {

struct ProgramFontSource {
    int entry;
    std::string family;      // the new family name
    std::string postScript;  // the new PostScript name (no blanks)
    std::string sourcePath;  // below the system font folder
    std::string package;     // the Debian package that installs it
};

std::vector<ProgramFontSource> programFontSources();

// The font in bytes with its naming table replaced: family, subfamily
// "Regular", full, unique and PostScript names are the new ones, copyright,
// version and licence texts stay, and a description names the original.
// Throws std::runtime_error on a file that is not a TrueType font.
std::string renamedFont(const std::string& fontBytes, const std::string& family, const std::string& postScript);

// The family name (name 1, Windows platform) of a TrueType font; empty when
// there is none. Throws std::runtime_error on a file that is not a font.
std::string fontFamilyName(const std::string& fontBytes);

// Writes entries 50 to 53 from the fonts below systemFontFolder.
void writeProgramFonts(const std::string& libraryFolder, const std::string& systemFontFolder);

}  // namespace vlm::builder
