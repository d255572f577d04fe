/*
 * Turns a chart model into pixels in two passes that must agree. MeasureChart adds up the widths
 * and heights of the texts and gets a layout from them, and DrawChartPicture then writes the same
 * texts at the offsets those sums allowed for, so a changed distance has to change in both. Both
 * derive their fonts from the given one through LabelFont and TitleFont and must therefore be
 * given the same font. PlotCanvas paints the plot image separately: Segment and Marker map values
 * to pixels and record in UsedAxes which axes had values to show.
 */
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
  // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
  // bounds are reversed. A count of 0 becomes 6, and 50 tiles on 20 pixels become 20.
  return std::clamp(tiles < 1 ? 6 : tiles, 1, std::max(1, pixels));
}
int LogTiles(int tiles, int pixels) {
  return std::clamp(tiles < 1 ? 1 : tiles, 1, std::max(1, pixels));
}

constexpr int kPad = 4;   // [px] between texts, and between texts and the picture's edge
constexpr int kTick = 5;  // [px] a Y tick, left of its axis line

// A QFont reports -1 for whichever of point and pixel size it was not set by, so the reduction
// goes to the one in use: 9 points become 7. The floor of 1 is there because Qt rejects sizes of 0
// and below.
QFont LabelFont(const QFont& font) {
  QFont small = font;
  if (font.pointSize() > 0)
    small.setPointSize(std::max(1, font.pointSize() - 2));
  else if (font.pixelSize() > 0)
    small.setPixelSize(std::max(1, font.pixelSize() - 2));
  return small;
}

// The frame's pen width doubles as the switch for bold titles, so it affects text measurements as
// well as lines.
QFont TitleFont(const TGrfChart& chart, const QFont& font) {
  QFont title = font;
  title.setBold(chart.FramePenWidth > 1);
  return title;
}

// On a logarithmic axis the value is a natural logarithm, which LogLabelText raises back to the
// number shown.
QString AxisLabel(const TGrfAxis& axis, double value) {
  return QString::fromStdString(axis.Log ? LogLabelText(value) : LinearLabelText(value));
}

int YTiles(const TGrfAxis& axis, int pixels) {
  return axis.Log ? LogTiles(axis.Tiles, pixels) : LinearTiles(axis.Tiles, pixels);
}

// The labels of a Y axis from the bottom, tile boundary by tile boundary.
std::vector<QString> YLabels(const TGrfAxis& axis, int tiles) {
  std::vector<QString> labels;
  const double range = axis.To - axis.From;
  for (int h = 0; h <= tiles; ++h) {
    const double value = axis.From + range * h / tiles;
    // Stopping here returns fewer than tiles + 1 labels. DrawYScale loops over the labels, not the
    // tiles, so its ticks end at the same boundary.
    if (axis.Log && value > 400) break;
    labels.push_back(AxisLabel(axis, value));
  }
  return labels;
}

QString YTitle(const TGrfChart& chart, int a) {
  QString title = QString::fromStdString(chart.Axes[a].Title);
  // An exponent of 3 appends " x 1 000"; an exponent of 0 leaves the title as it is.
  if (chart.GrfAxisExponent[a] != 0)
    title +=
        " " + QString::fromLatin1(ScaleChoiceText(ScaleItemOfExponent(chart.GrfAxisExponent[a])));
  return title;
}

int XTiles(const TGrfChart& chart, int pixels) {
  const int tiles = chart.Axes[0].Tiles;
  return std::clamp(tiles < 1 ? 10 : tiles, 1, std::max(1, pixels));
}

