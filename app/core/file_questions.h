#pragma once
// How the file class asks its retry questions: through the shared services
// when they exist (so the message's record and switch apply), else straight to
// the installed asker.
#include <string>

namespace vlm {

int askFileQuestion(int message, const std::string& path);

// The shared services register the function that shows numbered messages.
using MessageFunction = int (*)(int number, const std::string& firstText);
void setFileQuestionFunction(MessageFunction f);

}  // namespace vlm
