// The visual sheet read into the panel on the fake office: keyword rows, fields, their
// places, input written back, and positions saved and read again.
#include "processcalc/workbook/visual_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/data/testing/temporary_folder.h"
#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::CellSet;
using testing::Strings;

class VisualPanelTest : public testing::WorkbookRunFixture {
 public:
  // "Visual": the window's row, a font, a background, fields 7 (twice), 3 and 40.
  void Sheet() {
    Open({"System", "Visual"});
    picture_ = temp_.File("pic.jpg");
    std::ofstream(picture_) << "jpeg";
    PutDown("Visual", "A1", {"visual", "W", "F", "I", "7", "3", "7", "40", "EOT", "9"});
    PutAcross("Visual", "E2", {"2000", "10", "500", "300"});
    PutAcross("Visual", "B3", {"Arial", "12"});
    Put("Visual", "B4", picture_);
    PutAcross("Visual", "B5", {"first", "1", "", "1", "2"});
    PutAcross("Visual", "B6", {"P [bar]", "1", "pressure", "5", "6", "70", "0"});
    PutAcross("Visual", "B7",
              {"T [C]", "=System!B2", "[Ctrl] set point", "10", "20", "80", "25", "x"});
    PutAcross("Visual", "B8", {"far", "x", "", "300", "40"});
    Put("Visual", "B10", "after the end");
    Put("System", "B2", "812");
    panel_.SheetIndex = SheetIndex("Visual");
    office_->ClearLog();
    AplMsg().Clear();
  }
  const VisualField& Field(int n) const { return panel_.Fields[static_cast<size_t>(n)]; }

  TemporaryFolder temp_;
  std::string picture_;
  VisualPanel panel_;
};

TEST_F(VisualPanelTest, AnUpdateBuildsTheFieldsFromTheSheet) {
  Sheet();
  panel_.UpdateView(xls_, 1920, 1080);
  EXPECT_EQ(panel_.Caption, "Visualisation [Proc.xls]");
  // The window's row: a left beyond the screen becomes 0.
  EXPECT_EQ((std::vector<int>{panel_.Window.Left, panel_.Window.Top, panel_.Window.Width,
                              panel_.Window.Height}),
            (std::vector<int>{0, 10, 500, 300}));
  EXPECT_EQ(panel_.FontName, "Arial");
  EXPECT_EQ(panel_.FontSize, 12);
  EXPECT_EQ(panel_.ImagePath, picture_);
  // Field 7 stands twice: the later row wins, and the double use is an error.
  EXPECT_EQ(Field(7).Text, "T [C] 812");
  EXPECT_TRUE(Field(7).Highlighted);
  EXPECT_EQ((std::vector<int>{Field(7).Place.Left, Field(7).Place.Top, Field(7).Place.Width,
                              Field(7).Place.Height}),
            (std::vector<int>{10, 20, 80, 25}));
  EXPECT_EQ(Logged("E:221"), Strings{"Field:7 used 2 time"});
  EXPECT_EQ(Field(3).Place.Height, 21);  // 0 keeps the height
  EXPECT_TRUE(Field(40).Shown);
  EXPECT_FALSE(Field(1).Shown);  // named by no row
  EXPECT_FALSE(Field(9).Shown);  // below "EOT"

  // A later update keeps the window where the user put it; without "Get Position" no
  // place changes, the texts do.
  panel_.Window = {100, 100, 600, 400};
  Put("System", "B2", "900");
  Put("Visual", "E7", "99");
  panel_.GetPosition = false;
  panel_.UpdateView(xls_, 1920, 1080);
  EXPECT_EQ(panel_.Window.Left, 100);
  EXPECT_EQ(Field(7).Text, "T [C] 900");
  EXPECT_EQ(Field(7).Place.Left, 10);

  // A missing picture is reported and the background stays.
  panel_.GetPosition = true;
  Put("Visual", "B4", temp_.File("missing.jpg"));
  AplMsg().Clear();
  panel_.UpdateView(xls_, 1920, 1080);
  EXPECT_EQ(Logged("I:453"),
            Strings{temp_.File("missing.jpg") + ":the visual image file can not be opened/found "});
  EXPECT_EQ(panel_.ImagePath, picture_);
}

