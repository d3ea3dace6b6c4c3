#pragma once
// The phrase the collection maker expects as its only argument, so that it
// runs only when the wizard hands a prepared folder over (27 characters).
namespace vlm::import {

inline constexpr const char kCollectionMakerPhrase[] = "Velmora2-collection-maker-1";
static_assert(sizeof kCollectionMakerPhrase == 28);

}  // namespace vlm::import
