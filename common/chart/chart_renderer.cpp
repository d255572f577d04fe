#include "common/chart/chart_renderer.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "common/chart/core/chart_time.h"
#include "common/ui/widget_settings.h"

namespace kelmor {

namespace {

// Tile counts as the scales draw them, and never more lines than pixels: a tile count of
// a billion from a settings file would otherwise keep the painter busy for minutes.
int LinearTiles(int tiles, int pixels) {
  return std::clamp(tiles < 1 ? 6 : tiles, 1, std::max(1, pixels));
}
int LogTiles(int tiles, int pixels) {
  return std::clamp(tiles < 1 ? 1 : tiles, 1, std::max(1, pixels));
}

QFont LabelFont(const QFont& font) {
  QFont small = font;
  if (font.pointSize() > 0)
    small.setPointSize(std::max(1, font.pointSize() - 2));
  else if (font.pixelSize() > 0)
    small.setPixelSize(std::max(1, font.pixelSize() - 2));
  return small;
}

// Text written upwards: its left edge (the top of the glyphs) at X, its start at Y.
void DrawUpText(QPainter& p, int x, int y, const QString& text) {
  const QFontMetrics metrics(p.font());
  p.save();
  p.translate(x + metrics.ascent(), y);
  p.rotate(-90);
  p.drawText(0, 0, text);
  p.restore();
}

// Text with its top left corner at (X, Y).
void DrawTextAt(QPainter& p, int x, int y, const QString& text) {
  p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

QString AxisLabel(const TGrfAxis& axis, double value) {
  return QString::fromStdString(axis.Log ? LogLabelText(value) : LinearLabelText(value));
}

void DrawYScale(QPainter& p, const TGrfChart& chart, int a, int x0, const ChartLayout& layout,
                const QFont& font) {
  const TGrfAxis& axis = chart.Axes[a];
  const int top = layout.Top;
  const int height = layout.PlotHeight;
  const double range = axis.To - axis.From;
  p.setPen(QPen(ChartColor(chart.GrafFrame), 1));
  p.drawLine(x0 + 16, top, x0 + 16, top + height);
  p.setFont(font);
  const int tiles = axis.Log ? LogTiles(axis.Tiles, height) : LinearTiles(axis.Tiles, height);
  const int step = std::max(1, height / tiles);
  for (int h = 0; h <= tiles; ++h) {
    const double value = axis.From + range * h / tiles;
    if (axis.Log && value > 400) break;
    const int y = top + height - h * step;
    p.setPen(QPen(ChartColor(chart.GrafFrame), 1));
    p.drawLine(x0 + 12, y, x0 + 20, y);
    if (axis.Log && h < tiles)
      for (int i = 2; i <= 9; ++i) {
        const int minor = y - static_cast<int>(std::lround(std::log10(i) * step));
        p.drawLine(x0 + 14, minor, x0 + 18, minor);
      }
    p.setPen(ChartColor(chart.GrafFntCol));
    DrawUpText(p, x0 + 4, y, AxisLabel(axis, value));
  }
  QString title = QString::fromStdString(axis.Title);
  if (chart.GrfAxisExponent[a] != 0)
    title +=
        " " + QString::fromLatin1(ScaleChoiceText(ScaleItemOfExponent(chart.GrfAxisExponent[a])));
  QFont title_font = font;
  title_font.setBold(chart.FramePenWidth > 1);
  p.setFont(title_font);
  p.setPen(ChartColor(chart.GrafFntCol));
  DrawUpText(p, x0 + 4, top - 16, title);
}

// Liang-Barsky: the part of the segment inside the box; false when none.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

}  // namespace

QColor ChartColor(int32_t bgr) {
  QColor color = ColorFromBgr(bgr);
  return color.isValid() ? color : QColor(Qt::black);
}

GridAxis PlotGridAxis(const TGrfChart& chart) {
  for (int a = 1; a < kAxisCount; ++a)
    if (chart.Axes[a].Include) return {chart.Axes[a].Tiles, chart.Axes[a].Log};
  return {};
}

void DrawChartPicture(QImage& picture, const TGrfChart& chart, const ChartLayout& layout,
                      const QFont& font) {
  QPainter p(&picture);
  p.fillRect(picture.rect(), ChartColor(chart.GrafBG));
  p.setPen(QPen(ChartColor(chart.GrafFrame), 1));
  p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);

  int k = 0;
  for (int a = 1; a < kAxisCount; ++a)
    if (chart.Axes[a].Include) DrawYScale(p, chart, a, layout.Left - 16 * ++k, layout, font);

