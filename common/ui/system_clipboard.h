// The grid buffer and the system clipboard: tables travel as plain text, TAB between
// cells and CR LF after each row, or in HTML mode as the source text of an HTML table.
#pragma once

#include <optional>
#include <string>

#include "common/data/grid_clipboard.h"
#include "common/data/string_grid.h"

class QWidget;

namespace kelmor {

// The clipboard's text (UTF-8), or nothing when it holds no text.
std::optional<std::string> ClipboardText();

// The whole buffer onto the clipboard as plain text.
void BufferToClipboard(const GridClipboard& buffer = TableBuffer());
// The clipboard's text replaces the buffer; false, after the box "Unknown format in
// clipboard", when the clipboard holds no text.
bool ClipboardToBuffer(QWidget* parent = nullptr, GridClipboard& buffer = TableBuffer());
// The clipboard's text into the grid from (StartCol, StartRow) on; -1 when the clipboard
// holds no text, else 1.
int PasteClipboardToGrid(int start_col, int start_row, StringGrid& grid);

// Empties the buffer, copies the range into it and puts it on the clipboard.
void CopyRangeToClipboard(const StringGrid& grid, GridRect range,
                          GridClipboard& buffer = TableBuffer());

}  // namespace kelmor
