#pragma once
// The number fields of the option pages: the first 20 characters read as a
// number and refused outside their range, the edit then showing the nearer
// end (the maximum for a positive number, else the minimum).
#include <string>

namespace vlm::options {

struct NumberField {
    bool accepted = false;
    int value = 0;            // when accepted
    std::string correction;   // the text the edit shows when refused
};

NumberField checkNumberField(const std::string& text, int minimum, int maximum);

}  // namespace vlm::options
