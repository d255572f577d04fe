// Windows bitmap files: 24 bits per pixel, uncompressed, rows from the bottom, each row
// padded to four bytes, as every picture viewer reads them.
#pragma once

#include <string>

#include "common/chart/core/rgb_image.h"

namespace kelmor {

// The bytes of the file; empty for an invalid image.
std::string EncodeBmp(const RgbImage& image);

}  // namespace kelmor
