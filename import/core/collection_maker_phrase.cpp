/*
 * Takes the maker phrase from key makerphrase in section import of the given ini file, and uses
 * kCollectionMakerPhrase when the value read is empty.
 */
#include "import/core/collection_maker_phrase.h"

#include "platform/ini_file.h"

namespace vlm::import {

std::string CollectionMakerPhrase(const std::string& iniPath) {
    vlm::IniFile ini;
    ini.load(iniPath);
    const std::string phrase = ini.value("import", "makerphrase");
    return phrase.empty() ? kCollectionMakerPhrase : phrase;
}

}  // namespace vlm::import
