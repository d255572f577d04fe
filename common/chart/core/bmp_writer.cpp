/*
 * Builds a complete bitmap file in memory: both headers, then the pixel rows. The sizes are
 * computed first because the headers state them before any pixel is written.
 */
#include "common/chart/core/bmp_writer.h"

#include <cstdint>

namespace kelmor {

namespace {

// Lowest byte first, whatever the machine's own byte order: 3780 in 4 bytes becomes C4 0E 00 00.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeBmp(const RgbImage& image) {
  if (!image.Valid()) return {};
  // Rounds up to a multiple of four: 5 pixels take 15 bytes, and 18 with the low two bits cleared
  // is 16.
  const uint32_t row_bytes = (static_cast<uint32_t>(image.Width) * 3 + 3) & ~3u;
  const uint32_t data_bytes = row_bytes * static_cast<uint32_t>(image.Height);
  const uint32_t header_bytes = 14 + 40;
  std::string out;
  out.reserve(header_bytes + data_bytes);
  // File header.
  out += "BM";
  PutLe(out, header_bytes + data_bytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, header_bytes, 4);
  // Info header.
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(image.Width), 4);
  PutLe(out, static_cast<uint32_t>(image.Height), 4);  // positive: bottom-up rows
  PutLe(out, 1, 2);                                    // planes
  PutLe(out, 24, 2);                                   // bits per pixel
  PutLe(out, 0, 4);                                    // BI_RGB
  PutLe(out, data_bytes, 4);
  PutLe(out, 3780, 4);  // 96 dpi [px/m]
  PutLe(out, 3780, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = image.Height - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width; ++x) {
      const uint8_t* p = image.Pixel(x, y);
      // The format stores blue first, so the channels are written in reverse.
      out.push_back(static_cast<char>(p[2]));
      out.push_back(static_cast<char>(p[1]));
      out.push_back(static_cast<char>(p[0]));
    }
    out.append(row_bytes - static_cast<uint32_t>(image.Width) * 3, '\0');
  }
  return out;
}

}  // namespace kelmor
