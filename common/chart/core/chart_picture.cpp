/*
 * Settles the name and kind of a picture file from what the user typed and chose, then encodes the
 * picture in memory and writes it in one go.
 */
#include "common/chart/core/chart_picture.h"

#include "common/chart/core/bmp_writer.h"
#include "common/chart/core/jpeg_codec.h"
#include "common/data/file_backup.h"
#include "common/data/text_tools.h"

namespace kelmor {

PictureTarget ChoosePictureTarget(std::string_view file_name, int filter_index) {
  PictureTarget target;
  target.FileName = std::string(file_name);
  const std::string extension = LowerExtension(file_name);
  const bool jpeg_extension = extension == ".jpg" || extension == ".jpeg" || extension == ".jpe";
  if (jpeg_extension) {
    target.Kind = PictureKind::Jpeg;
  } else if (extension == ".bmp") {
    target.Kind = PictureKind::Bitmap;
  } else {
    // An unknown extension is kept and added to: "plot.v2" becomes "plot.v2.jpg". Any index other
    // than 1 counts as JPEG.
    target.Kind = filter_index == 1 ? PictureKind::Bitmap : PictureKind::Jpeg;
    target.FileName += target.Kind == PictureKind::Jpeg ? ".jpg" : ".bmp";
  }
  return target;
}

bool WritePictureFile(const PictureTarget& target, const RgbImage& image, std::string* reason) {
  const std::string bytes = target.Kind == PictureKind::Jpeg ? EncodeJpeg(image) : EncodeBmp(image);
  // Empty bytes mean that encoding failed; returning here leaves an existing file as it was.
  if (bytes.empty()) {
    if (reason) *reason = "The picture could not be encoded.";
    return false;
  }
  return WriteFileAtomic(target.FileName, bytes, reason);
}

}  // namespace kelmor
