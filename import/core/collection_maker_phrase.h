#pragma once
// The phrase the collection maker expects as its only argument, so that it
// runs only when the wizard hands a prepared folder over. The library's ini
// may set it ([import] makerphrase); both programs read the same value.
#include <string>

namespace vlm::import {

inline constexpr const char kCollectionMakerPhrase[] = "Velmora2-collection-maker-1";
static_assert(sizeof kCollectionMakerPhrase == 28);

// The ini's phrase, or the default when the ini does not set one.
std::string CollectionMakerPhrase(const std::string& iniPath);

}  // namespace vlm::import
