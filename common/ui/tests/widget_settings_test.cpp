/*
 * Checks that colours, window placement, fonts and grid layouts survive the way into a settings
 * section and back. The writers and readers share one SettingsFile that works on a current
 * section: ReadSection selects it, WriteValue changes a line and WriteSection stores the result.
 * The tests compare the stored lines literally, since their names and order form the file format,
 * and then read them into a second widget.
 */
#include "common/ui/widget_settings.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>
#include <string>
#include <vector>

#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

class WidgetSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    settings_.ResetSettings();
  }
  // Switching to another section first makes the lines come from what was stored, not from what
  // the last write left as current.
  Strings Section(const std::string& name) {
    settings_.ReadSection("~");  // forget the current section
    settings_.ReadSection(name);
    return settings_.SectionLines;
  }

  SettingsFile settings_;
};

TEST_F(WidgetSettingsTest, BgrColoursMeetQColorInOnePlace) {
  struct Case {
    int32_t bgr;
    QColor color;
  };
  const std::vector<Case> cases = {
      {0x0000FF, QColor(255, 0, 0)},        {0x00FF00, QColor(0, 255, 0)},
      {0xFF0000, QColor(0, 0, 255)},        {0x800000, QColor(0, 0, 128)},
      {0x123456, QColor(0x56, 0x34, 0x12)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorFromBgr(c.bgr), c.color) << c.bgr;
    EXPECT_EQ(BgrFromColor(c.color), c.bgr) << c.bgr;
  }
  // A system colour of a Windows file is no plain colour.
  EXPECT_FALSE(ColorFromBgr(static_cast<int32_t>(0x80000005u)).isValid());
}

TEST_F(WidgetSettingsTest, PlacementRoundTripAndScreenBounds) {
  QWidget form;
  form.setObjectName("MainWnd");
  form.move(40, 30);
  form.resize(300, 200);
  WriteFormPlacement(settings_, form);
  EXPECT_EQ(Section("MainWnd"), (Strings{"[MainWnd]", "  Maximized=0", "  Left=40", "  Top=30",
                                         "  Width=300", "  Height=200"}));

  QWidget other;
  // The name differs from the section on purpose: the section passed to the reader decides, not
  // the widget's own name.
  other.setObjectName("Other");
  ReadFormPlacement(settings_, other, "MainWnd");
  EXPECT_EQ(other.pos(), QPoint(40, 30));
  EXPECT_EQ(other.size(), QSize(300, 200));

  // A window saved on a larger screen keeps 100 px on this one.
  settings_.ReadSection("MainWnd");
  // Changes two values of the current section; Top and Height keep what was stored before.
  settings_.WriteValue("Left", "5000");
  settings_.WriteValue("Width", "3000");
  settings_.WriteSection("MainWnd");
  ReadFormPlacement(settings_, other, "MainWnd");
  const QSize screen = other.screen()->geometry().size();
  // Left 5000 is pulled back to 100 px before the right edge, and width 3000 is cut to 1024.
  EXPECT_EQ(other.x(), screen.width() - 100);
  EXPECT_EQ(other.width(), 1024);

  settings_.ReadSection("MainWnd");
  settings_.WriteValue("Maximized", "1");
  settings_.WriteSection("MainWnd");
  ReadFormPlacement(settings_, other, "MainWnd");
  EXPECT_TRUE(other.windowState() & Qt::WindowMaximized);
  WriteFormPlacement(settings_, other, "Saved");
  // For a maximized window no position or size is stored, so the section has a single value.
  EXPECT_EQ(Section("Saved"), (Strings{"[Saved]", "  Maximized=1"}));
}

TEST_F(WidgetSettingsTest, FontWithColourAndStyle) {
  QPlainTextEdit memo;
  QFont font("DejaVu Sans Mono");
  font.setPointSize(11);
  font.setBold(true);
  font.setItalic(true);
  memo.setFont(font);
  QPalette palette = memo.palette();
  palette.setColor(QPalette::Text, QColor(255, 0, 0));
  memo.setPalette(palette);
  WriteFont(settings_, memo, "Table");
  // Pure red, QColor(255, 0, 0), is stored as 0x000000FF because red is the lowest byte. Bold and
  // italic together give style 3.
  EXPECT_EQ(Section("Table"), (Strings{"[Table]", "  FontName=DejaVu Sans Mono", "  FontSize=11",
                                       "  FontColor=0x000000FF", "  FontStyle=3"}));

  // Hexadecimal and decimal spellings of the same number must both be read as red.
  for (const std::string colour : {"0x000000FF", "255"}) {
    settings_.ReadSection("Table");
    settings_.WriteValue("FontColor", colour);
    settings_.WriteSection("Table");
    QPlainTextEdit other;
    ReadFont(settings_, other, "Table");
    EXPECT_EQ(other.font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(other.font().pointSize(), 11);
    EXPECT_TRUE(other.font().bold());
    EXPECT_TRUE(other.font().italic());
    EXPECT_EQ(other.palette().color(QPalette::Text), QColor(255, 0, 0)) << colour;
  }

  // Without the section nothing changes.
  QPlainTextEdit untouched;
  const QFont before = untouched.font();
  ReadFont(settings_, untouched, "Missing");
  EXPECT_EQ(untouched.font(), before);
}

TEST_F(WidgetSettingsTest, GridColumnWidthsAndRowHeight) {
  QStandardItemModel model(3, 12);
  QTableView grid;
  grid.setObjectName("SGT");
  grid.setModel(&model);
  // Each column gets its own width, so a mixed-up index would show: column 9 is 49 wide. Twelve
  // columns also reach the keys from CW10 on.
  for (int column = 0; column < 12; ++column) grid.setColumnWidth(column, 40 + column);
  grid.verticalHeader()->setDefaultSectionSize(21);
  WriteGridLayout(settings_, grid);
  const Strings lines = Section("SGT");
  // The section title, twelve widths and the row height make 14 lines.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[1], "  CW00=40");
  EXPECT_EQ(lines[10], "  CW09=49");
  EXPECT_EQ(lines[11], "  CW10=50");
  EXPECT_EQ(lines[13], "  RH=21");

  QTableView other;
  other.setModel(&model);
  ReadGridLayout(settings_, other, "SGT");
  for (int column = 0; column < 12; ++column) EXPECT_EQ(other.columnWidth(column), 40 + column);
  EXPECT_EQ(other.verticalHeader()->defaultSectionSize(), 21);
}

}  // namespace
}  // namespace kelmor
