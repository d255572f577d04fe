// The JPEG decoder of background pictures: any bytes give a whole picture of at most the
// size limit, or nothing; never a crash, an exit of the program or an allocation for a
// size that a header only claims.
#include "common/chart/core/jpeg_codec.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  const std::optional<RgbImage> image = DecodeJpeg(fuzz::Text(data, size), &problem);
  if (!image) return 0;
  fuzz::Require(image->Valid(), "a decoded picture holds all its pixels");
  fuzz::Require(static_cast<long long>(image->Width) * image->Height <= kMaxJpegPixels,
                "a decoded picture is within the size limit");
  fuzz::Require(problem.empty(), "a decoded picture reports no problem");
  return 0;
}
