#pragma once
// The one way engine code asks the user: numbered messages (their record,
// caption and switch-off from the message file) or a text of its own with
// number 0. The answer is the button code.
#include <string>

namespace vlm {

class MessageAsker {
public:
    virtual ~MessageAsker() = default;
    virtual int MessBox(int number, const std::string& firstText = {}, const std::string& secondText = {},
                        int type = 0, int iconId = 0, int focusId = 1) = 0;
    // Message number with a name in UTF-8 on a line of its own, shown as the
    // user sees it (see AskRequest::shownName).
    virtual int MessBoxNaming(int number, const std::string& utf8Name) = 0;
};

}  // namespace vlm