// The texts under X grid line j: the value, and in time mode the time and the date.
std::vector<QString> XLabels(const TGrfChart& chart, int j, int tiles) {
  const TGrfAxis& x_axis = chart.Axes[0];
  double value = x_axis.From + (x_axis.To - x_axis.From) * j / tiles;
  // The date below needs the undivided axis value. With a TimeUnit of 60, an axis value of 120 is
  // labelled as 2 while 120 still goes into the date.
  const double plot_x = value;
  if (!chart.TimeMode()) return {AxisLabel(x_axis, value)};
  value /= chart.TimeUnit;
  const DateTime t = DateTimeOfSerial(plot_x * TGrfChart::OneSecond + chart.StartTime);
  const QDateTime moment(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
  const QLocale locale = QLocale::system();
  return {AxisLabel(x_axis, value), locale.toString(moment.time(), QLocale::ShortFormat),
          locale.toString(moment.date(), QLocale::ShortFormat)};
}

// [px] the widest of the texts.
int Widest(const QFontMetrics& metrics, const std::vector<QString>& texts) {
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  return widest;
}

// Every Nth label is written where one in each tile would not leave Gap pixels between
// them.
int LabelEvery(int size, int gap, int tile) {
  // A division rounded up: texts of 40 pixels with a gap of 8 on tiles of 20 give 67 / 20 = 3, and
  // three tiles do hold the 48 pixels. The result is at least 1, which the callers rely on as a
  // loop step and as a divisor.
  return std::max(1, (size + gap + tile - 1) / std::max(1, tile));
}

// Text with its top left corner at (X, Y), kept.
void Put(QPainter& p, std::vector<PlacedText>& placed, int x, int y, const QString& text) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics(p.font());
  // QPainter places text by its baseline, hence the added ascent. The font must be set on the
  // painter beforehand, as the box is measured with it.
  p.drawText(x, y + metrics.ascent(), text);
  placed.push_back({text, QRect(x, y, metrics.horizontalAdvance(text), metrics.height())});
}

// Text written upwards, its line's top at X and its middle at Y, shortened to Room.
void PutUpwards(QPainter& p, std::vector<PlacedText>& placed, int x, int y, int room,
                const QString& text) {
  const QFontMetrics metrics(p.font());
  const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(0, room));
  if (shown.isEmpty()) return;
  const int width = metrics.horizontalAdvance(shown);
  p.save();
  // After the quarter turn the text runs up from this point, with its baseline one ascent to the
  // right of X.
  p.translate(x + metrics.ascent(), y + width / 2);
  p.rotate(-90);
  p.drawText(0, 0, shown);
  p.restore();
  // Width and height change places in the box of a turned text. The top is taken from the rounded
  // bottom edge: a width of 41 at Y 100 spans from 79 up to 120, where Y - width / 2 would give 80
  // and lose a pixel.
  placed.push_back({shown, QRect(x, y + width / 2 - width, metrics.height(), width)});
}

// Text centred on X within the picture, shortened to the picture's width.
void PutCentred(QPainter& p, std::vector<PlacedText>& placed, int x, int y, int picture_width,
                const QString& text) {
  const QFontMetrics metrics(p.font());
  const QString shown = metrics.elidedText(text, Qt::ElideRight, picture_width - 2 * kPad);
  const int width = metrics.horizontalAdvance(shown);
  // Near an edge the text gives up its centring to stay inside: 100 pixels centred on 180 in a
  // picture of 200 start at 96 instead of 130. The inner max keeps the clamp's bounds in order in
  // a very narrow picture.
  Put(p, placed, std::clamp(x - width / 2, kPad, std::max(kPad, picture_width - kPad - width)), y,
      shown);
}

// [px] the width of the Y scale of axis A: ticks, labels, the title and the gap to the
// next scale.
int YScaleWidth(const TGrfChart& chart, int a, int pixels, const QFont& font) {
  const QFontMetrics labels(LabelFont(font));
  const QFontMetrics title(TitleFont(chart, font));
  const int tiles = YTiles(chart.Axes[a], pixels);
  // These are the distances DrawYScale steps leftwards from the axis line, plus a final gap. The
  // title counts with its height because it is written upwards. Labels of 40 and a title of 16
  // pixels give 5 + 4 + 40 + 4 + 16 + 4 = 73.
  return kTick + kPad + Widest(labels, YLabels(chart.Axes[a], tiles)) + kPad + title.height() +
         kPad;
}

