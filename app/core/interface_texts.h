#pragma once
// The interface texts of the running program: numbered UI strings and
// captions of the interface language, the text code between the program's
// 8-bit code and UTF-16, the typing keyboards and the local date. Engine code
// and the control kit get this at construction or as a parameter; the
// program's wiring makes it over the shared services.
#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

namespace vlm {

class InterfaceTexts {
public:
    virtual ~InterfaceTexts() = default;

    virtual std::uint8_t InterfaceLanguage() const = 0;  // 1 Arabic, 9 English, 41 Farsi
    virtual std::uint8_t TypingLanguage() const = 0;

    // Empty outside the tables.
    virtual const std::string& UiString(int n) const = 0;
    virtual const std::string& Caption(int n) const = 0;
    virtual const std::string& EnglishCaption(int n) const = 0;

    virtual QString CodeToUnicode(std::string_view code) const = 0;
    virtual std::string UnicodeToCode(const QString& text) const = 0;

    // The code a virtual key gives in the typing language (Shift from the key
    // layer's state); 0 for none.
    virtual std::uint8_t KeyToCode(std::uint16_t key) const = 0;
    // The local letter of the key that types latin on a Latin keyboard; 0 for none.
    virtual std::uint8_t LatinToLocal(char16_t latin) const = 0;

    // The current local date and time in the interface language (program code).
    virtual void FormatLocalDate(std::string& result) const = 0;
};

}  // namespace vlm
