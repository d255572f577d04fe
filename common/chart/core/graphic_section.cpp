/*
 * Converts the chart model and the window's view settings to and from "key=value" text. Reading
 * and saving work on a section loaded into the SettingsFile, so ReadSection has to run before the
 * values are read or written, and saving ends with WriteSection. The document form bypasses that
 * object and returns a plain list of lines. All three take a scope that tells which curves, axes
 * and scale choices take part, and they share the small key and flag helpers, so a key renamed in
 * one function must be renamed in the others too.
 */
#include "common/chart/core/graphic_section.h"

#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// The reader compares with exactly "1", so any other non-empty text, such as "true", reads as off.
std::string Flag(bool on) {
  return on ? "1" : "0";
}

// Axis 3 with "fya" gives "grf3fya"; the axis number is not padded, unlike the curve numbers from
// TwoDigits.
std::string AxisKey(int axis, std::string_view key) {
  return "grf" + std::to_string(axis) + std::string(key);
}

// Bold and italic add up, so both together give 1 + 2 = 3. Underline or strikeout gives 0 even
// when the font is also bold or italic.
int FontStyleCode(const FontSettings& font) {
  if (font.Underline || font.StrikeOut) return 0;
  return (font.Bold ? 1 : 0) + (font.Italic ? 2 : 0);
}

// A key's value when the key is present.
bool Present(const SettingsFile& settings, std::string_view key, std::string& value) {
  // A key with an empty value counts as absent. The buffer is overwritten even then, so callers
  // may use it only after a true result.
  value = settings.ReadValue(key);
  return !value.empty();
}

// A tile count: within 0..kMaxTiles, else warning 247 and the axis keeps its count (a
// huge count overflowed the zoom steps and asked for a grid line per pixel).
void ReadTiles(const SettingsFile& settings, std::string_view section, std::string_view key,
               int& tiles) {
  std::string v;
  if (!Present(settings, key, v)) return;
  const int read = TextToInt(v);
  // Both bounds are accepted, so 0 is a valid count.
  if (read >= 0 && read <= kMaxTiles) {
    tiles = read;
    return;
  }
  AplMsg().AddMessage(mlWarning, kMsgTilesOutside,
                      "[" + std::string(section) + "] " + std::string(key) + "=" + v +
                          ": tile count outside 0.." + std::to_string(kMaxTiles) + ", " +
                          std::to_string(tiles) + " kept");
}

}  // namespace

// Only 0 to 9 get the leading zero; a negative number or one of three digits passes through
// unpadded.
std::string TwoDigits(int n) {
  return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n);
}

