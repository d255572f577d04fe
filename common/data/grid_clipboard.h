// Copy and paste of grid ranges. Copies collect in a buffer, one line per grid row
// with the cells joined by TAB, or, in HTML mode, one entry holding an HTML table; the
// window puts BufferText on the system clipboard and hands clipboard text back here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

class GridClipboard {
 public:
  void BufferClear() { lines_.clear(); }
  void BufferAddLine(std::string_view line) { lines_.emplace_back(line); }
  // Empty beyond the end.
  std::string BufferLine(int index) const;
  int BufferLineCount() const { return static_cast<int>(lines_.size()); }

  // Adds the range: a single cell as its bare text, else a line per row; in HtmlMode
  // one entry, the RangeToHtml text.
  void CopyRangeToBuffer(const StringGrid& grid, GridRect range);
  // What goes on the clipboard: every buffer line ended by CR LF.
  std::string BufferText() const;
  // The clipboard text replaces the buffer (lines end at CR LF, LF or CR); false, with the
  // buffer unchanged, when the clipboard holds no text (the window then shows "Unknown
  // format in clipboard").
  bool ClipboardToBuffer(std::optional<std::string_view> clipboard_text);
  // Buffer line i into row Row + i from column Col, cells trimmed. The grid gets the rows
  // it needs; the target range (as wide as the first line) is emptied first.
  void PasteBufferToGrid(int col, int row, StringGrid& grid) const;

  bool HtmlMode = false;

 private:
  std::vector<std::string> lines_;
};

// The buffer of the running program, shared by all its grids.
GridClipboard& TableBuffer();

// An HTML table of the range; cell text is escaped, an empty cell is "&nbsp;".
std::string RangeToHtml(const StringGrid& grid, GridRect range);

// Clipboard text into the grid from (StartCol, StartRow) on, TAB to the next column and
// LF to the next row, cells as they stand; rows and columns are added as needed and a
// last line without LF is pasted too. -1 when the clipboard holds no text, else 1.
int PasteClipboardToGrid(std::optional<std::string_view> clipboard_text, int start_col,
                         int start_row, StringGrid& grid);

}  // namespace kelmor
