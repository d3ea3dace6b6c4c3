#pragma once
// For engine objects made in tests that do not look at damaged user files:
// the report they are handed goes nowhere.
#include "app/core/damaged_user_file_report.h"

namespace vlm::test {

inline DamagedUserFileReport damageIgnored() {
    return [](const std::string&) {};
}

}  // namespace vlm::test