  const TGrfAxis& x_axis = chart.Axes[0];
  const int bottom = layout.Top + layout.PlotHeight;
  const QFont label_font = LabelFont(font);
  p.setFont(label_font);
  p.setPen(ChartColor(chart.GrafFntCol));
  const int tiles =
      std::clamp(x_axis.Tiles < 1 ? 10 : x_axis.Tiles, 1, std::max(1, layout.PlotWidth));
  const int tile_width = std::max(1, layout.PlotWidth / tiles);
  const double range = x_axis.To - x_axis.From;
  const QLocale locale = QLocale::system();
  for (int j = 0; j <= tiles; ++j) {
    const int x = layout.Left + j * tile_width;
    double value = x_axis.From + range * j / tiles;
    const double plot_x = value;
    if (chart.TimeMode()) value /= chart.TimeUnit;
    DrawTextAt(p, x - 10, bottom + 2, AxisLabel(x_axis, value));
    if (chart.TimeMode()) {
      const DateTime t = DateTimeOfSerial(plot_x * TGrfChart::OneSecond + chart.StartTime);
      const QDateTime moment(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
      DrawTextAt(p, x - 10, bottom + 16, locale.toString(moment.time(), QLocale::ShortFormat));
      DrawTextAt(p, x - 10, bottom + 32, locale.toString(moment.date(), QLocale::ShortFormat));
    }
  }
  const int label_height = QFontMetrics(label_font).height();
  p.setFont(font);
  // In time mode the rows below the labels hold the times and dates.
  DrawTextAt(p, layout.Left + layout.PlotWidth * 2 / 3,
             chart.TimeMode() ? bottom + 2 : bottom + 2 + label_height,
             QString::fromStdString(chart.XTitle()));
  if (!chart.Caption.empty())
    DrawTextAt(p, layout.Left + layout.PlotWidth / 3, layout.Top * 2 / 3,
               QString::fromStdString(chart.Caption));
}

PlotCanvas::PlotCanvas(QImage& plot, const TGrfChart& chart)
    : image_(plot), chart_(chart), painter_(&plot) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

PlotCanvas::~PlotCanvas() {
  if (painter_.isActive()) painter_.end();
}

void PlotCanvas::DrawBackground() {
  const int width = image_.width();
  const int height = image_.height();
  painter_.fillRect(image_.rect(), ChartColor(chart_.GrafFG));
  painter_.setPen(QPen(ChartColor(chart_.GrafScale), 1));
  const GridAxis grid = PlotGridAxis(chart_);
  const int y_tiles = grid.Log ? LogTiles(grid.Tiles, height) : LinearTiles(grid.Tiles, height);
  const int tile_height = std::max(1, height / y_tiles);
  for (int h = 0; h < y_tiles; ++h) {
    const int y = height - h * tile_height;
    if (h > 0) painter_.drawLine(0, y, width, y);
    if (grid.Log)
      for (int i = 2; i <= 9; ++i) {
        const int minor = y - static_cast<int>(std::lround(std::log10(i) * tile_height));
        painter_.drawLine(0, minor, width, minor);
      }
  }
  const TGrfAxis& x_axis = chart_.Axes[0];
  const int x_tiles = std::clamp(x_axis.Tiles < 1 ? 1 : x_axis.Tiles, 1, std::max(1, width));
  const int tile_width = std::max(1, width / x_tiles);
  for (int j = 0; j < x_tiles; ++j) {
    const int x = j * tile_width;
    if (j > 0) painter_.drawLine(x, 0, x, height);
    if (x_axis.Log)
      for (int i = 2; i <= 9; ++i) {
        const int minor = x + static_cast<int>(std::lround(std::log10(i) * tile_width));
        painter_.drawLine(minor, 0, minor, height);
      }
  }
  painter_.setPen(QPen(ChartColor(chart_.GrafFrame), chart_.FramePenWidth));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(0, 0, width - 1, height - 1);
}

bool PlotCanvas::Segment(int axis, int32_t color, double x_prev, double y_prev, double x,
                         double y) {
  const int width = image_.width(), height = image_.height();
  const auto from = chart_.MapToPlot(axis, x_prev, y_prev, width, height);
  const auto to = chart_.MapToPlot(axis, x, y, width, height);
  if (!from || !to) return false;
  if (from->X == to->X && from->Y == to->Y) return false;
  double x0 = from->X, y0 = from->Y, x1 = to->X, y1 = to->Y;
  // Far ends are cut at the plot's border, so that the painter never sees coordinates
  // near the integer range.
  const double margin = 16 + PenWidth;
  if (!ClipSegment(x0, y0, x1, y1, -margin, -margin, width + margin, height + margin)) return false;
  painter_.setPen(QPen(ChartColor(color), std::max(1, PenWidth), Qt::SolidLine, Qt::RoundCap));
  painter_.drawLine(QPointF(x0, y0), QPointF(x1, y1));
  return true;
}

bool PlotCanvas::Marker(int axis, int32_t color, double x, double y) {
  const int width = image_.width(), height = image_.height();
  const auto at = chart_.MapToPlot(axis, x, y, width, height);
  if (!at) return false;
  const int radius = std::clamp(MarkSize, 1, 8);
  if (at->X < -radius || at->Y < -radius || at->X > width + radius || at->Y > height + radius)
    return false;
  const QColor c = ChartColor(color);
  painter_.setPen(QPen(c, std::max(1, PenWidth)));
  painter_.setBrush(c);
  painter_.drawEllipse(QPoint(at->X, at->Y), radius, radius);
  painter_.setBrush(Qt::NoBrush);
  return true;
}

void PlotCanvas::PlotData() {
  double prev_x = 0;
  std::array<double, kDrawnCurveCount + 1> prev_y{};
  for (int i = 0; i < chart_.Count(); ++i) {
    const double x = chart_.PlotX(i);
    if (i == 0) prev_x = x;
    if (chart_.TimeMode() && prev_x > chart_.Axes[0].To && x > chart_.Axes[0].To) break;
    for (int j = 1; j <= kDrawnCurveCount; ++j) {
      const TGrfCurveAttr& curve = chart_.Curves[j];
      if (!curve.Visible) continue;
      const int axis = CurveAxis(j);
      PenWidth = curve.PenWidth;
      MarkSize = curve.MarkSize;
      const double y = chart_.Value(i, j) * chart_.GrfAxisMultiplier[axis];
      if (i == 0) prev_y[j] = y;
      if (curve.Style != 0)
        Segment(axis, curve.Color, prev_x, prev_y[j], x, y);
      else
        Marker(axis, curve.Color, x, y);
      prev_y[j] = y;
    }
    prev_x = x;
  }
}

}  // namespace kelmor
