#pragma once
// The interface texts of a test that made no shared services: English, no
// numbered strings or captions, and Latin-1 as the text code. A window built
// alone shows what its own code puts in it, nothing read from a library.
#include "app/core/interface_texts.h"
#include "app/core/ccrc.h"

namespace vlm::test {

class EnglishTexts final : public vlm::InterfaceTexts {
public:
    std::uint8_t InterfaceLanguage() const override { return kLangEnglish; }
    std::uint8_t TypingLanguage() const override { return kLangEnglish; }
    const std::string& UiString(int) const override { return m_none; }
    const std::string& Caption(int) const override { return m_none; }
    const std::string& EnglishCaption(int) const override { return m_none; }
    QString CodeToUnicode(std::string_view code) const override {
        return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    }
    std::string UnicodeToCode(const QString& text) const override { return text.toLatin1().toStdString(); }
    std::uint8_t KeyToCode(std::uint16_t) const override { return 0; }
    std::uint8_t LatinToLocal(char16_t latin) const override { return latin < 128 ? static_cast<std::uint8_t>(latin) : 0; }
    void FormatLocalDate(std::string& result) const override { result.clear(); }

private:
    std::string m_none;
};

}  // namespace vlm::test
