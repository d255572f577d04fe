/*
 * Turns an image into JPEG bytes and back, entirely in memory, through libjpeg's C interface. Both
 * directions install the same error handler, which jumps back to a setjmp in the running function,
 * so a library error ends in one cleanup branch that releases the libjpeg object and the heap
 * memory and returns an empty result. Pixels pass one row at a time, packed as three bytes each.
 */
#include "common/chart/core/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

#include <jpeglib.h>

namespace kelmor {

namespace {

// libjpeg ends the process on an error unless error_exit leaves by longjmp.
struct ErrorManager {
  // Must stay the first member: ErrorExit casts the library's pointer to this field back to the
  // whole ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void ErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}

// Also keeps libjpeg's warnings about damaged data off stderr, where its default handler prints
// them.
void SilentMessage(j_common_ptr) {}

}  // namespace

std::string EncodeJpeg(const RgbImage& image) {
  if (!image.Valid()) return {};
  jpeg_compress_struct info{};
  ErrorManager errors{};
  // jpeg_std_error fills in the whole handler table, so the two replacements must come after it.
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = ErrorExit;
  errors.base.output_message = SilentMessage;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.Width);
  info.image_height = static_cast<JDIMENSION>(image.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, which must therefore be set before this call.
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image.Pixel(0, static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The explicit size keeps zero bytes inside the data. The copy has to be made before the buffer
  // is freed.
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

std::optional<RgbImage> DecodeJpeg(std::string_view bytes, std::string* problem) {
  auto fail = [problem](std::string why) -> std::optional<RgbImage> {
    if (problem) *problem = std::move(why);
    return std::nullopt;
  };
  if (problem) problem->clear();
  if (bytes.empty()) return std::nullopt;
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = ErrorExit;
  errors.base.output_message = SilentMessage;
  // Declared before setjmp so that a jump back finds it in a defined state.
  auto* image = new RgbImage();
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    delete image;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Before jpeg_start_decompress: a progressive picture's buffers are allocated there.
  const long long pixels = static_cast<long long>(info.image_width) * info.image_height;
  // The limit itself passes: 10000 x 10000 is decoded, 10001 x 10000 is refused.
  if (pixels > kMaxJpegPixels) {
    const std::string size =
        std::to_string(info.image_width) + " x " + std::to_string(info.image_height);
    jpeg_destroy_decompress(&info);
    delete image;
    return fail("the picture has " + size + " pixels, more than the " +
                std::to_string(kMaxJpegPixels / 1'000'000) + " megapixels that can be shown");
  }
  // jpeg_read_header sets a default output colour space and jpeg_start_decompress settles it, so
  // the choice belongs between them.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  try {
    *image = RgbImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&info);
    delete image;
    return fail("there is not enough memory for the picture");
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        image->Pixels.data() + static_cast<size_t>(info.output_scanline) * image->Width * 3;
    // Advances output_scanline, which ends the loop and moves the row pointer on.
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  RgbImage result = std::move(*image);
  delete image;
  return result;
}

}  // namespace kelmor
