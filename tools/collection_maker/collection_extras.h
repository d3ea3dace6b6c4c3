#pragma once
// What a made collection keeps besides its books' texts and appendices: the
// reference tools files (add_F1017, add_F1018) and the rulings answers
// (add_F1005). Both name books by number, and the maker cannot make them
// from texts. The installed collection's files go with its books when those
// keep their numbers (the add road lists them first, in their order); else
// the library's tools files stand in (the tools page of a collection reads
// the collection's files for every book) and no answer is kept.
#include "tools/collection_maker/wizard_handover.h"

#include <string>
#include <vector>

namespace vlm::maker {

struct ExtrasSources {
    std::string installedFolder;         // the installed collection's folder, ends in '/'; empty when none
    std::string libraryTools, libraryToolBooks;  // the library's entries 18 and 17
};

// Whether the installed collection's books head table in their order (same
// title and text file name), so their numbers stay.
bool InstalledBooksLead(const std::string& installedFolder, const std::vector<WizardBookTexts>& table);

// Writes add_F1005, add_F1017 and add_F1018 into folder (ends in '/').
void WriteCollectionExtras(const std::string& folder, const ExtrasSources& sources,
                           const std::vector<WizardBookTexts>& table);

// After a whole collection was made: the converted texts and archives it
// read from the input folder and the descriptor go, so that runs do not
// pile up; nothing outside the input folder is touched.
void RemoveConsumedInput(const std::string& codingFolder, const WizardDescriptor& descriptor,
                         const std::vector<WizardBookTexts>& table);

}  // namespace vlm::maker