void DrawYScale(QPainter& p, std::vector<PlacedText>& placed, const TGrfChart& chart, int a,
                const ChartLayout& layout, const QFont& font) {
  const TGrfAxis& axis = chart.Axes[a];
  const int x = layout.AxisX[a];
  const int top = layout.Top;
  const int height = layout.PlotHeight;
  p.setPen(QPen(ChartColor(chart.GrafFrame), 1));
  p.drawLine(x, top, x, top + height);
  const int tiles = YTiles(axis, height);
  // Whole pixels, computed as in DrawBackground so that ticks and grid lines fall on the same
  // rows. The remainder stays at the top: 205 pixels in 10 tiles give steps of 20, and the last
  // tick stands 5 pixels below the plot's top.
  const int step = std::max(1, height / tiles);
  const QFont label_font = LabelFont(font);
  const QFontMetrics metrics(label_font);
  const std::vector<QString> labels = YLabels(axis, tiles);
  const int every = LabelEvery(metrics.height(), 2, step);
  p.setFont(label_font);
  for (int h = 0; h < static_cast<int>(labels.size()); ++h) {
    const int y = top + height - h * step;
    p.setPen(QPen(ChartColor(chart.GrafFrame), 1));
    p.drawLine(x - kTick, y, x, y);
    // Minor ticks belong to the tile above a boundary, so the topmost boundary gets none. They
    // treat a tile as one decade: with a step of 50, the tick for 2 is 15 pixels up and the one
    // for 9 is 48.
    if (axis.Log && h < tiles)
      for (int i = 2; i <= 9; ++i) {
        const int minor = y - static_cast<int>(std::lround(std::log10(i) * step));
        p.drawLine(x - kTick / 2, minor, x, minor);
      }
    // Only the labels are thinned out; the ticks above are drawn at each labelled boundary
    // regardless.
    if (h % every != 0) continue;
    p.setPen(ChartColor(chart.GrafFntCol));
    const QString& label = labels[static_cast<size_t>(h)];
    Put(p, placed, x - kTick - kPad - metrics.horizontalAdvance(label), y - metrics.height() / 2,
        label);
  }
  p.setFont(TitleFont(chart, font));
  p.setPen(ChartColor(chart.GrafFntCol));
  // The title font must already be on the painter here, since its height fixes the title's place
  // and PutUpwards measures with it.
  const int title_x = x - kTick - kPad - Widest(metrics, labels) - kPad - p.fontMetrics().height();
  PutUpwards(p, placed, title_x, top + height / 2, height, YTitle(chart, a));
}

// Liang-Barsky: the part of the segment inside the box; false when none.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom) {
  // T runs from 0 at the first end to 1 at the second, and each side of the box narrows t0..t1.
  // For X from -10 to 30 and a box from 0 to 20, the left side gives 10 / 40 = 0.25 and the right
  // side 30 / 40 = 0.75, so the ends become 0 and 20.
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly outside it or not limited by it,
    // and dividing by p would fail.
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
  // The new start is held back until the new end is computed, because both are measured from the
  // old x0 and y0. The arguments stay untouched when the result is false.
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

GridAxis PlotGridAxis(const TGrfChart& chart, const AxisSet& drawn) {
  for (int a = 1; a < kAxisCount; ++a)
    if (drawn[a]) return {chart.Axes[a].Tiles, chart.Axes[a].Log};
  return {};
}

