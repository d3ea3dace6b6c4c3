#pragma once
// The main frame's keys: each turns into the command it names while the main
// window is active. Keys are in the form QKeySequence reads ("Ctrl+Shift+P").
#include <cstdint>
#include <vector>

namespace vlm::frame {

struct Accelerator {
    std::uint32_t command = 0;
    const char* keys = "";
};

const std::vector<Accelerator>& frameAccelerators();

}  // namespace vlm::frame
