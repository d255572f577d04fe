/*
 * Moves cell text between grids and clipboard text by two separate routes. The buffer route
 * collects lines from copied ranges or from split clipboard text, and pastes them trimmed through
 * SetRowFromLine, within the columns the grid has. The direct route, PasteClipboardToGrid,
 * bypasses the buffer, keeps cells untrimmed and adds columns as well as rows. Copies append to
 * the buffer, so a caller wanting only the new range clears it first, while ClipboardToBuffer
 * replaces what was there.
 */
#include "common/data/grid_clipboard.h"

#include <algorithm>

#include "common/data/grid_operations.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// One pass over the source, so the ampersand of an inserted entity is not escaped again: "R&D"
// gives "R&amp;D". Quotes stay as they are, which suits text between tags but not attribute
// values.
std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

std::string GridClipboard::BufferLine(int index) const {
  return index >= 0 && index < BufferLineCount() ? lines_[index] : std::string();
}

void GridClipboard::CopyRangeToBuffer(const StringGrid& grid, GridRect range) {
  if (HtmlMode) {
    BufferAddLine(RangeToHtml(grid, range));
  } else if (range.Left == range.Right && range.Top == range.Bottom) {
    BufferAddLine(grid.Cell(range.Left, range.Top));
  } else {
    for (int r = range.Top; r <= range.Bottom; ++r) {
      std::string line;
      for (int c = range.Left; c <= range.Right; ++c) {
        if (c > range.Left) line += '\t';
        line += grid.Cell(c, r);
      }
      BufferAddLine(line);
    }
  }
}

std::string GridClipboard::BufferText() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

bool GridClipboard::ClipboardToBuffer(std::optional<std::string_view> clipboard_text) {
  // No text differs from empty text: an empty string goes on to clear the buffer and returns true.
  if (!clipboard_text) return false;
  lines_.clear();
  std::string_view text = *clipboard_text;
  while (!text.empty()) {
    size_t end = text.find_first_of("\r\n");
    lines_.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    size_t next = end + 1;
    // CR LF counts as one break, otherwise each such line would be followed by an empty one. A
    // break at the very end adds no line, so "a" CR LF gives one line.
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    text.remove_prefix(next);
  }
  return true;
}

void GridClipboard::PasteBufferToGrid(int col, int row, StringGrid& grid) const {
  int count = BufferLineCount();
  if (count == 0) return;
  col = std::max(col, 0);
  row = std::max(row, 0);
  GridUpdate update(grid);
  // Rows come first, because ClearRange and SetRowFromLine only write to rows that exist.
  if (grid.RowCount() < row + count) grid.SetRowCount(row + count);
  int width = static_cast<int>(std::count(lines_[0].begin(), lines_[0].end(), '\t')) + 1;
  // With 3 columns, Col 1 and a first line of 5 cells, right is min(6, 3) - 1 = 2. A Col beyond
  // the grid leaves right below col, and nothing is cleared.
  int right = std::min(col + width, grid.ColCount()) - 1;
  if (right >= col) ClearRange(grid, {col, row, right, row + count - 1});
  for (int i = 0; i < count; ++i) SetRowFromLine(col, row + i, lines_[i], grid);
}

GridClipboard& TableBuffer() {
  static GridClipboard buffer;
  return buffer;
}

std::string RangeToHtml(const StringGrid& grid, GridRect range) {
  std::string html =
      "<table style=\"width: 100%;\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\n";
  for (int r = range.Top; r <= range.Bottom; ++r) {
    html += "  <tr>\n";
    for (int c = range.Left; c <= range.Right; ++c) {
      html += c == range.Left ? "   <td>" : "<td>";
      const std::string& text = grid.Cell(c, r);
      html += TrimView(text).empty() ? "&nbsp;" : EscapeHtml(text);
      html += "</td>";
    }
    html += "\n  </tr>\n";
  }
  html += "</table>\n";
  return html;
}

int PasteClipboardToGrid(std::optional<std::string_view> clipboard_text, int start_col,
                         int start_row, StringGrid& grid) {
  if (!clipboard_text) return -1;
  start_col = std::max(start_col, 0);
  int col = start_col;
  int row = std::max(start_row, 0);
  GridUpdate update(grid);
  std::string cell;
  bool pending = false;  // the current line has text or a TAB not yet stored
  // Grows the grid just far enough for the current cell; clearing the text afterwards is what
  // starts the next cell empty.
  auto store = [&] {
    if (col >= grid.ColCount()) grid.SetColCount(col + 1);
    if (row >= grid.RowCount()) grid.SetRowCount(row + 1);
    grid.SetCell(col, row, cell);
    cell.clear();
  };
  for (char c : *clipboard_text) {
    if (c == '\r') continue;
    if (c == '\t') {
      store();
      ++col;
      // A TAB opens a further cell, so text ending in one still stores an empty cell after the
      // loop.
      pending = true;
    } else if (c == '\n') {
      store();
      ++row;
      col = start_col;
      pending = false;
    } else {
      cell += c;
      pending = true;
    }
  }
  // Text copied from elsewhere often lacks the final line end.
  if (pending) store();
  return 1;
}

}  // namespace kelmor
