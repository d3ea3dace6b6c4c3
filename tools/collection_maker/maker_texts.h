#pragma once
// The collection maker's own texts in the three interface languages.
#include <QString>

namespace vlm::maker {

enum class MakerText { Caption, Making, Failed, StatusNotWritten, WrongStart, ReaderStillOpen, CannotRestart };

// language: the ini's interface language ("arabic", "english", "farsi").
QString makerText(MakerText text, const std::string& language);
bool rightToLeft(const std::string& language);

}  // namespace vlm::maker
