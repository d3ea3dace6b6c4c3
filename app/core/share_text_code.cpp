// Conversion between the program's 8-bit text code and UTF-16, the keyboards
// of the typing languages and diacritic removal.
#include "app/core/code_table_stand_in.h"
#include "app/core/key_maps.h"
#include "app/core/letter_folding.h"
#include "app/core/share.h"
#include "platform/key_layer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// The lowest code of every unit the table shows (or of the letter standing in
// for it); kReplacementCode elsewhere.
// Sorted once per conversion, so that long texts are not scanned 256 times a
// unit, and safe on any thread.
class ReverseCodeTable {
public:
    explicit ReverseCodeTable(const std::array<std::uint16_t, 256>& table) {
        for (int c = 0; c < 256; ++c)
            pairs_[static_cast<std::size_t>(c)] = {table[static_cast<std::size_t>(c)], static_cast<std::uint8_t>(c)};
        std::sort(pairs_.begin(), pairs_.end());
    }
    std::uint8_t operator()(char16_t unit) const {
        if (const auto code = find(unit)) return *code;
        if (const char16_t standIn = vlm::codeTableStandIn(unit); standIn != unit)
            if (const auto code = find(standIn)) return *code;
        return CShare::kReplacementCode;
    }

private:
    std::optional<std::uint8_t> find(char16_t unit) const {
        const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<std::uint16_t, std::uint8_t>{unit, 0});
        if (it != pairs_.end() && it->first == unit) return it->second;
        return std::nullopt;
    }
    std::array<std::pair<std::uint16_t, std::uint8_t>, 256> pairs_{};
};

}  // namespace

void CShare::CodeToUnicode(std::string_view source, char16_t* dest, bool terminate, int length) const {
    if (!CodeTableLoaded()) const_cast<CShare*>(this)->InternalErrorMess(" share ", " (1395) ");
    const std::size_t n = length < 0 ? source.size() : std::min(source.size(), static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < n; ++i) dest[i] = CodeTable[static_cast<unsigned char>(source[i])];
    if (terminate) dest[n] = 0;
}

void CShare::UnicodeToCode(char* dest, const char16_t* source, bool terminate, int length) const {
    if (!CodeTableLoaded()) const_cast<CShare*>(this)->InternalErrorMess(" share ", " (1369) ");
    std::size_t n = 0;
    if (length > 0) n = static_cast<std::size_t>(length);
    else
        while (source[n] != 0) ++n;
    const ReverseCodeTable lookup(CodeTable);
    for (std::size_t i = 0; i < n; ++i) dest[i] = static_cast<char>(lookup(source[i]));
    if (terminate) dest[n] = 0;
}

QString CShare::CodeToUnicode(std::string_view code) const {
    QString out(static_cast<qsizetype>(code.size()), Qt::Uninitialized);
    CodeToUnicode(code, reinterpret_cast<char16_t*>(out.data()), false);
    return out;
}

std::string CShare::UnicodeToCode(const QString& text) const {
    // An empty text has length 0, which reads up to the terminating 0 at once.
    std::string out(static_cast<std::size_t>(text.size()), '\0');
    UnicodeToCode(out.data(), reinterpret_cast<const char16_t*>(text.utf16()), false, static_cast<int>(text.size()));
    return out;
}

void CShare::ArabicKey(std::uint16_t& key) const { key = vlm::keymap::arabicKey(key, vlm::keys::keyboardState().shift); }

void CShare::FarsiKey(std::uint16_t& key) const { key = vlm::keymap::farsiKey(key, vlm::keys::keyboardState().shift); }

void CShare::EnglishKey(std::uint16_t& key) const {
    const auto& state = vlm::keys::keyboardState();
    key = vlm::keymap::englishKey(key, state.shift, state.capsLock);
}

namespace {

// The code or two codes (high byte first) the key gives in the typing language.
std::uint16_t keyCodes(const CShare& share, std::uint16_t key) {
    switch (share.TypingLanguage) {
    case vlm::kLangArabic: share.ArabicKey(key); break;
    case vlm::kLangEnglish: share.EnglishKey(key); break;
    case vlm::kLangFarsi: share.FarsiKey(key); break;
    default: break;  // the key's own code
    }
    return key;
}

}  // namespace

std::uint16_t CShare::KeyToUnicode(std::uint16_t& key) const {
    const std::uint16_t codes = keyCodes(*this, key);
    if (codes == 0) return 0xFFFF;
    if (codes > 0xFF) {
        key = CodeTable[codes >> 8];
        return CodeTable[codes & 0xFF];
    }
    key = CodeTable[codes];
    return 0;
}

std::uint8_t CShare::KeyToCode(std::uint16_t key) const {
    const std::uint16_t codes = keyCodes(*this, key);
    return static_cast<std::uint8_t>(codes > 0xFF ? codes >> 8 : codes);
}

std::uint8_t CShare::LatinToLocal(char16_t latin) const {
    if (TypingLanguage == vlm::kLangFarsi) return LatinToFarsi(latin);
    return vlm::keymap::latinToArabic(latin, vlm::keys::keyboardState().shift);
}

std::uint8_t CShare::LatinToFarsi(char16_t latin) const {
    return vlm::keymap::latinToFarsi(latin, vlm::keys::keyboardState().shift);
}

bool CShare::RemoveDiacritics(std::string& text) const { return vlm::folding::removeDiacritics(text); }