ChartLayout MeasureChart(const TGrfChart& chart, const AxisSet& drawn, int picture_width,
                         int picture_height, const QFont& font) {
  ChartTextRoom room;
  const QFontMetrics title(TitleFont(chart, font));
  room.Top = kPad + (chart.Caption.empty() ? 0 : title.height() + kPad);
  room.Left = room.Right = room.Bottom = kPad;
  // Scales beyond two thirds of the picture's width would leave no room for the plot:
  // the axes that do not fit keep their curves but show no scale.
  int scales = 0;
  for (int a = 1; a < kAxisCount; ++a) {
    if (!drawn[a] || !chart.Axes[a].Include) continue;
    const int width = YScaleWidth(chart, a, picture_height, font);
    // The first scale is accepted however narrow the picture is. A rejected scale does not end the
    // search: in a picture of 300 the limit is 200, so of widths 90, 120 and 80 the first and
    // third are shown.
    if (scales > 0 && scales + width > picture_width * 2 / 3) continue;
    room.YScale[a] = width;
    scales += width;
  }
  if (scales == 0) return LayoutChart(picture_width, picture_height, room);

  const QFontMetrics labels(LabelFont(font));
  // The plot's width depends on the margins being worked out here, so the picture's width stands
  // in for it as the cap on tiles.
  const int tiles = XTiles(chart, picture_width);
  int widest = 0;
  int rows = 0;
  for (int j = 0; j <= tiles; ++j) {
    const std::vector<QString> texts = XLabels(chart, j, tiles);
    widest = std::max(widest, Widest(labels, texts));
    rows = static_cast<int>(texts.size());
  }
  // The Y labels at the plot's top and bottom stand half above and below it.
  const int half_label = (labels.height() + 1) / 2;
  room.Top += half_label;
  // The outermost X labels are centred on the first and last tile boundaries, so up to half of the
  // widest one reaches past the plot's side.
  room.Left = room.Right = widest / 2 + kPad;
  // Follows the rows as DrawChartPicture stacks them: half a label, 2 pixels, the label rows, a
  // gap and the title. Labels 14 high in 3 rows with a title of 16 need 7 + 2 + 42 + 4 + 20 = 75
  // pixels.
  room.Bottom = half_label + 2 + rows * labels.height() + kPad +
                (chart.XTitle().empty() ? 0 : title.height() + kPad);
  return LayoutChart(picture_width, picture_height, room);
}

std::vector<PlacedText> DrawChartPicture(QImage& picture, const TGrfChart& chart,
                                         const ChartLayout& layout, const QFont& font) {
  std::vector<PlacedText> placed;
  QPainter p(&picture);
  p.fillRect(picture.rect(), ChartColor(chart.GrafBG));
  p.setPen(QPen(ChartColor(chart.GrafFrame), 1));
  // A rectangle drawn with a one pixel pen covers one column and one row more than its size, so
  // the size is reduced by 1 to keep the right and bottom edges in the image.
  p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
  const int width = picture.width();
  const QFont title_font = TitleFont(chart, font);
  p.setFont(title_font);
  p.setPen(ChartColor(chart.GrafFntCol));
  if (!chart.Caption.empty())
    PutCentred(p, placed, layout.Left + layout.PlotWidth / 2, kPad, width,
               QString::fromStdString(chart.Caption));
  // The caption is already drawn at this point, so it appears even when there is no room for a
  // plot.
  if (layout.Empty()) return placed;

  for (int a = 1; a < kAxisCount; ++a)
    if (layout.DrawnAxes[a]) DrawYScale(p, placed, chart, a, layout, font);

  const int bottom = layout.Top + layout.PlotHeight;
  const QFont label_font = LabelFont(font);
  const QFontMetrics metrics(label_font);
  // DrawYScale leaves its title font and pen on the painter, so both are set again before the X
  // labels.
  p.setFont(label_font);
  p.setPen(ChartColor(chart.GrafFntCol));
  const int tiles = XTiles(chart, layout.PlotWidth);
  const int tile_width = std::max(1, layout.PlotWidth / tiles);
  // All columns are built before any is drawn, because the spacing depends on the widest text
  // among them.
  std::vector<std::vector<QString>> columns;
  int widest = 0;
  for (int j = 0; j <= tiles; ++j) {
    columns.push_back(XLabels(chart, j, tiles));
    widest = std::max(widest, Widest(metrics, columns.back()));
  }
  const int every = LabelEvery(widest, 2 * kPad, tile_width);
  const int first_row = bottom + (metrics.height() + 1) / 2 + 2;
  for (int j = 0; j <= tiles; j += every) {
    const int x = layout.Left + j * tile_width;
    int y = first_row;
    for (const QString& text : columns[static_cast<size_t>(j)]) {
      Put(p, placed, x - metrics.horizontalAdvance(text) / 2, y, text);
      y += metrics.height();
    }
  }
  p.setFont(title_font);
  const int rows = columns.empty() ? 1 : static_cast<int>(columns.front().size());
  // Without an X title the text is empty, and Put then neither draws nor records it.
  PutCentred(p, placed, layout.Left + layout.PlotWidth / 2,
             first_row + rows * metrics.height() + kPad, width,
             QString::fromStdString(chart.XTitle()));
  return placed;
}

