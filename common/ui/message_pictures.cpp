/*
 * Paints the message dots on demand into a small transparent image and hands them out as icons. A
 * picture index is split in two: its half picks the level colour, its odd bit the faded mix.
 */
#include "common/ui/message_pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <array>

namespace kelmor {

namespace {

constexpr int kSize = 16;  // [px]

QIcon Dot(QColor color) {
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color.darker(140), 1));
  painter.setBrush(color);
  // The ellipse spans 2.5 to 13.5, so its 1 px outline fills pixels 2 and 13 at the extremes
  // instead of blurring over two.
  painter.drawEllipse(QRectF(2.5, 2.5, kSize - 5, kSize - 5));
  painter.end();
  return QIcon(QPixmap::fromImage(image));
}

// Read entries fade towards white, so unread ones stand out.
QColor Faded(QColor color) {
  constexpr double kWhiteShare = 0.6;
  // Each channel moves 60 % of its way to 255: 30 becomes 30 + 225 * 0.6 = 165.
  auto mix = [](int channel) { return static_cast<int>(channel + (255 - channel) * kWhiteShare); };
  return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

}  // namespace

QIcon MessagePicture(int image_index) {
  static const std::array<QColor, 4> level_colors = {QColor(210, 30, 30), QColor(235, 150, 0),
                                                     QColor(40, 100, 215), QColor(130, 130, 130)};
  // Tested before the division, since the table has four entries: 5 gives entry 2, while 8 would
  // give 4, past the end.
  if (image_index < 0 || image_index > 6) return {};
  QColor color = level_colors[static_cast<size_t>(image_index / 2)];
  return Dot(image_index % 2 == 1 ? Faded(color) : color);
}

}  // namespace kelmor