bool ReadGraphicSection(SettingsFile& settings, std::string_view section, TGrfChart& chart,
                        GraphicViewSettings& view, const GraphicSectionScope& scope) {
  // Loads the section that the ReadValue calls below draw from, and returns before the first
  // assignment when there is none.
  if (settings.ReadSection(section) <= 0) return false;
  std::string v;
  // The caption and the X description are assigned without a presence test, so a missing key does
  // not keep the old text.
  chart.Caption = OneLineForDisplay(settings.ReadValue("Caption"));
  chart.XDescription = OneLineForDisplay(settings.ReadValue("Xvar"));
  if (Present(settings, "ToolBars", v)) view.ToolBars = v == "1";
  if (Present(settings, "StatusBar", v)) view.StatusBar = v == "1";
  if (Present(settings, "VariableBox", v)) view.VariableBox = v == "1";

  settings.ReadFont(view.Font, section);
  // The two arrays run in parallel: entry i of the keys belongs to entry i of the targets. A new
  // colour has to go into both at the same place, and the loop bound has to grow with them.
  int32_t* colours[] = {&chart.GrafBG, &chart.GrafFrame, &chart.GrafScale, &chart.GrafFG,
                        &chart.GrafFntCol};
  const char* colour_keys[] = {"GrafBG", "GrafFrame", "GrafScale", "GrafFG", "GrafFntCol"};
  for (int i = 0; i < 5; ++i)
    if (Present(settings, colour_keys[i], v)) *colours[i] = TextToColor(v);
  if (Present(settings, "Style", v)) chart.DefaultStyle = TextToInt(v);
  if (int pen = TextToInt(settings.ReadValue("PenWidth")); pen > 0) chart.DefaultPenWidth = pen;

  // A missing key switches this off instead of keeping the current value.
  chart.AutoSize = settings.ReadValue("AutoFormat") == "1";
  // Must follow the reading of "Style". Curves without a check box keep this default, while the
  // others get their own style in the curve loop below.
  for (int n = 1; n <= kCurveCount; ++n) chart.Curves[n].Style = chart.DefaultStyle;

  TGrfAxis& x = chart.Axes[0];
  if (Present(settings, "grf0fxa", v)) x.From = TextToFloat(v);
  if (Present(settings, "grf0fxe", v)) x.To = TextToFloat(v);
  ReadTiles(settings, section, "grf0dx", x.Tiles);
  if (Present(settings, "ln0", v)) x.Log = v == "1";
  // Two keys are accepted for the logarithmic X axis; this one is read last and wins when both are
  // present.
  if (Present(settings, "grf0LogX", v)) x.Log = v == "1";
  if (Present(settings, "grf0vx", v)) x.Title = v;
  for (int n = 1; n < kAxisCount; ++n) {
    TGrfAxis& y = chart.Axes[n];
    // Reset for every Y axis, so one whose scale choice is hidden ends with exponent 0 and not
    // with that of the previous settings.
    chart.SetAxisExponent(n, 0);
    if (Present(settings, AxisKey(n, "fya"), v)) y.From = TextToFloat(v);
    if (Present(settings, AxisKey(n, "fye"), v)) y.To = TextToFloat(v);
    ReadTiles(settings, section, AxisKey(n, "dy"), y.Tiles);
    if (Present(settings, AxisKey(n, "sw"), v)) y.Include = v == "1";
    if (Present(settings, AxisKey(n, "LogY"), v)) y.Log = v == "1";
    if (Present(settings, AxisKey(n, "vy"), v)) y.Title = v;
    if (scope.ScaleVisible[n])
      chart.SetAxisExponent(n, TextToInt(settings.ReadValue(AxisKey(n, "ex10"))));
  }

  // Outside time mode both keys are ignored, even when the section holds them.
  if (scope.FollowTimeVisible) {
    if (Present(settings, "FollowTime", v)) view.FollowTime = v == "1";
    if (Present(settings, "xTime", v)) chart.TimeUnit = TextToInt(v);
  }
  // A width of 16 or less leaves the panel as it is; 17 is the smallest accepted.
  if (int width = TextToInt(settings.ReadValue("GbxWidth")); width > 16) view.GbxWidth = width;

  for (int n = 1; n <= kCurveCount; ++n) {
    if (!scope.HasCheckBox[n]) continue;
    TGrfCurveAttr& curve = chart.Curves[n];
    const std::string nn = TwoDigits(n);
    if (Present(settings, "sv" + nn, v)) curve.Visible = v == "1";
    if (Present(settings, "cl" + nn, v)) curve.Color = TextToColor(v);
    // Anything but "1", a missing key included, gives width 2. The style below works the same way:
    // only "0" gives 0, all else gives 1.
    curve.PenWidth = settings.ReadValue("gpw" + nn) == "1" ? 1 : 2;
    curve.Style = settings.ReadValue("gfs" + nn) == "0" ? 0 : 1;
  }
  // The limits, tile counts and log switches were set directly on the axes, so the ranges are
  // recomputed once after the last of them.
  chart.RecomputeRanges();
  return true;
}

void WriteGraphicSection(SettingsFile& settings, std::string_view section, const TGrfChart& chart,
                         const GraphicViewSettings& view, const GraphicSectionScope& scope) {
  // The font goes in by section name before the section is loaded, so that the loaded copy already
  // holds it when WriteSection puts the section back.
  settings.WriteFont(view.Font, section);
  settings.ReadSection(section);
  settings.WriteValue("GbxWidth", std::to_string(view.GbxWidth));
  settings.WriteValue("Style", std::to_string(chart.DefaultStyle));
  settings.WriteValue("GrafBG", std::to_string(chart.GrafBG));
  settings.WriteValue("GrafFrame", std::to_string(chart.GrafFrame));
  settings.WriteValue("GrafScale", std::to_string(chart.GrafScale));
  settings.WriteValue("GrafFG", std::to_string(chart.GrafFG));
  settings.WriteValue("GrafFntCol", std::to_string(chart.GrafFntCol));
  settings.WriteValue("GrafPenWidth", "1");
  settings.WriteValue("ToolBars", Flag(view.ToolBars));
  settings.WriteValue("StatusBar", Flag(view.StatusBar));
  settings.WriteValue("VariableBox", Flag(view.VariableBox));
  for (int n = 1; n <= kCurveCount; ++n) {
    // Skipped curves keep whatever keys the section already has for them; the same goes for axes
    // whose tab is hidden.
    if (!scope.HasCheckBox[n]) continue;
    const TGrfCurveAttr& curve = chart.Curves[n];
    const std::string nn = TwoDigits(n);
    settings.WriteValue("sv" + nn, Flag(curve.Visible));
    settings.WriteValue("cl" + nn, std::to_string(curve.Color));
    settings.WriteValue("gpw" + nn, std::to_string(curve.PenWidth));
    settings.WriteValue("gfs" + nn, std::to_string(curve.Style));
  }
  const TGrfAxis& x = chart.Axes[0];
  settings.WriteValue("grf0fxa", FloatToText(x.From));
  settings.WriteValue("grf0fxe", FloatToText(x.To));
  settings.WriteValue("grf0dx", std::to_string(x.Tiles));
  settings.WriteValue("grf0LogX", Flag(x.Log));
  settings.WriteValue("grf0vx", x.Title);
  for (int n = 1; n < kAxisCount; ++n) {
    if (!scope.TabVisible[n]) continue;
    const TGrfAxis& y = chart.Axes[n];
    settings.WriteValue(AxisKey(n, "fya"), FloatToText(y.From));
    settings.WriteValue(AxisKey(n, "fye"), FloatToText(y.To));
    settings.WriteValue(AxisKey(n, "dy"), std::to_string(y.Tiles));
    settings.WriteValue(AxisKey(n, "sw"), Flag(y.Include));
    settings.WriteValue(AxisKey(n, "LogY"), Flag(y.Log));
    settings.WriteValue(AxisKey(n, "vy"), y.Title);
    if (scope.ScaleVisible[n])
      settings.WriteValue(AxisKey(n, "ex10"), std::to_string(chart.GrfAxisExponent[n]));
  }
  settings.WriteValue("xTime", std::to_string(chart.TimeUnit));
  settings.WriteValue("FollowTime", Flag(view.FollowTime));
  settings.WriteSection(section);
}

