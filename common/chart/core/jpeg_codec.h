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
// The largest picture decoded [pixels]: 100 megapixels take 300 MB as RGB. A header can
// claim up to 65500 x 65500 pixels, which would ask for 12.9 GB before the first scan line.
inline constexpr long long kMaxJpegPixels = 100'000'000;

// The image of JPEG bytes (grey pictures come back as RGB); nothing when they are no JPEG,
// when the picture is larger than kMaxJpegPixels or when memory runs out. For the last
// two, Problem (when given) says why, for the user; bytes that are no JPEG leave it empty.
std::optional<RgbImage> DecodeJpeg(std::string_view bytes, std::string* problem = nullptr);

}  // namespace kelmor
