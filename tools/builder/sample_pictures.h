#pragma once
// Small pictures drawn in code for the sample library's attachments: the
// same bytes on every build.
#include <string>

namespace vlm::builder {

// A PNG of width x height: a framed plate with a few shapes; seed varies the colours.
std::string samplePng(int width, int height, int seed);
// The same drawing as a JPEG.
std::string sampleJpeg(int width, int height, int seed);

}  // namespace vlm::builder
