// JPEG pictures through libjpeg: the chart's pictures are encoded with the library's
// default settings; decoding serves pictures read back (background pictures, tests).
// Library errors come back as failures, never as an exit of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/chart/core/rgb_image.h"

namespace kelmor {

// The bytes of the JPEG file; empty on failure.
std::string EncodeJpeg(const RgbImage& image);
// The image of JPEG bytes (grey pictures come back as RGB); nothing when they are no JPEG.
std::optional<RgbImage> DecodeJpeg(std::string_view bytes);

}  // namespace kelmor
