#include "common/ui/grid_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "common/data/string_grid.h"
#include "common/ui/grid_view.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/testing/text_fit.h"

namespace kelmor {
namespace {

using testing::CutCells;
using testing::Describe;

// A large grid whose widest cell of a column is neither its longest text nor near the
// top: one odd cell among many fillers.
struct ColumnCase {
  const char* filler;
  const char* odd;
  int preset_width;  // [px], 0: the grid's default
};

const ColumnCase kColumns[] = {
    {"iiiiiiiiiiii", "WWWWWWW", 0},              // fewer characters, wider ones
    {"WWWWWWW", "iiiiiiiiiiiiiiiiiiiiiiii", 0},  // more characters, narrower ones
    {"0.25", "-0.05096403069", 0},
    {"8.1745215E-16", "1.0E+300", 0},
    {"abc", "\xC3\x84rzte \xC2\xB5\xC2\xB2\xC2\xB3 \xE2\x80\x94 \xE2\x84\x96", 0},  // beyond ASCII
    {"1", "2", 200},  // already wider than its texts
    {"", "", 0},
};
constexpr int kRows = 3000;
constexpr int kOddRow = 1789;

TEST(WidenColumnsToContents, EveryCellShowsWholeAndNoColumnNarrows) {
  TestApplication();
  const int cols = static_cast<int>(std::size(kColumns));
  StringGrid grid(cols, kRows);
  for (int c = 0; c < cols; ++c) {
    const ColumnCase& column = kColumns[c];
    for (int r = 0; r < kRows; ++r) grid.SetCell(c, r, r == kOddRow ? column.odd : column.filler);
    if (column.preset_width > 0) grid.SetColWidth(c, column.preset_width);
  }
  GridView view(grid);
  view.ApplyLayout();
  const int default_width = grid.DefaultColWidth;

  WidenColumnsToContents(view, 0, cols - 1);

  const auto cuts = CutCells(&view, 0, cols - 1, 0);
  EXPECT_TRUE(cuts.empty()) << "cells cut:\n" << Describe(cuts);
  EXPECT_EQ(grid.ColWidth(cols - 2), 200);
  EXPECT_EQ(grid.ColWidth(cols - 1), default_width);
}

}  // namespace
}  // namespace kelmor
