#include "common/sheet/cell_blocks.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

using Cells = std::map<std::pair<int, int>, std::string>;

// The cells a phase sheet's results take: a row of headers, three full columns beside each
// other, one apart, and two inputs left out.
TEST(CellBlocks, CellsGoOutAsFewBlocksAsCoverExactlyThem) {
  Cells cells;
  for (int c = 2; c <= 8; ++c) cells[{1, c}] = "h" + std::to_string(c);
  for (int r = 2; r <= 6; ++r) {
    for (int c = 3; c <= 5; ++c) cells[{r, c}] = std::to_string(r * 10 + c);
    cells[{r, 8}] = "i" + std::to_string(r);
  }
  const std::vector<CellBlock> blocks = CellBlocksOf(cells);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ((std::vector<int>{blocks[0].Row, blocks[0].Col, blocks[0].Rows, blocks[0].Cols}),
            (std::vector<int>{1, 2, 1, 7}));
  EXPECT_EQ((std::vector<int>{blocks[1].Row, blocks[1].Col, blocks[1].Rows, blocks[1].Cols}),
            (std::vector<int>{2, 3, 5, 3}));
  EXPECT_EQ((std::vector<int>{blocks[2].Row, blocks[2].Col, blocks[2].Rows, blocks[2].Cols}),
            (std::vector<int>{2, 8, 5, 1}));
  EXPECT_EQ(blocks[1].Inputs.front(), "23");
  EXPECT_EQ(blocks[1].Inputs.back(), "65");
  // Every cell once, none more.
  size_t covered = 0;
  for (const CellBlock& b : blocks) covered += b.Inputs.size();
  EXPECT_EQ(covered, cells.size());

  EXPECT_TRUE(CellBlocksOf({}).empty());
  const std::vector<CellBlock> one = CellBlocksOf({{{4, 4}, ""}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Inputs, std::vector<std::string>{""});
  // A cell below a run, not under all of it, is a block of its own.
  EXPECT_EQ(CellBlocksOf({{{1, 1}, "a"}, {{1, 2}, "b"}, {{2, 2}, "c"}}).size(), 2u);
}

}  // namespace
}  // namespace kelmor
