/*
 * Answers each InterfaceTexts query by forwarding it to the CShare it holds by reference. It
 * stores nothing itself, so every answer reflects the shared services' current languages and
 * strings, and the CShare must outlive it.
 */
#include "app/core/share_texts.h"

#include "app/core/share.h"

namespace vlm {

std::uint8_t ShareTexts::InterfaceLanguage() const { return share_.UiLanguage; }
std::uint8_t ShareTexts::TypingLanguage() const { return share_.TypingLanguage; }
const std::string& ShareTexts::UiString(int n) const { return share_.UiString(n); }
const std::string& ShareTexts::Caption(int n) const { return share_.Caption(n); }
const std::string& ShareTexts::EnglishCaption(int n) const { return share_.EnglishCaption(n); }
QString ShareTexts::CodeToUnicode(std::string_view code) const { return share_.CodeToUnicode(code); }
std::string ShareTexts::UnicodeToCode(const QString& text) const { return share_.UnicodeToCode(text); }
std::uint8_t ShareTexts::KeyToCode(std::uint16_t key) const { return share_.KeyToCode(key); }
std::uint8_t ShareTexts::LatinToLocal(char16_t latin) const { return share_.LatinToLocal(latin); }
void ShareTexts::FormatLocalDate(std::string& result) const { share_.FormatLocalDate(result); }

}  // namespace vlm
