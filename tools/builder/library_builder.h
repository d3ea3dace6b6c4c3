#pragma once
// Writes the sample library: the ini at the top of the folder and every file
// it names.
#include "tools/builder/library_layout.h"

#include <string>

namespace vlm::builder {

struct BuildOptions {
    std::string resourcesDir = VLM_RESOURCES_DIR;
    IniSettings ini;
    // Where the system's fonts are installed (the program's fonts are made from them).
    std::string systemFontFolder = "/usr/share/fonts";
};

// Throws std::runtime_error with a readable reason when a source is bad or a
// file cannot be written.
void buildLibrary(const std::string& folder, const BuildOptions& options = {});

// The interface texts of one language compiled into the three files of
// entries 62-64, 68-70 and 71-73.
void writeLanguageFiles(const std::string& folder, const BuildOptions& options);

void writeFile(const std::string& path, const std::string& bytes);

}  // namespace vlm::builder
