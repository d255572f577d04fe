// Pictures of the chart as files: the kind follows the extension, else the filter the
// user chose in the save dialog, and the name gets the extension of its kind.
#pragma once

#include <string>
#include <string_view>

#include "common/chart/core/rgb_image.h"

namespace kelmor {

enum class PictureKind { Jpeg, Bitmap };

// The filter of the save dialog: first JPEG, second bitmap.
inline constexpr const char* kPictureFilter = "Jpeg (*.jpg)|*.jpg;*.jpeg|Bitmap (*.bmp)|*.bmp";

struct PictureTarget {
  std::string FileName;
  PictureKind Kind = PictureKind::Jpeg;
};

// ".jpg", ".jpeg", ".jpe" give JPEG and ".bmp" a bitmap (in any case); another extension
// takes the kind of the chosen filter (0 JPEG, 1 bitmap) and the name gets ".jpg" or
// ".bmp" appended.
PictureTarget ChoosePictureTarget(std::string_view file_name, int filter_index);

// Encodes and writes the picture through a temporary file; false, with an existing file
// untouched, when encoding or writing fails, and Reason (when given) saying why.
bool WritePictureFile(const PictureTarget& target, const RgbImage& image,
                      std::string* reason = nullptr);

}  // namespace kelmor
