#include "import/ui/book_list_wiring.h"

#include "app/core/cod_engin.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/ui/vlm1_app.h"
#include "frame/ui/main_frame.h"
#include "import/core/karbar_data.h"
#include "platform/ini_file.h"

#include <filesystem>

namespace vlm::import {

namespace {
// The coded table file among the data files.
}  // namespace

BookListContext MakeBookListContext(Cvlm1App& app, CMainFrame& frame, CKarbarData& karbar) {
    BookListContext context;
    context.libraryGroupCount = app.g_nLibraryGroups;
    context.groupCount = app.g_nLibraryGroups + app.g_nUserGroups;
    context.uiLanguage = frame.UiLanguageIndex();
    context.findTextLanguages = [&app, &karbar] {
        const std::string path = app.FilePath(vlm::entry::kTableDump);
        CCodEngin engine;
        if (!engine.Open(path)) return false;
        if (!engine.ReadTableDirectory()) {
            app.MessBox(vlm::message::kLibraryFileDamaged, path);
            return false;
        }
        return karbar.FindTextLanguages(engine) == 1;
    };
    context.checkFreeSpace = [&app](std::uint64_t bytes) {
        // The coding folder of the ini ([paths] pathcoding); an empty value
        // is refused by the check itself rather than taken as the root.
        vlm::IniFile ini;
        ini.load(app.m_strIniPath);
        std::string folder = ini.value("paths", "pathcoding");
        if (!folder.empty()) {
            // A relative folder is the program folder's; one the wizard has
            // not made yet is measured on the folder that will hold it.
            std::filesystem::path p(folder);
            if (p.is_relative()) p = std::filesystem::path(app.m_strCurrentFolder) / p;
            std::error_code ec;
            while (!std::filesystem::exists(p, ec) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
            folder = p.string();
        }
        return app.CheckFreeSpace(bytes, folder);
    };
    return context;
}

void LoadWizardGroupsAndLanguages(Cvlm1App& app, CMainFrame& frame, CKarbarData& karbar) {
    GroupFileSources sources;
    // Arabic, Farsi, English: data-file entries 24, 26, 25.
    const int entries[3] = {24, 26, 25};
    for (int lang = 0; lang < 3; ++lang) {
        sources.libraryFiles[static_cast<std::size_t>(lang)] = app.FilePath(entries[lang]);
        sources.personalFiles[static_cast<std::size_t>(lang)] = app.AddFilePath(entries[lang]);
    }
    sources.libraryGroupCount = app.g_nLibraryGroups;
    sources.personalGroupCount = app.g_nUserGroups;
    karbar.LoadGroupsAndLanguages(sources, frame.m_astrTagNames);
}

}  // namespace vlm::import
