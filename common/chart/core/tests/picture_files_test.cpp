/*
 * These tests pin down the picture export: the byte layout of the bitmap encoder, the round trip
 * and refusals of the JPEG codec, and the choice of file name and kind before writing. One small
 * image with a different colour in each region serves the exact bitmap checks and the file tests,
 * while the lossy round trip uses a larger one with wide tolerances. An encoder signals that it
 * has nothing to write by an empty string, and the decoder signals failure by a result that tests
 * false.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/chart/core/bmp_writer.h"
#include "common/chart/core/chart_picture.h"
#include "common/chart/core/jpeg_codec.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

// 5 x 3: a red left half, a blue right half, a green bottom row.
RgbImage TestImage() {
  // Only one channel of each pixel is set below, so the exact byte checks also rely on a new image
  // starting out all zero.
  RgbImage image(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // Rows follow each other without padding, three bytes a pixel: x = 4, y = 1 starts at (5 +
      // 4) * 3 = 27.
      uint8_t* p = image.Pixels.data() + (y * 5 + x) * 3;
      if (y == 2) {
        p[1] = 255;
      } else if (x < 3) {
        p[0] = 255;
      } else {
        p[2] = 255;
      }
    }
  return image;
}

// Reads a little-endian number of up to four bytes, starting from its highest byte. The cast
// matters where char is signed: 0xFF would otherwise widen to all ones and overwrite the bytes
// gathered so far.
uint32_t Le(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

TEST(BmpWriter, WritesA24BitBottomUpBitmap) {
  const std::string bytes = EncodeBmp(TestImage());
  const uint32_t row = 16;  // 5 * 3 bytes padded to 4
  // The headers take 14 + 40 = 54 bytes and the rows 3 * 16 = 48, so 102 in all. This is an
  // assertion because the reads below index into the string.
  ASSERT_EQ(bytes.size(), 54 + 3 * row);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Le(bytes, 2, 4), bytes.size());
  EXPECT_EQ(Le(bytes, 10, 4), 54u);
  EXPECT_EQ(Le(bytes, 14, 4), 40u);
  EXPECT_EQ(Le(bytes, 18, 4), 5u);
  EXPECT_EQ(Le(bytes, 22, 4), 3u);
  EXPECT_EQ(Le(bytes, 26, 2), 1u);
  EXPECT_EQ(Le(bytes, 28, 2), 24u);
  EXPECT_EQ(Le(bytes, 30, 4), 0u);
  // The first stored row is the bottom one (green), pixels as blue, green, red.
  EXPECT_EQ(Le(bytes, 54, 3), 0x00FF00u);
  EXPECT_EQ(bytes.substr(54 + 15, 1), std::string(1, '\0'));  // padding
  // Top row: red pixel 0 is stored as 00 00 FF, blue pixel 4 as FF 00 00.
  EXPECT_EQ(Le(bytes, 54 + 2 * row, 3), 0xFF0000u);
  // Pixel 4 of the top row lies 4 * 3 = 12 bytes into the last stored row, at 54 + 32 + 12 = 98.
  EXPECT_EQ(Le(bytes, 54 + 2 * row + 12, 3), 0x0000FFu);
  EXPECT_TRUE(EncodeBmp(RgbImage()).empty());
}

TEST(JpegCodec, EncodedPicturesDecodeBack) {
  RgbImage image(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = image.Pixels.data() + (y * 64 + x) * 3;
      p[0] = x < 32 ? 230 : 10;
      p[1] = 20;
      p[2] = x < 32 ? 10 : 230;
    }
  const std::string bytes = EncodeJpeg(image);
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xD8);
  auto decoded = DecodeJpeg(bytes);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->Width, 64);
  ASSERT_EQ(decoded->Height, 32);
  // Both samples lie 24 columns from the colour edge at x = 32, so blurring at the edge does not
  // decide the result. The limits are loose because JPEG does not give back exact values.
  const uint8_t* red = decoded->Pixel(8, 16);
  const uint8_t* blue = decoded->Pixel(56, 16);
  EXPECT_GT(red[0], 180);
  EXPECT_LT(red[2], 60);
  EXPECT_GT(blue[2], 180);
  EXPECT_LT(blue[0], 60);
}

TEST(JpegCodec, BrokenDataIsAFailureNotAnExit) {
  EXPECT_FALSE(DecodeJpeg(""));
  EXPECT_FALSE(DecodeJpeg("not a picture at all"));
  // Twenty bytes cannot hold the start marker and a whole three-colour frame header (2 + 19
  // bytes), so not even the size can be read.
  std::string truncated = EncodeJpeg(TestImage()).substr(0, 20);
  EXPECT_FALSE(DecodeJpeg(truncated));
  EXPECT_TRUE(EncodeJpeg(RgbImage()).empty());
}

// A header may claim far more pixels than its data holds; the claim is refused before
// anything is allocated for it.
TEST(JpegCodec, PictureLargerThanTheLimitIsRefusedWithItsSize) {
  const std::string bytes = EncodeJpeg(TestImage());
  const size_t frame = bytes.find("\xFF\xC0");  // baseline frame: length, precision, height, width
  ASSERT_NE(frame, std::string::npos);
  auto claim = [&](int width, int height) {
    std::string patched = bytes;
    // JPEG stores sizes with the high byte first: a width of 640 is 0x0280 and becomes 02 80.
    patched[frame + 5] = static_cast<char>(height >> 8);
    patched[frame + 6] = static_cast<char>(height & 0xFF);
    patched[frame + 7] = static_cast<char>(width >> 8);
    patched[frame + 8] = static_cast<char>(width & 0xFF);
    return patched;
  };
  // The second case is barely over the limit, 100,010,000 pixels. The first has 4,290,250,000,
  // more than a signed 32-bit product can hold.
  struct Case {
    int width, height;
    const char* size;
  } cases[] = {{65500, 65500, "65500 x 65500"}, {10001, 10000, "10001 x 10000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string problem;
    EXPECT_FALSE(DecodeJpeg(claim(c.width, c.height), &problem));
    EXPECT_NE(problem.find(std::string(c.size) + " pixels"), std::string::npos) << problem;
    EXPECT_NE(problem.find("100 megapixels"), std::string::npos) << problem;
  }
  std::string problem;
  EXPECT_TRUE(DecodeJpeg(claim(640, 480), &problem));  // data cut short reads as far as it goes
  EXPECT_FALSE(DecodeJpeg("not a picture at all", &problem));
  // Neither the successful call nor the plain failure fills in the text, so a caller can tell a
  // refused size from data that is no picture.
  EXPECT_TRUE(problem.empty());
}

TEST(ChartPicture, KindAndNameFollowTheExtensionOrTheFilter) {
  // A known extension wins over the filter, in any letter case, and leaves the name as it is.
  // Otherwise the filter's extension is appended, not swapped in: "chart.png" with filter 0
  // becomes "chart.png.jpg". The dot in the folder "/p.d" does not count as an extension.
  struct Case {
    std::string name;
    int filter;
    std::string file;
    PictureKind kind;
  } cases[] = {
      {"/p/chart.png", 0, "/p/chart.png.jpg", PictureKind::Jpeg},
      {"/p/chart.png", 1, "/p/chart.png.bmp", PictureKind::Bitmap},
      {"/p/chart.BMP", 0, "/p/chart.BMP", PictureKind::Bitmap},
      {"/p/chart.JPeg", 1, "/p/chart.JPeg", PictureKind::Jpeg},
      {"/p/chart.jpe", 1, "/p/chart.jpe", PictureKind::Jpeg},
      {"/p/chart", 1, "/p/chart.bmp", PictureKind::Bitmap},
      {"/p.d/chart", 0, "/p.d/chart.jpg", PictureKind::Jpeg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureTarget target = ChoosePictureTarget(c.name, c.filter);
    EXPECT_EQ(target.FileName, c.file);
    EXPECT_EQ(target.Kind, c.kind);
  }
}

TEST(ChartPicture, WritesTheChosenKindAndReportsFailure) {
  TemporaryFolder folder;
  ASSERT_TRUE(folder.Valid());
  EXPECT_TRUE(WritePictureFile({folder.File("a.bmp"), PictureKind::Bitmap}, TestImage()));
  EXPECT_EQ(folder.Get("a.bmp").substr(0, 2), "BM");
  EXPECT_TRUE(WritePictureFile({folder.File("a.jpg"), PictureKind::Jpeg}, TestImage()));
  EXPECT_TRUE(DecodeJpeg(folder.Get("a.jpg")));
  EXPECT_FALSE(
      WritePictureFile({folder.File("no/such/folder/a.bmp"), PictureKind::Bitmap}, TestImage()));
  // An empty image encodes to nothing, which has to be reported as a failure.
  EXPECT_FALSE(WritePictureFile({folder.File("b.bmp"), PictureKind::Bitmap}, RgbImage()));
}

}  // namespace
}  // namespace kelmor
