#pragma once
// The plain system message box: used where the program's own message dialog is
// not available (construction failures, the file class's internal errors).
#include <functional>
#include <string>

namespace vlm {

using SystemMessageHook = std::function<void(const std::string& caption, const std::string& text)>;

// Shows text (UTF-8) under caption. Without a hook it goes to standard error.
void showSystemMessage(const std::string& caption, const std::string& text);
void setSystemMessageHook(SystemMessageHook hook);

// "Internal Error in %s line %s!" with caption "Error".
void showInternalError(const std::string& source, const std::string& line);

}  // namespace vlm
