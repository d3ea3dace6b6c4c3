#pragma once
// What the readers and writers of the user's files are handed: the files and
// their protocol, the interface texts for what they show, the asker and the
// trace. References only: the program's wiring owns the services.
#include "app/core/owner_declarations.h"

namespace vlm {

struct UserFileServices {
    UserFiles& files;             // the user's files under the backup-and-write-state protocol
    const InterfaceTexts& texts;  // the UI strings and messages shown about them
    MessageAsker& asker;          // the numbered messages that ask the user
    StepTrace& trace;             // what was refused or done, in the trace file
};

}  // namespace vlm
