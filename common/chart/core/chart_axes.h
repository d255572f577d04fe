// The axes of the chart: entry 0 is the X axis, entries 1 to 8 the Y axes Y1 to Y8.
// A logarithmic axis holds the natural logarithms of its shown bounds. Here also the
// zoom and move steps of the tool buttons and the texts of the axis labels.
#pragma once

#include <array>
#include <string>

namespace kelmor {

inline constexpr int kAxisCount = 9;  // X and Y1..Y8
inline constexpr int kYAxisCount = 8;
inline constexpr int kCurveCount = 90;  // curves 81..90 hold values but are never drawn
inline constexpr int kDrawnCurveCount = 80;
inline constexpr int kCurvesPerAxis = 10;

// Tile counts a settings file may give; the scaling makes at most a few hundred.
inline constexpr int kMaxTiles = 1000;

struct TGrfAxis {
  bool Include = true;  // a Y axis is shown; the X axis always
  bool Log = false;
  int Tiles = 10;  // divisions: grid lines and labels
  double From = 0;
  double To = 100;
  std::string Title;
};

using GrfAxes = std::array<TGrfAxis, kAxisCount>;

// The axes of a new chart window.
GrfAxes DefaultAxes();

// The Y axis (1..8) of curve 1..80, ceil(n / 10); 0 for other numbers.
int CurveAxis(int curve);

// The scale choice of a Y axis: item i (0..6) stands for the exponent 3i - 9.
inline constexpr int kScaleItemCount = 7;
inline constexpr int kUnitScaleItem = 3;
const char* ScaleChoiceText(int item);  // "x 1 000"; empty outside the list
int ScaleExponentOfItem(int item);
// Exponent / 3 + 3, or the unit item when that lies outside the list.
int ScaleItemOfExponent(int exponent);
// 10 to the exponent for the exponents of the list (-9 .. 9 in steps of 3), else 1.
double ScaleMultiplier(int exponent);
bool IsScaleExponent(int exponent);

// A label of a linear axis.
std::string LinearLabelText(double value);
// A label of a logarithmic axis at the logarithm LogValue: "10***" from 400 on, else e
// to it by its decade: "0.000", "0.00", "0.0" masks below 1, the integer up to 1000, and
// "0E+0" beyond.
std::string LogLabelText(double log_value);
// The format mask "0E+0": one rounded digit, "E", the sign and the exponent (1E+4).
std::string ExponentMaskText(double value);

// Range / Tiles with tiles below 1 counting as 1.
double TileStep(const TGrfAxis& axis);
// The tool buttons change tile counts without overflow, whatever an axis holds.

enum class YAxisCommand { ZoomIn, ZoomOut, Collapse, Expand, MoveUp, MoveDown };
enum class XAxisCommand { Expand, Collapse, MoveLeft, MoveRight };
void ApplyYAxisCommand(TGrfAxis& axis, YAxisCommand command);
void ApplyXAxisCommand(TGrfAxis& axis, XAxisCommand command);

}  // namespace kelmor
