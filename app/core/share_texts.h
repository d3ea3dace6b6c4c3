#pragma once
// The interface texts of the shared services, as the program's wiring hands
// them to the engine and the control kit.
#include "app/core/interface_texts.h"

class CShare;

namespace vlm {

class ShareTexts final : public InterfaceTexts {
public:
    explicit ShareTexts(const CShare& share) : share_(share) {}

    std::uint8_t InterfaceLanguage() const override;
    std::uint8_t TypingLanguage() const override;
    const std::string& UiString(int n) const override;
    const std::string& Caption(int n) const override;
    const std::string& EnglishCaption(int n) const override;
    QString CodeToUnicode(std::string_view code) const override;
    std::string UnicodeToCode(const QString& text) const override;
    std::uint8_t KeyToCode(std::uint16_t key) const override;
    std::uint8_t LatinToLocal(char16_t latin) const override;
    void FormatLocalDate(std::string& result) const override;

private:
    const CShare& share_;
};

}  // namespace vlm