TEST_F(VisualPanelTest, FieldsNoLongerNamedAreHiddenAndSavedAsHidden) {
  Sheet();
  panel_.UpdateView(xls_, 1920, 1080);
  ASSERT_TRUE(Field(40).Shown);
  // Field 40 leaves the sheet; the limit of the checked fields stays at 56 although the
  // last created batch was lower.
  Put("Visual", "A8", "4");
  panel_.EnsureFields(2);
  panel_.UpdateView(xls_, 1920, 1080);
  EXPECT_EQ(panel_.FieldLimit, 56);
  EXPECT_FALSE(Field(40).Shown);

  // Positions saved: the window's row, the shown fields, "-1" for the hidden field 3.
  panel_.Fields[3].Shown = false;
  panel_.MoveField(7, -20, 5);
  office_->ClearLog();
  ASSERT_TRUE(panel_.SavePositions(xls_));
  EXPECT_EQ((Strings{At("Visual", "E2"), At("Visual", "F2"), At("Visual", "G2")}),
            (Strings{"0", "10", "500"}));
  EXPECT_EQ((Strings{At("Visual", "E7"), At("Visual", "F7")}), (Strings{"0", "25"}));
  EXPECT_EQ((Strings{At("Visual", "E6"), At("Visual", "F6")}), (Strings{"-1", "6"}));
  EXPECT_EQ(Written().count({"Visual", 10, 5}), 0u);  // below "EOT": not a row of the update

  // Read again: the places come back, and the hidden field stays hidden.
  VisualPanel again;
  again.SheetIndex = panel_.SheetIndex;
  again.UpdateView(xls_, 1920, 1080);
  EXPECT_EQ(again.Fields[7].Place.Left, 0);
  EXPECT_EQ(again.Fields[7].Place.Top, 25);
  EXPECT_FALSE(again.Fields[3].Shown);
}

TEST_F(VisualPanelTest, ValuesTypedIntoAFieldGoIntoItsRow) {
  Sheet();
  panel_.UpdateView(xls_, 1920, 1080);
  // Field 7's first row (5) has no "x" in I: refused, the row named.
  EXPECT_FALSE(panel_.EnterValue(xls_, 7, "T = 80"));
  EXPECT_EQ(panel_.Status, " Data input is not permitted! Enter [I][5]=\"x\" to enable Data Input");
  Put("Visual", "A5", "6");
  EXPECT_FALSE(panel_.EnterValue(xls_, 7, "T 80"));
  EXPECT_EQ(panel_.Status, "Use \" = {value}\" to enable Data Input of {value}");
  EXPECT_TRUE(panel_.EnterValue(xls_, 7, "T = 80"));
  EXPECT_EQ(At("Visual", "C7"), " 80");
  EXPECT_EQ(panel_.Status, " 80 entered");
  EXPECT_FALSE(panel_.EnterValue(xls_, 97, "= 1"));
}

TEST(VisualPanelKeysTest, FieldsStayOnThePanelAndVisible) {
  VisualPanel panel;
  panel.Fields[5].Place = {0, 0, 4, 4};
  panel.MoveField(5, -1, -1);
  panel.ResizeField(5, -1, -1);
  EXPECT_EQ((std::vector<int>{panel.Fields[5].Place.Left, panel.Fields[5].Place.Top,
                              panel.Fields[5].Place.Width, panel.Fields[5].Place.Height}),
            (std::vector<int>{0, 0, 4, 4}));
  EXPECT_FALSE(panel.EnsureFields(97));
  EXPECT_EQ(panel.FieldLimit, 18);
  // A place read from the sheet may stand at the largest int: a key keeps it there.
  const int most = std::numeric_limits<int>::max();
  panel.Fields[6].Place = {most, most, most, most};
  panel.MoveField(6, 1, 1);
  panel.ResizeField(6, 1, 1);
  EXPECT_EQ((std::vector<int>{panel.Fields[6].Place.Left, panel.Fields[6].Place.Top,
                              panel.Fields[6].Place.Width, panel.Fields[6].Place.Height}),
            (std::vector<int>{most, most, most, most}));
}

}  // namespace
}  // namespace kelmor
