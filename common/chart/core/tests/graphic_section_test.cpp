/*
 * Checks the "[Graphic]" section, which holds the look of a chart: axes, curve colours and widths,
 * font and view switches. WriteGraphicSection and ReadGraphicSection pass a TGrfChart and a
 * GraphicViewSettings through a real settings file, while GraphicDocumentLines lists similar keys
 * as text for a document. A GraphicSectionScope, shared by writing and reading, tells which curves
 * have a check box and which tabs and scale choices are visible, and so which keys take part.
 * Tests change the scope between loads to show that effect.
 */
#include "common/chart/core/graphic_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/testing/crlf_text.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

using Lines = std::vector<std::string>;

// The scope has check boxes for curves 1, 2 and 12 and visible tabs and scales for axes 1 and 2.
// Tests that expect other curves or axes to be left alone rely on this choice.
class GraphicSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    scope_.HasCheckBox[1] = scope_.HasCheckBox[2] = scope_.HasCheckBox[12] = true;
    scope_.TabVisible[1] = scope_.TabVisible[2] = true;
    scope_.ScaleVisible[1] = scope_.ScaleVisible[2] = true;
  }
  // Writes the section into a fresh file and reads the file back into Chart and View.
  void SaveAndLoad(const TGrfChart& saved, const GraphicViewSettings& saved_view, TGrfChart& chart,
                   GraphicViewSettings& view) {
    // Writer and reader are separate engines, so the values can only reach the reader through the
    // file.
    SettingsFile writer;
    writer.ResetSettings();
    WriteGraphicSection(writer, "Graphic", saved, saved_view, scope_);
    // A failed ASSERT returns from this helper alone, and the test then goes on to compare a chart
    // that was never filled.
    ASSERT_EQ(writer.SaveSettingsFile(File()), 1);
    SettingsFile reader;
    ASSERT_EQ(reader.LoadSettingsFile(File()), 1);
    ASSERT_TRUE(ReadGraphicSection(reader, "Graphic", chart, view, scope_));
  }
  bool Load(const Lines& lines, TGrfChart& chart, GraphicViewSettings& view) {
    folder_.Put("doc.usr", CrLfText(lines));
    SettingsFile reader;
    EXPECT_EQ(reader.LoadSettingsFile(File()), 1);
    // Chart and view are passed in by the caller and not reset, so a test can see what a load
    // leaves as it was.
    return ReadGraphicSection(reader, "Graphic", chart, view, scope_);
  }
  std::string File() const { return folder_.File("doc.usr"); }

  TemporaryFolder folder_;
  GraphicSectionScope scope_;
};

TEST_F(GraphicSectionTest, SaveNowRoundTripsTheChart) {
  TGrfChart saved;
  // The fields are Include, Log, Tiles, From, To and Title. The bounds must come back exactly, so
  // very small and very large values are used.
  saved.Axes[0] = {true, true, 4, 0.5, 9.25, "T [K]"};
  saved.Axes[2] = {true, false, 7, -1e-7, 3.125e12, "H [J/mol]"};
  saved.SetAxisExponent(2, -6);
  saved.Curves[1] = {0x123456, 0, 1, 3, true};
  saved.Curves[2] = {0x00FF00, 1, 2, 3, false};
  saved.Curves[12] = {0x0000FF, 1, 1, 3, true};
  saved.GrafBG = 0x101010;
  saved.GrafScale = 0x808080;
  saved.DefaultStyle = 0;
  GraphicViewSettings saved_view;
  saved_view.ToolBars = false;
  saved_view.GbxWidth = 140;
  saved_view.Font = {"Arial", 11, 0x0000FF, true, false, false, false};

  TGrfChart chart;
  GraphicViewSettings view;
  SaveAndLoad(saved, saved_view, chart, view);
  EXPECT_TRUE(chart.Axes[0].Log);
  EXPECT_EQ(chart.Axes[0].Tiles, 4);
  EXPECT_EQ(chart.Axes[0].From, 0.5);
  EXPECT_EQ(chart.Axes[0].To, 9.25);
  EXPECT_EQ(chart.Axes[0].Title, "T [K]");
  EXPECT_TRUE(chart.Axes[2].Include);
  EXPECT_EQ(chart.Axes[2].From, -1e-7);
  EXPECT_EQ(chart.Axes[2].To, 3.125e12);
  EXPECT_EQ(chart.Axes[2].Title, "H [J/mol]");
  EXPECT_EQ(chart.GrfAxisExponent[2], -6);
  // The range is worked out on reading as To - From. Doubles near 3.125e12 lie about 0.0005 apart,
  // so the added 1e-7 has no effect on the sum.
  EXPECT_DOUBLE_EQ(chart.Ranges[2], 3.125e12 + 1e-7);
  EXPECT_EQ(chart.Curves[1].Color, 0x123456);
  EXPECT_EQ(chart.Curves[1].Style, 0);  // saved with points, read back with points
  EXPECT_TRUE(chart.Curves[1].Visible);
  EXPECT_EQ(chart.Curves[2].PenWidth, 2);
  EXPECT_FALSE(chart.Curves[2].Visible);
  EXPECT_EQ(chart.Curves[12].PenWidth, 1);
  EXPECT_EQ(chart.GrafBG, 0x101010);
  EXPECT_EQ(chart.GrafScale, 0x808080);
  EXPECT_EQ(chart.DefaultStyle, 0);
  EXPECT_EQ(chart.Curves[30].Style, 0);  // every curve takes the default style
  EXPECT_FALSE(view.ToolBars);
  // Left at its default in the saved view, while ToolBars was switched off; the two must not be
  // mixed up.
  EXPECT_TRUE(view.StatusBar);
  EXPECT_EQ(view.GbxWidth, 140);
  EXPECT_EQ(view.Font.Name, "Arial");
  EXPECT_EQ(view.Font.Size, 11);
  EXPECT_EQ(view.Font.Color, 0x0000FF);
  EXPECT_TRUE(view.Font.Bold);
}

