#pragma once
// How engine code tells the program that it refused a user file as damaged
// (CShare::MarkDamagedUserFile): the file's backup from an earlier run is
// then the last good copy, and the first rewrite leaves it in place.
// Whoever makes the engine object hands it the program's.
#include <functional>
#include <string>

namespace vlm {

using DamagedUserFileReport = std::function<void(const std::string& path)>;

}  // namespace vlm
