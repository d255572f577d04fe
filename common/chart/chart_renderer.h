// Drawing the chart into its two images: the picture (background, axis scales, titles
// and labels) and the plot (the plot area with its grid and curves). Runs on images
// only, so it draws the same offscreen as on the screen. Every text is measured before
// it is placed: the margins are what the texts need, labels too dense for their room are
// thinned out and titles longer than theirs are shortened, so no two texts overlap and
// none leaves the picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

#include "common/chart/core/chart_model.h"

namespace kelmor {

// A colour of the chart model (BGR integer) for painting; black for system colours.
QColor ChartColor(int32_t bgr);

// The first drawn Y axis gives the plot's horizontal grid (10 linear tiles without one).
struct GridAxis {
  int Tiles = 10;
  bool Log = false;
};
GridAxis PlotGridAxis(const TGrfChart& chart, const AxisSet& drawn);

// A text as the renderer placed it: its box in the pixels of the image it went on.
struct PlacedText {
  QString Text;
  QRect Box;
};

// Where the plot goes in a picture of the given size, with the Y scales of the Drawn
// axes (those of the included axes that curves were drawn on).
ChartLayout MeasureChart(const TGrfChart& chart, const AxisSet& drawn, int picture_width,
                         int picture_height, const QFont& font);

// The picture: background, frame, Y scales of the drawn axes, X labels and title, the
// caption, and in time mode the times and dates under the grid lines. An empty layout
// gets no scales. Returns the texts placed.
std::vector<PlacedText> DrawChartPicture(QImage& picture, const TGrfChart& chart,
                                         const ChartLayout& layout, const QFont& font);

// What an empty chart shows in its plot area instead of curves: with no curve ticked, and
// with ticked curves that have no values yet (the table is still to be calculated).
inline constexpr const char* kEmptyChartHint = "No curve to draw: tick a curve in the list";
inline constexpr const char* kNoValuesHint = "No values to draw yet";
// The plot cleared, with the hint in its middle; returns the text placed.
PlacedText DrawEmptyChart(QImage& plot, const TGrfChart& chart, const QFont& font);

// The pen of a curve's line: its colour and width, and for a dashed line the pattern
// started Phase pixels along the curve, so that short segments drawn one after the other
// continue the pattern instead of each starting it anew.
QPen CurvePen(int32_t color, int width, int dash, double phase = 0);

// Segments and markers on the plot image through one painter, in the pen width, dash and
// marker size last set. Records the axes it was asked to draw on.
class PlotCanvas {
 public:
  PlotCanvas(QImage& plot, const TGrfChart& chart);
  ~PlotCanvas();
  PlotCanvas(const PlotCanvas&) = delete;
  PlotCanvas& operator=(const PlotCanvas&) = delete;

  bool Active() const { return painter_.isActive(); }
  QImage& Image() { return image_; }

  // Fill, frame and grid.
  void DrawBackground(const GridAxis& grid);
  // A line between two points in axis units (not logarithms); false when nothing could
  // be drawn (a value that cannot be shown on its axis, or both ends on one pixel).
  bool Segment(int axis, int32_t color, double x_prev, double y_prev, double x, double y);
  bool Marker(int axis, int32_t color, double x, double y);
  // The stored points of every visible curve 1..80.
  void PlotData();

  int PenWidth = 1;
  int MarkSize = 3;  // [px]
  int Dash = cdSolid;
  // The curve the next segments belong to (0: none): its dash pattern runs on from one
  // segment to the next.
  int Curve = 0;
  // The axes of every segment or marker whose values could be mapped, on the plot or not.
  AxisSet UsedAxes;

 private:
  QImage& image_;
  const TGrfChart& chart_;
  QPainter painter_;
  std::array<double, kCurveCount + 1> dash_phase_{};  // [px] drawn of each curve
};

}  // namespace kelmor