TEST_F(GraphicSectionTest, HiddenFormatTabsLeaveTheirAxesOutOfTheFile) {
  TGrfChart saved;
  // Axis 3 has no visible tab in the scope, so this value must not reach the file.
  saved.Axes[3].From = 42;
  SettingsFile writer;
  writer.ResetSettings();
  WriteGraphicSection(writer, "Graphic", saved, {}, scope_);
  ASSERT_EQ(writer.SaveSettingsFile(File()), 1);
  const std::string text = folder_.Get("doc.usr");
  EXPECT_NE(text.find("  grf1fya=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("  grf1ex10=0\r\n"), std::string::npos);
  EXPECT_EQ(text.find("grf3"), std::string::npos);
  EXPECT_NE(text.find("  GrafPenWidth=1\r\n"), std::string::npos);
  // Neither key is part of this form, though the document form writes both.
  EXPECT_EQ(text.find("AutoFormat"), std::string::npos);
  EXPECT_EQ(text.find("Caption"), std::string::npos);

  TGrfChart chart;
  // Differs from the saved 42, so the last check can tell a value left alone from one that was
  // read.
  chart.Axes[3].From = -3;
  GraphicViewSettings view;
  SettingsFile reader;
  ASSERT_EQ(reader.LoadSettingsFile(File()), 1);
  ASSERT_TRUE(ReadGraphicSection(reader, "Graphic", chart, view, scope_));
  EXPECT_EQ(chart.Axes[3].From, -3);
}

TEST_F(GraphicSectionTest, KeysThatTheSaveDoesNotWrite) {
  TGrfChart chart;
  // Both are set to values that a section without their keys must clear.
  chart.AutoSize = true;
  chart.Caption = "old";
  GraphicViewSettings view;
  ASSERT_TRUE(
      Load({"[Graphic]", "  PenWidth=2", "  ln0=1", "  grf1ex10=3", "  sv01=1"}, chart, view));
  // Reading accepts "PenWidth" as well as the "GrafPenWidth" that the save writes.
  EXPECT_EQ(chart.DefaultPenWidth, 2);
  EXPECT_FALSE(chart.AutoSize);  // absent "AutoFormat" switches auto size off
  EXPECT_EQ(chart.Caption, "");
  EXPECT_TRUE(chart.Axes[0].Log);
  EXPECT_EQ(chart.GrfAxisExponent[1], 3);
  // A section without "gpw" and "gfs" keys (a document's) gives bold lines.
  EXPECT_EQ(chart.Curves[1].PenWidth, 2);
  EXPECT_EQ(chart.Curves[1].Style, 1);
  EXPECT_TRUE(chart.Curves[1].Visible);
  EXPECT_EQ(chart.Curves[3].PenWidth, 1);  // no check box: untouched

  // "grf0LogX" wins over the older "ln0"; "ex10" counts only with a visible scale choice.
  scope_.ScaleVisible[1] = false;
  // The same chart is loaded again, so the exponent 3 from the first load has to go back to 0 and
  // is not merely left unread.
  ASSERT_TRUE(Load({"[Graphic]", "  ln0=1", "  grf0LogX=0", "  grf1ex10=3", "  AutoFormat=1"},
                   chart, view));
  EXPECT_FALSE(chart.Axes[0].Log);
  EXPECT_EQ(chart.GrfAxisExponent[1], 0);
  EXPECT_TRUE(chart.AutoSize);
}

// A tile count from a damaged file overflowed the zoom steps: the count is bounded when
// read and the buttons then work on what the axis kept.
TEST_F(GraphicSectionTest, TileCountsOutsideTheirBoundAreRefused) {
  // The fixture does not touch the log, so entries of earlier tests would be counted among the
  // warnings.
  AplMsg().Clear();
  TGrfChart chart;
  GraphicViewSettings view;
  // Both limits belong to the range: 1000 and 0 are taken without a warning. A refused count
  // leaves the axis its default, 5 for X and 10 for axis 1.
  ASSERT_TRUE(Load({"[Graphic]", "  grf0dx=2147483647", "  grf1dy=-2147483648", "  grf2dy=1000",
                    "  grf3dy=0", "  grf4dy=2147483648"},
                   chart, view));
  std::vector<std::string> warnings;
  for (const MessageEntry& e : AplMsg().Entries())
    if (e.Id == "E:247") warnings.push_back(e.Event);
  // Sorted so that the comparison does not depend on the order in which the axes are read or the
  // log lists them.
  std::sort(warnings.begin(), warnings.end());
  EXPECT_EQ(warnings, (Lines{"[Graphic] grf0dx=2147483647: tile count outside 0..1000, 5 kept",
                             "[Graphic] grf1dy=-2147483648: tile count outside 0..1000, 10 kept"}));
  EXPECT_EQ(chart.Axes[0].Tiles, 5);
  EXPECT_EQ(chart.Axes[1].Tiles, 10);
  EXPECT_EQ(chart.Axes[2].Tiles, 1000);
  EXPECT_EQ(chart.Axes[3].Tiles, 0);
  EXPECT_EQ(chart.Axes[4].Tiles, 0);  // "2147483648" is no int, and text that is none reads 0
  AplMsg().Clear();
}

TEST_F(GraphicSectionTest, TimeKeysCountOnlyInTimeMode) {
  TGrfChart chart;
  GraphicViewSettings view;
  // FollowTimeVisible is still off in the scope, so both time keys are passed over.
  ASSERT_TRUE(Load({"[Graphic]", "  xTime=60", "  FollowTime=1", "  GbxWidth=12"}, chart, view));
  EXPECT_EQ(chart.TimeUnit, 0);
  EXPECT_FALSE(view.FollowTime);
  EXPECT_EQ(view.GbxWidth, 0);  // 16 or less is no width
  scope_.FollowTimeVisible = true;
  // The same two keys count now, with nothing but the scope changed.
  ASSERT_TRUE(Load({"[Graphic]", "  xTime=60", "  FollowTime=1"}, chart, view));
  EXPECT_EQ(chart.TimeUnit, 60);
  EXPECT_TRUE(view.FollowTime);
}

TEST_F(GraphicSectionTest, AMissingSectionChangesNothing) {
  TGrfChart chart;
  chart.Caption = "kept";
  GraphicViewSettings view;
  // The result tells the caller that there was no such section; the Caption of another section is
  // not picked up.
  EXPECT_FALSE(Load({"[Other]", "  Caption=x"}, chart, view));
  EXPECT_EQ(chart.Caption, "kept");
}

TEST_F(GraphicSectionTest, DocumentFormListsTheKeysInItsOrder) {
  TGrfChart chart;
  chart.Caption = "Run 1";
  chart.XDescription = "T [°C]";
  chart.AutoSize = true;
  chart.Curves[12].Color = 255;
  // The "sv" lines come from this state of the boxes, so curve 12 gives 1 while curves 1 and 2
  // give 0. Curves without a check box are not listed.
  scope_.BoxChecked[12] = true;
  // Leaves out the lines of axis 2, and hiding scale 1 leaves out "grf1ex10"; the X axis is listed
  // all the same.
  scope_.TabVisible[2] = false;
  scope_.ScaleVisible[1] = false;
  GraphicViewSettings view;
  view.Font = {"Arial", 10, 0, true, true, false, false};
  // Order and repeats count in this comparison: "grf0dx" stands both before and after "grf0LogX".
  // The font colour is written in hexadecimal and the other colours in decimal. FontStyle=3 comes
  // from the first two style flags of the font.
  const Lines expected = {
      "[Graphic]",
      "  Caption=Run 1",
      "  FontName=Arial",
      "  FontSize=10",
      "  FontColor=0x00000000",
      "  FontStyle=3",
      "  GbxWidth=0",
      "  Style=1",
      "  GrafBG=16777215",
      "  GrafFrame=0",
      "  GrafScale=12632256",
      "  GrafFG=16777215",
      "  GrafFntCol=0",
      "  ToolBars=1",
      "  StatusBar=1",
      "  VariableBox=1",
      "  AutoFormat=1",
      "  sv01=0",
      "  cl01=" + std::to_string(DefaultCurveColor(1)),
      "  sv02=0",
      "  cl02=" + std::to_string(DefaultCurveColor(2)),
      "  sv12=1",
      "  cl12=255",
      "  grf0fxa=300",
      "  grf0fxe=800",
      "  grf0dx=5",
      "  grf0LogX=0",
      "  grf0dx=5",
      "  grf0vx=X [T]",
      "  grf1fya=0",
      "  grf1fye=100",
      "  grf1dy=10",
      "  grf1sw=1",
      "  grf1vy=Cp[J/mol K]",
      "  grf1LogY=0",
      "  xTime=0",
      "  Xvar=T [°C]",
      "  FollowTime=0",
  };
  EXPECT_EQ(GraphicDocumentLines(chart, view, scope_), expected);
}

}  // namespace
}  // namespace kelmor
