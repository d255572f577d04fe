// [px] a text's width from the advances of its characters, unkerned: far cheaper than
// laying the text out. A character outside ASCII counts as the font's widest, so the
// estimate never falls short of a text that has one; kerning only narrows a text below it.
#pragma once

#include <QFont>
#include <QString>
#include <array>
#include <string>

namespace kelmor {

class TextWidthEstimate {
 public:
  // [px] room beyond an estimate within which a text must be laid out to be sure of its
  // width: the rounding of a laid-out text's advances.
  static constexpr qreal kUnsure = 2;

  explicit TextWidthEstimate(const QFont& font);
  qreal Of(const std::string& text) const;
  qreal Of(const QString& text) const;

 private:
  std::array<qreal, 128> ascii_{};
  qreal other_ = 0;
};

// The estimate of a font, made once per font: its advances are looked up glyph by glyph.
const TextWidthEstimate& TextWidthEstimateOf(const QFont& font);

}  // namespace kelmor
