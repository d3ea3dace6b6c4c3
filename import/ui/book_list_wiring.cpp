#include "import/ui/book_list_wiring.h"

#include "app/core/cod_engin.h"
#include "app/core/data_file_entries.h"
#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/program_lists.h"
#include "app/core/share.h"
#include "app/core/user_files.h"
#include "frame/ui/main_frame.h"
#include "import/core/karbar_data.h"
#include "platform/ini_file.h"

#include <filesystem>

namespace vlm::import {

namespace {
// The coded table file among the data files.
}  // namespace

BookListContext MakeBookListContext(CShare& share, const ProgramLists& lists, UserFiles& files, CMainFrame& frame,
                                    CKarbarData& karbar) {
    BookListContext context;
    context.libraryGroupCount = lists.g_nLibraryGroups;
    context.groupCount = lists.g_nLibraryGroups + lists.g_nUserGroups;
    context.uiLanguage = frame.UiLanguageIndex();
    context.findTextLanguages = [&share, &karbar] {
        const std::string path = share.FilePath(vlm::entry::kTableDump);
        CCodEngin engine;
        if (!engine.Open(path)) return false;
        if (!engine.ReadTableDirectory()) {
            share.MessBox(vlm::message::kLibraryFileDamaged, vlm::PathInText(share, path));
            return false;
        }
        return karbar.FindTextLanguages(engine) == 1;
    };
    context.checkFreeSpace = [&share, &files](std::uint64_t bytes) {
        // The coding folder of the ini ([paths] pathcoding); an empty value
        // is refused by the check itself rather than taken as the root.
        vlm::IniFile ini;
        ini.load(share.m_strIniPath);
        std::string folder = ini.value("paths", "pathcoding");
        if (!folder.empty()) {
            // A relative folder is the program folder's; one the wizard has
            // not made yet is measured on the folder that will hold it.
            std::filesystem::path p(folder);
            if (p.is_relative()) p = std::filesystem::path(share.m_strCurrentFolder) / p;
            std::error_code ec;
            while (!std::filesystem::exists(p, ec) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
            folder = p.string();
        }
        return files.CheckFreeSpace(bytes, folder);
    };
    return context;
}

void LoadWizardGroupsAndLanguages(const CShare& share, const ProgramLists& lists, CMainFrame& frame, CKarbarData& karbar) {
    GroupFileSources sources;
    // Arabic, Farsi, English: data-file entries 24, 26, 25.
    const int entries[3] = {24, 26, 25};
    for (int lang = 0; lang < 3; ++lang) {
        sources.libraryFiles[static_cast<std::size_t>(lang)] = share.FilePath(entries[lang]);
        sources.personalFiles[static_cast<std::size_t>(lang)] = share.AddFilePath(entries[lang]);
    }
    sources.libraryGroupCount = lists.g_nLibraryGroups;
    sources.personalGroupCount = lists.g_nUserGroups;
    karbar.LoadGroupsAndLanguages(sources, frame.m_astrTagNames);
}

}  // namespace vlm::import
