#pragma once
// Qt's own dialogs (file, folder, print, preview, the standard buttons) speak
// the interface language through Qt's translations (Debian's
// qt6-translations-l10n). Installing again replaces the previous language.
#include <string>

namespace vlm {

// languageCode: "ar", "fa" or "en". English needs no catalogue and removes
// any installed one. False when the catalogue of the language is missing.
bool installQtTranslations(const std::string& languageCode);

// Where the catalogues are looked for.
std::string qtTranslationsFolder();

}  // namespace vlm