PlacedText DrawEmptyChart(QImage& plot, const TGrfChart& chart, const QFont& font) {
  QPainter p(&plot);
  p.fillRect(plot.rect(), ChartColor(chart.GrafFG));
  p.setPen(QPen(ChartColor(chart.GrafFrame), 1));
  p.drawRect(0, 0, plot.width() - 1, plot.height() - 1);
  const QFontMetrics metrics(font);
  if (plot.height() < metrics.height() + 2 * kPad) return {};
  // Entry 0 is passed over, as the curves that PlotData draws start at 1.
  const bool ticked = std::any_of(chart.Curves.begin() + 1, chart.Curves.end(),
                                  [](const TGrfCurveAttr& curve) { return curve.Visible; });
  const QString hint =
      metrics.elidedText(QString::fromLatin1(ticked ? kNoValuesHint : kEmptyChartHint),
                         Qt::ElideRight, plot.width() - 2 * kPad);
  // Shortening can leave nothing in a narrow plot. Put would then record no text, and front() on
  // the empty vector below would be undefined.
  if (hint.isEmpty()) return {};
  p.setFont(font);
  p.setPen(ChartColor(chart.GrafFntCol));
  std::vector<PlacedText> placed;
  Put(p, placed, (plot.width() - metrics.horizontalAdvance(hint)) / 2,
      (plot.height() - metrics.height()) / 2, hint);
  return placed.front();
}

QPen CurvePen(int32_t color, int width, int dash, double phase) {
  const int w = std::max(1, width);
  // Round caps close the corners between successive segments of a solid line. Dashed pens use flat
  // caps, since round ones would lengthen each dash into its gap.
  if (dash == cdSolid) return QPen(ChartColor(color), w, Qt::SolidLine, Qt::RoundCap);
  QPen pen(ChartColor(color), w, Qt::CustomDashLine, Qt::FlatCap);
  // In pen widths; a thin pen's dots and gaps stay wide enough to be seen.
  switch (dash) {
    case cdDotted:
      pen.setDashPattern({1.5, 2.5});
      break;
    case cdDashDot:
      pen.setDashPattern({6, 3, 1.5, 3});
      break;
    case cdDashDotDot:
      pen.setDashPattern({6, 3, 1.5, 3, 1.5, 3});
      break;
    default:
      pen.setDashPattern({6, 4});
      break;
  }
  // Qt measures the offset in pen widths like the pattern itself, so pixels are converted: a phase
  // of 30 with a pen of 3 gives 10.
  pen.setDashOffset(phase / w);
  return pen;
}

// The painter stays open on the image for the canvas's lifetime, and Qt allows one active painter
// per image. Image and chart are held by reference and must outlive the canvas.
PlotCanvas::PlotCanvas(QImage& plot, const TGrfChart& chart)
    : image_(plot), chart_(chart), painter_(&plot) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

PlotCanvas::~PlotCanvas() {
  if (painter_.isActive()) painter_.end();
}

