// Drawing the chart into its two images: the picture (background, axis scales, titles
// and labels) and the plot (the plot area with its grid and curves). Runs on images
// only, so it draws the same offscreen as on the screen.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "common/chart/core/chart_model.h"

namespace kelmor {

// A colour of the chart model (BGR integer) for painting; black for system colours.
QColor ChartColor(int32_t bgr);

// The first included Y axis gives the plot's horizontal grid (10 linear tiles without one).
struct GridAxis {
  int Tiles = 10;
  bool Log = false;
};
GridAxis PlotGridAxis(const TGrfChart& chart);

// The picture: background, frame, Y scales of the included axes, X labels and title,
// the caption, and in time mode the times and dates under the grid lines.
void DrawChartPicture(QImage& picture, const TGrfChart& chart, const ChartLayout& layout,
                      const QFont& font);

// Segments and markers on the plot image through one painter, in the pen width and
// marker size last set.
class PlotCanvas {
 public:
  PlotCanvas(QImage& plot, const TGrfChart& chart);
  ~PlotCanvas();
  PlotCanvas(const PlotCanvas&) = delete;
  PlotCanvas& operator=(const PlotCanvas&) = delete;

  bool Active() const { return painter_.isActive(); }
  QImage& Image() { return image_; }

  // Fill, frame and grid.
  void DrawBackground();
  // A line between two points in axis units (not logarithms); false when nothing could
  // be drawn (a value that cannot be shown on its axis, or both ends on one pixel).
  bool Segment(int axis, int32_t color, double x_prev, double y_prev, double x, double y);
  bool Marker(int axis, int32_t color, double x, double y);
  // The stored points of every visible curve 1..80.
  void PlotData();

  int PenWidth = 1;
  int MarkSize = 3;  // [px]

 private:
  QImage& image_;
  const TGrfChart& chart_;
  QPainter painter_;
};

}  // namespace kelmor
