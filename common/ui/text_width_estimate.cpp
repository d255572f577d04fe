#include "common/ui/text_width_estimate.h"

#include <QFontMetricsF>
#include <unordered_map>

namespace kelmor {

TextWidthEstimate::TextWidthEstimate(const QFont& font) {
  const QFontMetricsF metrics(font);
  for (int c = 0; c < 128; ++c) ascii_[static_cast<size_t>(c)] = metrics.horizontalAdvance(QChar(c));
  other_ = metrics.maxWidth();
}

qreal TextWidthEstimate::Of(const std::string& text) const {
  qreal width = 0;
  for (unsigned char c : text) width += c < 128 ? ascii_[c] : other_;
  return width;
}

qreal TextWidthEstimate::Of(const QString& text) const {
  qreal width = 0;
  for (QChar c : text) width += c.unicode() < 128 ? ascii_[c.unicode()] : other_;
  return width;
}

const TextWidthEstimate& TextWidthEstimateOf(const QFont& font) {
  static std::unordered_map<std::string, TextWidthEstimate> estimates;
  // Cell after cell asks for the same font; its key is a text made anew each time.
  // Never destroyed: a font must not outlive the application's font cache.
  static QFont* last_font = new QFont;
  static const TextWidthEstimate* last = nullptr;
  if (last && font == *last_font) return *last;
  const std::string key = font.key().toStdString();
  auto found = estimates.find(key);
  if (found == estimates.end()) found = estimates.emplace(key, TextWidthEstimate(font)).first;
  *last_font = font;
  last = &found->second;
  return *last;
}

}  // namespace kelmor
