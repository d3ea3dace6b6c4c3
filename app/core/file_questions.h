#pragma once
// How the file class asks its retry questions: through the shared services
// when they exist (so the message's record and switch apply), else straight to
// the installed asker.
#include <string>

namespace vlm {

class MessageAsker;

int askFileQuestion(int message, const std::string& path);

// The shared services register themselves as the asker of numbered messages;
// nullptr unregisters.
void setFileQuestionAsker(MessageAsker* asker);

}  // namespace vlm
