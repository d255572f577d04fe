/*
 * Checks both ways between a StringGrid and clipboard text. Copying goes through CopyRangeToBuffer
 * and BufferText, as tab-separated lines or as an HTML table. Pasting has two routes with
 * different rules: PasteClipboardToGrid writes the text directly, keeps blanks and adds columns as
 * well as rows, while ClipboardToBuffer followed by PasteBufferToGrid goes through stored lines,
 * trims cells and adds rows but no columns. The last test sends one copy through both routes to
 * pin that difference.
 */
#include "common/data/grid_clipboard.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/data/tests/grid_fixtures.h"

namespace kelmor {
namespace {

using testing::GridOf;
using testing::Rows;
using testing::RowsOf;

const Rows kTable = {{"n", "Substance", "Ref."}, {"1", "H2O", ""}, {"2", "Fe & O", "[<hgt>]"}};

std::string Copied(const StringGrid& grid, GridRect range, bool html = false) {
  GridClipboard clipboard;
  clipboard.HtmlMode = html;
  clipboard.CopyRangeToBuffer(grid, range);
  return clipboard.BufferText();
}

TEST(CopyRangeToBuffer, WritesTabSeparatedLinesEndedByCrLf) {
  StringGrid grid = GridOf(kTable);
  struct Case {
    // Left column, top row, right column, bottom row, both ends included: {0, 0, 0, 2} is column 0
    // over rows 0 to 2 and gives three lines.
    GridRect range;
    std::string text;
  } cases[] = {
      {{1, 1, 1, 1}, "H2O\r\n"},
      {{2, 1, 2, 1}, "\r\n"},
      {{1, 1, 2, 2}, "H2O\t\r\nFe & O\t[<hgt>]\r\n"},
      {{0, 0, 0, 2}, "n\r\n1\r\n2\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Copied(grid, c.range), c.text);
}

TEST(RangeToHtml, EscapesTextAndMarksEmptyCells) {
  StringGrid grid = GridOf(kTable);
  grid.SetCell(1, 1, "  ");
  EXPECT_EQ(RangeToHtml(grid, {1, 1, 2, 2}),
            "<table style=\"width: 100%;\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\n"
            "  <tr>\n   <td>&nbsp;</td><td>&nbsp;</td>\n  </tr>\n"
            "  <tr>\n   <td>Fe &amp; O</td><td>[&lt;hgt&gt;]</td>\n  </tr>\n"
            "</table>\n");
  // In HTML mode even a single cell goes out as a table.
  EXPECT_EQ(Copied(grid, {2, 2, 2, 2}, true), RangeToHtml(grid, {2, 2, 2, 2}) + "\r\n");
}

TEST(PasteClipboardToGrid, PastesEveryLineFromTheStartColumn) {
  struct Case {
    const char* name;
    std::string text;
    Rows after;  // pasted at column 2, row 1 into a 3 x 2 grid of "."
  } cases[] = {
      {"three lines",
       "a\tb\r\nc\td\r\ne\tf\r\n",
       {{".", ".", ".", ""}, {".", ".", "a", "b"}, {"", "", "c", "d"}, {"", "", "e", "f"}}},
      {"one copied value", "5.25", {{".", ".", "."}, {".", ".", "5.25"}}},
      {"last line without LF", "a\nb", {{".", ".", "."}, {".", ".", "a"}, {"", "", "b"}}},
      {"LF only", "a\n", {{".", ".", "."}, {".", ".", "a"}}},
      {"cells as they stand", " a \t", {{".", ".", ".", ""}, {".", ".", " a ", ""}}},
      {"empty text", "", {{".", ".", "."}, {".", ".", "."}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StringGrid grid = GridOf({{".", ".", "."}, {".", ".", "."}});
    // The result is 1 for empty text too, which leaves the grid as it was; -1 is kept for no text
    // at all, the std::nullopt below.
    EXPECT_EQ(PasteClipboardToGrid(c.text, 2, 1, grid), 1);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
  StringGrid grid = GridOf({{"."}, {"."}});
  EXPECT_EQ(PasteClipboardToGrid(std::nullopt, 0, 0, grid), -1);
  EXPECT_EQ(RowsOf(grid), (Rows{{"."}, {"."}}));
}

TEST(PasteBufferToGrid, ClearsTheTargetAndAddsRowsButNoColumns) {
  GridClipboard clipboard;
  // A lone CR, a lone LF and a CRLF each end a line here, so the buffer holds three lines, the
  // second being just c; the final CRLF adds no fourth.
  ASSERT_TRUE(clipboard.ClipboardToBuffer("a\t b \rc\nd\t\te\r\n"));
  EXPECT_EQ(clipboard.BufferLineCount(), 3);
  EXPECT_EQ(clipboard.BufferLine(3), "");
  StringGrid grid = GridOf({{"n", "x", "y", "z"}, {"1", "x", "y", "z"}});
  clipboard.PasteBufferToGrid(1, 1, grid);
  EXPECT_EQ(
      RowsOf(grid),
      (Rows{{"n", "x", "y", "z"}, {"1", "a", "b", "z"}, {"", "c", "", ""}, {"", "d", "", "e"}}));

  EXPECT_FALSE(clipboard.ClipboardToBuffer(std::nullopt));
  EXPECT_EQ(clipboard.BufferLine(0), "a\t b ");
}

TEST(PasteBufferToGrid, CleansLineBreaksInsideABufferLine) {
  GridClipboard clipboard;
  clipboard.BufferAddLine("H2O\tfirst\nsecond");
  StringGrid grid(2, 2);
  // BufferAddLine took the text as one line, so the LF is still inside it at this point and has to
  // turn into a space instead of opening another row.
  clipboard.PasteBufferToGrid(0, 1, grid);
  EXPECT_EQ(RowsOf(grid), (Rows{{"", ""}, {"H2O", "first second"}}));
}

TEST(GridClipboard, ACopyPastesBackIdentically) {
  const Rows rows = {
      {"n", "T [K]", "Comment", ""}, {"1", "298.15", " blank ", ""}, {"2", "", "[<hgt>]", "°C"}};
  StringGrid source = GridOf(rows);
  GridClipboard clipboard;
  clipboard.CopyRangeToBuffer(source, {0, 0, 3, 2});

  StringGrid pasted(1, 2);
  EXPECT_EQ(PasteClipboardToGrid(clipboard.BufferText(), 0, 0, pasted), 1);
  EXPECT_EQ(RowsOf(pasted), rows);

  // Through the buffer the cells are trimmed.
  StringGrid through_buffer(4, 2);
  // The target has its four columns from the start, since this route adds none; its two rows grow
  // to three.
  ASSERT_TRUE(clipboard.ClipboardToBuffer(clipboard.BufferText()));
  clipboard.PasteBufferToGrid(0, 0, through_buffer);
  Rows trimmed = rows;
  trimmed[1][2] = "blank";
  EXPECT_EQ(RowsOf(through_buffer), trimmed);
}

}  // namespace
}  // namespace kelmor
