#pragma once
// A service asked for before the wiring registered it is a fault in the
// program, not a state to run on: it is named on stderr and the program ends
// (tests see the end as an exception).
namespace vlm {

// what names the service as the start-up check names it ("the list dialogs").
[[noreturn]] void missingRegistration(const char* what);

}  // namespace vlm
