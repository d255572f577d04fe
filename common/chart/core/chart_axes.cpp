/*
 * Supplies the default axes, the conversions between scale items, exponents and multipliers, the
 * label texts, and the commands that zoom and move an axis. The commands work in steps of one tile
 * as given by TileStep, taken before the axis changes. On logarithmic axes From and To are natural
 * logarithms, so the same arithmetic shifts them by factors.
 */
#include "common/chart/core/chart_axes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/data/text_tools.h"

namespace kelmor {

GrfAxes DefaultAxes() {
  struct Default {
    bool include;
    int tiles;
    double from, to;
    const char* title;
  };
  const Default defaults[kAxisCount] = {
      {true, 5, 300, 800, "X [T]"},         {true, 10, 0, 100, "Cp[J/mol K]"},
      {false, 10, -1000, 1000, "H[J/mol]"}, {true, 10, 0, 100, "S[J/mol K]"},
      {false, 10, -1000, 1000, "G[J/mol]"}, {false, 10, 0, 2, "Z [-]"},
      {false, 10, 0, 2, "V[m3/mol]"},       {false, 10, 0, 100, "Y7 [-]"},
      {false, 10, 0, 100, "Y8 [-]"},
  };
  GrfAxes axes;
  for (int a = 0; a < kAxisCount; ++a) {
    axes[a].Include = defaults[a].include;
    axes[a].Log = false;
    axes[a].Tiles = defaults[a].tiles;
    axes[a].From = defaults[a].from;
    axes[a].To = defaults[a].to;
    axes[a].Title = defaults[a].title;
  }
  return axes;
}

int CurveAxis(int curve) {
  if (curve < 1 || curve > kDrawnCurveCount) return 0;
  // Rounds up, so with ten curves to an axis curve 10 is on axis 1 and curve 11 on axis 2.
  return (curve + kCurvesPerAxis - 1) / kCurvesPerAxis;
}

const char* ScaleChoiceText(int item) {
  static const char* const texts[kScaleItemCount] = {
      "x 0.000 000 001", "x 0.000 001", "x 0.001",        "x 1",
      "x 1 000",         "x 1 000 000", "x 1 000 000 000"};
  return item >= 0 && item < kScaleItemCount ? texts[item] : "";
}

int ScaleExponentOfItem(int item) {
  return 3 * item - 9;
}

int ScaleItemOfExponent(int exponent) {
  if (!IsScaleExponent(exponent)) return kUnitScaleItem;
  // Reverses ScaleExponentOfItem: -6 gives item 1, and item 1 gives -6 again. The check above
  // ensures that the division is exact.
  return exponent / 3 + 3;
}

bool IsScaleExponent(int exponent) {
  return exponent >= -9 && exponent <= 9 && exponent % 3 == 0;
}

double ScaleMultiplier(int exponent) {
  return IsScaleExponent(exponent) ? std::pow(10.0, exponent) : 1.0;
}

std::string LinearLabelText(double value) {
  return FloatToTextF(value, 10, 2);
}

namespace {

std::string FixedText(double value, int decimals) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace

std::string ExponentMaskText(double value) {
  // Infinity and NaN must leave here, since the exponent computed from them below could not be
  // converted to int.
  if (!std::isfinite(value)) return FloatToTextF(value, 2, 0);
  if (value == 0) return "0E+0";
  const bool negative = value < 0;
  double magnitude = std::fabs(value);
  int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  double mantissa = std::round(magnitude / std::pow(10.0, exponent));
  // Rounding to one digit can carry over: 9600 gives 9.6, then 10, and is written as 1E+4. A value
  // of 2500 simply becomes 3E+3.
  if (mantissa >= 10) {
    mantissa = 1;
    ++exponent;
  } else if (mantissa < 1) {  // log10 rounded just below a power of ten
    mantissa = std::round(magnitude / std::pow(10.0, --exponent));
  }
  std::string text = negative ? "-" : "";
  text += std::to_string(static_cast<int>(mantissa));
  text += exponent < 0 ? "E-" : "E+";
  text += std::to_string(std::abs(exponent));
  return text;
}

std::string LogLabelText(double log_value) {
  if (std::isnan(log_value)) return "NAN";
  if (log_value >= 400) return "10***";
  const double value = std::exp(log_value);
  // The nearest power of ten chooses the format, not the number of digits: 1000 is written out,
  // while 5000 lies nearer to decade 4 and becomes 5E+3.
  const double decade = std::round(log_value / std::log(10.0));
  if (decade == -3) return FixedText(value, 3);
  if (decade == -2) return FixedText(value, 2);
  if (decade == -1) return FixedText(value, 1);
  if (decade >= 0 && decade <= 3) return FixedText(std::round(value), 0);
  return ExponentMaskText(value);
}

namespace {

// Tiles + Delta, held within the range of int (a typed tile count may be as large as int).
int AddTiles(int tiles, int delta) {
  const long long sum = static_cast<long long>(tiles) + delta;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

double TileStep(const TGrfAxis& axis) {
  // A count below 1 is treated as one tile, which avoids dividing by zero.
  const int tiles = axis.Tiles < 1 ? 1 : axis.Tiles;
  return (axis.To - axis.From) / tiles;
}

void ApplyYAxisCommand(TGrfAxis& axis, YAxisCommand command) {
  const double s = TileStep(axis);
  switch (command) {
    case YAxisCommand::ZoomIn:
      axis.From += s;
      // Removing a tile at each end keeps the tile size: 0..100 in 10 tiles becomes 10..90 in 8.
      axis.To -= s;
      // With two tiles or fewer nothing would remain, so one old step is kept: 0..100 in 2 tiles
      // becomes 50..100, and the count falls to 0 and restarts at 10.
      if (!(axis.To > axis.From)) axis.To = axis.From + s;
      axis.Tiles = AddTiles(axis.Tiles, -2);
      if (axis.Tiles < 1) axis.Tiles = 10;
      break;
    case YAxisCommand::ZoomOut:
      axis.From -= s;
      axis.To += s;
      // At the cap the tiles grow instead: 0..100 in 10 tiles becomes -10..110 in 10 tiles of 12.
      axis.Tiles = std::min(AddTiles(axis.Tiles, 2), 10);
      break;
    case YAxisCommand::Collapse:
      axis.To -= s;
      if (!(axis.To > axis.From)) axis.To = axis.From + s;
      axis.Tiles = AddTiles(axis.Tiles, -1);
      if (axis.Tiles < 1) axis.Tiles = 10;
      break;
    case YAxisCommand::Expand:
      if (axis.Tiles > 9) {
        if (axis.To > 0) axis.To = 2 * axis.To;
        // Reached with To still at or below 0, where doubling would not raise it: -100..-50 is
        // widened by its range to -100..0.
        if (!(axis.To > 0)) axis.To = axis.To + std::fabs(axis.To - axis.From);
      } else {
        axis.To += s;
      }
      axis.Tiles = AddTiles(axis.Tiles, 1);
      // Only linear axes are capped, so a logarithmic one can go on gaining tiles.
      if (!axis.Log && axis.Tiles > 10) axis.Tiles = 10;
      break;
    case YAxisCommand::MoveUp:
      axis.From += s;
      axis.To += s;
      break;
    case YAxisCommand::MoveDown:
      axis.From -= s;
      axis.To -= s;
      break;
  }
}

void ApplyXAxisCommand(TGrfAxis& axis, XAxisCommand command) {
  const double s = TileStep(axis);
  switch (command) {
    case XAxisCommand::Expand:
      // A logarithmic X axis gains one tile of the same size, with no doubling and no cap at 10.
      if (axis.Log) {
        axis.To += s;
        axis.Tiles = AddTiles(axis.Tiles, 1);
        break;
      }
      if (axis.Tiles > 9) {
        // Doubling a bound at or below 0 would turn the axis round; widen by the
        // range instead, as the Y axes do.
        if (axis.To > 0)
          axis.To = 2 * axis.To;
        else
          axis.To = axis.To + std::fabs(axis.To - axis.From);
      } else {
        axis.To += s;
      }
      axis.Tiles = std::min(AddTiles(axis.Tiles, 1), 10);
      break;
    case XAxisCommand::Collapse:
      axis.To -= s;
      // Taking away the only tile would leave an empty range, so the axis keeps one step and is
      // divided into 10 tiles again.
      if (!(axis.To > axis.From)) axis.To = axis.From + s;
      axis.Tiles = AddTiles(axis.Tiles, -1);
      if (axis.Tiles < 1) axis.Tiles = 10;
      break;
    case XAxisCommand::MoveLeft:
      axis.From -= s;
      axis.To -= s;
      break;
    case XAxisCommand::MoveRight:
      axis.From += s;
      axis.To += s;
      break;
  }
}

}  // namespace kelmor
