#pragma once
// The book list page's context in the running program: the group counts of
// the loaded library, the frame's interface language, the text-language
// table of the coded table file and the free-space check of the coding folder.
#include "import/ui/book_list_context.h"

class CKarbarData;
class CMainFrame;
class Cvlm1App;

namespace vlm::import {

BookListContext MakeBookListContext(Cvlm1App& app, CMainFrame& frame, CKarbarData& karbar);

// The wizard state's group names (library, then personal groups) and text
// languages from the loaded library and the frame's tag names.
void LoadWizardGroupsAndLanguages(Cvlm1App& app, CMainFrame& frame, CKarbarData& karbar);

}  // namespace vlm::import
