#pragma once
// What the readers and writers of the user's files are handed: the files and
// their protocol, the interface texts for what they show, the asker and the
// trace. References only: the program's wiring owns the services.
namespace vlm {

class UserFiles;
class InterfaceTexts;
class MessageAsker;
class StepTrace;

struct UserFileServices {
    UserFiles& files;
    const InterfaceTexts& texts;
    MessageAsker& asker;
    StepTrace& trace;
};

}  // namespace vlm