std::vector<std::string> GraphicDocumentLines(const TGrfChart& chart,
                                              const GraphicViewSettings& view,
                                              const GraphicSectionScope& scope) {
  std::vector<std::string> lines{"[Graphic]"};
  // Every body line goes through here, giving for example "  grf3dy=5" for five tiles on Y3.
  auto key = [&lines](std::string_view name, const std::string& value) {
    lines.push_back("  " + std::string(name) + "=" + value);
  };
  key("Caption", chart.Caption);
  key("FontName", view.Font.Name);
  key("FontSize", std::to_string(view.Font.Size));
  // The font colour is written through ColorText, whereas the chart colours below are plain
  // decimal numbers.
  key("FontColor", ColorText(view.Font.Color));
  key("FontStyle", std::to_string(FontStyleCode(view.Font)));
  key("GbxWidth", std::to_string(view.GbxWidth));
  key("Style", std::to_string(chart.DefaultStyle));
  key("GrafBG", std::to_string(chart.GrafBG));
  key("GrafFrame", std::to_string(chart.GrafFrame));
  key("GrafScale", std::to_string(chart.GrafScale));
  key("GrafFG", std::to_string(chart.GrafFG));
  key("GrafFntCol", std::to_string(chart.GrafFntCol));
  key("ToolBars", Flag(view.ToolBars));
  key("StatusBar", Flag(view.StatusBar));
  key("VariableBox", Flag(view.VariableBox));
  key("AutoFormat", Flag(chart.AutoSize));
  for (int n = 1; n <= kCurveCount; ++n) {
    if (!scope.HasCheckBox[n]) continue;
    key("sv" + TwoDigits(n), Flag(scope.BoxChecked[n]));
    key("cl" + TwoDigits(n), std::to_string(chart.Curves[n].Color));
  }
  const TGrfAxis& x = chart.Axes[0];
  key("grf0fxa", FloatToText(x.From));
  key("grf0fxe", FloatToText(x.To));
  key("grf0dx", std::to_string(x.Tiles));
  key("grf0LogX", Flag(x.Log));
  key("grf0dx", std::to_string(x.Tiles));
  key("grf0vx", x.Title);
  for (int n = 1; n < kAxisCount; ++n) {
    // The list starts empty, so a hidden axis leaves no keys at all. Reading it back then keeps
    // that axis's limits, tiles and title, but sets its exponent to 0.
    if (!scope.TabVisible[n]) continue;
    const TGrfAxis& y = chart.Axes[n];
    key(AxisKey(n, "fya"), FloatToText(y.From));
    key(AxisKey(n, "fye"), FloatToText(y.To));
    key(AxisKey(n, "dy"), std::to_string(y.Tiles));
    key(AxisKey(n, "sw"), Flag(y.Include));
    key(AxisKey(n, "vy"), y.Title);
    key(AxisKey(n, "LogY"), Flag(y.Log));
    if (scope.ScaleVisible[n]) key(AxisKey(n, "ex10"), std::to_string(chart.GrfAxisExponent[n]));
  }
  key("xTime", std::to_string(chart.TimeUnit));
  key("Xvar", chart.XDescription);
  key("FollowTime", Flag(view.FollowTime));
  return lines;
}

}  // namespace kelmor
