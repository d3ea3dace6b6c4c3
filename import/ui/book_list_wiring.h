#pragma once
// The book list page's context in the running program: the group counts of
// the loaded library, the frame's interface language, the text-language
// table of the coded table file and the free-space check of the coding folder.
#include "import/ui/book_list_context.h"

class CKarbarData;
class CMainFrame;
class CShare;

namespace vlm {
struct ProgramLists;
class UserFiles;
}  // namespace vlm

namespace vlm::import {

BookListContext MakeBookListContext(CShare& share, const ProgramLists& lists, UserFiles& files, CMainFrame& frame,
                                    CKarbarData& karbar);

// The wizard state's group names (library, then personal groups) and text
// languages from the loaded library and the frame's tag names.
void LoadWizardGroupsAndLanguages(const CShare& share, const ProgramLists& lists, CMainFrame& frame, CKarbarData& karbar);

}  // namespace vlm::import
