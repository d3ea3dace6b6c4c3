/*
 * Asks whether to replace a file the user named, showing its path framed so that it reads
 * correctly inside a right-to-left sentence.
 */
#include "app/core/replace_question.h"

#include "app/core/message_numbers.h"
#include "app/core/path_in_text.h"
#include "app/core/share.h"
#include "app/core/ui_string_numbers.h"
#include "platform/asker.h"
#include "platform/checked_format.h"
#include "platform/message_icons.h"

#include <filesystem>

namespace vlm {

bool askReplaceFile(CShare& share, const std::string& path) {
    constexpr int kTypeYesNo = 4;
    std::error_code ec;
    // Only a confirmed absence skips the question; when existence cannot be checked (ec set), the
    // user is still asked.
    if (!std::filesystem::exists(path, ec) && !ec) return true;
    const std::string shown = PathInText(share, path);
    return share.MessBox(vlm::message::kGivenText,
                         formatChecked(share.UiString(vlm::ui_string::kExistsReplace), {shown}), share.Caption(0),
                         kTypeYesNo, vlm::message_icon::kQuestion) == kYes;
}

}  // namespace vlm
