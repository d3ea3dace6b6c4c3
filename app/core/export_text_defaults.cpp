/*
 * Takes the default export texts from each language's UI strings. In a dialog style set, it
 * replaces each text that still equals some language's default with the current language's.
 * Unreadable string files are left out of the language list.
 */
#include "app/core/export_text_defaults.h"

#include "app/core/ccrc.h"
#include "app/core/indexed_strings.h"

namespace vlm {

ExportTextDefaults exportTextDefaults(const std::vector<std::string>& uiStrings) {
    // A string number past the end of the list gives an empty text, not an error.
    const auto at = [&](std::size_t n) { return n < uiStrings.size() ? uiStrings[n] : std::string(); };
    // Header, separator and footer end with a line break; the spacing text does not.
    return {at(375) + "\r\n", at(380) + "\r\n", at(376) + "\r\n", at(379)};
}

std::vector<ExportTextDefaults> exportTextDefaultsOfLanguages(const Ccrc& files) {
    std::vector<ExportTextDefaults> languages;
    for (const int entry : {71, 72, 73}) {
        IndexedStrings strings;
        // A file that fails to load is skipped, so the list holds 0-3 entries and an entry's place
        // does not tell its language.
        if (loadIndexedStrings(files.FilePath(entry), strings) == LoadResult::Ok)
            languages.push_back(exportTextDefaults(strings.strings));
    }
    return languages;
}

void exportTextsFollowLanguage(DialogStyleSet& set, const std::vector<ExportTextDefaults>& languages,
                               const ExportTextDefaults& current) {
    const auto follow = [&](std::string& text, std::string ExportTextDefaults::*field) {
        for (const ExportTextDefaults& language : languages) {
            // A text the user emptied is not taken for a language's empty default.
            if (text.empty() || text != language.*field) continue;
            // The first language whose default matches wins, and the other languages are not
            // checked.
            text = current.*field;
            return;
        }
    };
    follow(set.exportHeaderText, &ExportTextDefaults::header);
    follow(set.exportSplitterText, &ExportTextDefaults::splitter);
    follow(set.exportFooterText, &ExportTextDefaults::footer);
    follow(set.exportSpacingText, &ExportTextDefaults::spacing);
}

}  // namespace vlm
