// An image as plain bytes: 8-bit red, green and blue per pixel, rows from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace kelmor {

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // Width * Height * 3 bytes

  RgbImage() = default;
  RgbImage(int width, int height)
      : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 3) {}
  bool Valid() const {
    return Width > 0 && Height > 0 && Pixels.size() == static_cast<size_t>(Width) * Height * 3;
  }
  const uint8_t* Pixel(int x, int y) const {
    return Pixels.data() + (static_cast<size_t>(y) * Width + x) * 3;
  }
};

}  // namespace kelmor
