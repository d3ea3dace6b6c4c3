#pragma once
// The plain system message box: used where the program's own message dialog is
// not available (construction failures, the file class's internal errors).
#include <functional>
#include <string>
#include <type_traits>

namespace vlm {

enum class SystemIcon { Information, Warning };

using SystemMessageHook =
    std::function<void(const std::string& caption, const std::string& text, SystemIcon icon)>;

// Shows text (UTF-8) under caption. Without a hook it goes to standard error.
void showSystemMessage(const std::string& caption, const std::string& text,
                       SystemIcon icon = SystemIcon::Information);
void setSystemMessageHook(SystemMessageHook hook);
// A hook that reads the caption and the text only.
template <typename Hook>
    requires std::is_invocable_v<Hook&, const std::string&, const std::string&>
void setSystemMessageHook(Hook hook) {
    setSystemMessageHook(SystemMessageHook(
        [hook = std::move(hook)](const std::string& caption, const std::string& text, SystemIcon) mutable {
            hook(caption, text);
        }));
}

// "Internal Error in %s line %s!" with caption "Error".
void showInternalError(const std::string& source, const std::string& line);

}  // namespace vlm
