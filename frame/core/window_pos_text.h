#pragma once
// The main window's placement as the profile keeps it: the text
// "flags,showCmd,minX,minY,maxX,maxY,left,top,right,bottom" under
// "Settings"/"WindowPos".
#include "app/core/window_placement.h"

#include <optional>
#include <string>

namespace vlm::frame {

std::string formatWindowPos(const WindowPlacement& p);

// All ten numbers or nothing; text after the tenth is ignored, as a scanf
// with that format would. The length becomes 44.
std::optional<WindowPlacement> parseWindowPos(const std::string& text);

}  // namespace vlm::frame
