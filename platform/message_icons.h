#pragma once
// The icon numbers a question names (AskRequest::iconId): the numbers of the
// system icons a message box shows. A number outside the set shows the
// information icon.
namespace vlm::message_icon {

inline constexpr int kError = 32513;
inline constexpr int kQuestion = 32514;
inline constexpr int kWarning = 32515;
inline constexpr int kInformation = 32516;

}  // namespace vlm::message_icon
