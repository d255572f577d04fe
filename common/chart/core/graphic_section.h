// The chart settings section ("Graphic" in the user settings file, "[Graphic]" in
// documents): axes, curve attributes, colours, the picture font and the layout switches.
// Read from and written to the settings engine's loaded text; the window applies what
// was read to its widgets.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/chart/core/chart_model.h"
#include "common/data/settings_file.h"

namespace kelmor {

// What the section holds of the chart window besides the chart model.
struct GraphicViewSettings {
  bool ToolBars = true;
  bool StatusBar = true;
  bool VariableBox = true;
  FontSettings Font;  // the picture font
  int GbxWidth = 0;   // width of the variable panel [px]
  bool FollowTime = false;
};

// Which curves and axes the section covers, as the window shows them now.
struct GraphicSectionScope {
  std::array<bool, kCurveCount + 1> HasCheckBox{};
  // The curve's box is checked and shown (the document form writes this, not Visible).
  std::array<bool, kCurveCount + 1> BoxChecked{};
  std::array<bool, kAxisCount> TabVisible{};    // format tab of Yn visible
  std::array<bool, kAxisCount> ScaleVisible{};  // scale choice of Yn visible
  bool FollowTimeVisible = false;               // the chart is in time mode
};

// Warning of a tile count outside 0..kMaxTiles in the section; the axis keeps its count.
inline constexpr int kMsgTilesOutside = 247;

// Reads the section of the loaded text into the chart and the view settings; keys that
// are absent leave their values except where the format says otherwise. False, with
// nothing changed, when the section is missing.
bool ReadGraphicSection(SettingsFile& settings, std::string_view section, TGrfChart& chart,
                        GraphicViewSettings& view, const GraphicSectionScope& scope);

// "Save Now": writes the keys into the section of the loaded text (in place, other keys
// stay) and the section back into the text.
void WriteGraphicSection(SettingsFile& settings, std::string_view section, const TGrfChart& chart,
                         const GraphicViewSettings& view, const GraphicSectionScope& scope);

// The document form of the section: "[Graphic]" and its body lines indented by two blanks.
std::vector<std::string> GraphicDocumentLines(const TGrfChart& chart,
                                              const GraphicViewSettings& view,
                                              const GraphicSectionScope& scope);

// Two digits at least: 3 gives "03", 12 "12".
std::string TwoDigits(int n);

}  // namespace kelmor