void PlotCanvas::DrawBackground(const GridAxis& grid) {
  const int width = image_.width();
  const int height = image_.height();
  painter_.fillRect(image_.rect(), ChartColor(chart_.GrafFG));
  painter_.setPen(QPen(ChartColor(chart_.GrafScale), 1));
  const int y_tiles = grid.Log ? LogTiles(grid.Tiles, height) : LinearTiles(grid.Tiles, height);
  const int tile_height = std::max(1, height / y_tiles);
  // Starts at 0 although that boundary gets no line of its own, because a logarithmic grid needs
  // the minor lines of the lowest tile.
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
  // The frame comes last so that it covers the ends of the grid lines.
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
  // Set before the tests below, so that an axis counts as used even if its curve lies outside the
  // plot or within one pixel.
  UsedAxes[axis] = true;
  if (from->X == to->X && from->Y == to->Y) return false;
  double x0 = from->X, y0 = from->Y, x1 = to->X, y1 = to->Y;
  // Far ends are cut at the plot's border, so that the painter never sees coordinates
  // near the integer range.
  const double margin = 16 + PenWidth;
  if (!ClipSegment(x0, y0, x1, y1, -margin, -margin, width + margin, height + margin)) return false;
  const bool continued = Curve > 0 && Curve <= kCurveCount;
  const double phase = continued ? dash_phase_[static_cast<size_t>(Curve)] : 0;
  painter_.setPen(CurvePen(color, PenWidth, Dash, phase));
  painter_.drawLine(QPointF(x0, y0), QPointF(x1, y1));
  // Only the length left after clipping is added. Segments of 30 and 20 pixels make the third one
  // start at phase 50. The phases are not reset during the canvas's life, so drawing a curve again
  // continues its pattern.
  if (continued) dash_phase_[static_cast<size_t>(Curve)] = phase + std::hypot(x1 - x0, y1 - y0);
  return true;
}

bool PlotCanvas::Marker(int axis, int32_t color, double x, double y) {
  const int width = image_.width(), height = image_.height();
  const auto at = chart_.MapToPlot(axis, x, y, width, height);
  if (!at) return false;
  UsedAxes[axis] = true;
  const int radius = std::clamp(MarkSize, 1, 8);
  // A marker whose centre is just outside still shows its rim: with a radius of 3, a centre at -3
  // is drawn and one at -4 is not.
  if (at->X < -radius || at->Y < -radius || at->X > width + radius || at->Y > height + radius)
    return false;
  const QColor c = ChartColor(color);
  painter_.setPen(QPen(c, std::max(1, PenWidth)));
  painter_.setBrush(c);
  painter_.drawEllipse(QPoint(at->X, at->Y), radius, radius);
  painter_.setBrush(Qt::NoBrush);
  return true;
}

// Draws point by point with all visible curves advancing together, each one joined to its own
// previous value. A value that cannot be mapped drops the segments on both its sides and leaves a
// gap. PenWidth, MarkSize, Dash and Curve are overwritten and keep the last curve's settings
// afterwards.
void PlotCanvas::PlotData() {
  double prev_x = 0;
  std::array<double, kDrawnCurveCount + 1> prev_y{};
  for (int i = 0; i < chart_.Count(); ++i) {
    const double x = chart_.PlotX(i);
    // The first point has no predecessor and is joined to itself, so Segment draws nothing but
    // still records the axis.
    if (i == 0) prev_x = x;
    // Both ends must be past the right edge, so the segment crossing it is still drawn. Points
    // after the stop are not looked at, even if their X were smaller again.
    if (chart_.TimeMode() && prev_x > chart_.Axes[0].To && x > chart_.Axes[0].To) break;
    for (int j = 1; j <= kDrawnCurveCount; ++j) {
      const TGrfCurveAttr& curve = chart_.Curves[j];
      if (!curve.Visible) continue;
      const int axis = CurveAxis(j);
      PenWidth = curve.PenWidth;
      MarkSize = curve.MarkSize;
      Dash = curve.Dash;
      Curve = j;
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
