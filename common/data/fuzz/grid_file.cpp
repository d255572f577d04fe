// The grid text file (tables, the database in the editor, records in documents) and the
// clipboard text pasted into grids: a grid saved reads back cell for cell.
#include "common/data/grid_clipboard.h"
#include "common/data/grid_files.h"
#include "common/data/grid_operations.h"
#include "common/data/settings_file.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  const std::string_view text = fuzz::Text(data, size);
  const std::string& file = fuzz::InputFile(text);

  StringGrid grid(2, 2);
  const int rows = LoadGridFromFile(file, 0, grid, true, 0);
  fuzz::Require(rows >= 0 && rows <= grid.RowCount(), "the rows read are rows of the grid");
  StringGrid narrow(3, 2);
  LoadGridFromFile(file, 1, narrow, false, 1);

  // Saved and read again, every cell comes back as Latin-1 holds it.
  const std::string& copy = fuzz::SlotFile(1);
  fuzz::Require(SaveGridToFile(grid, copy) == 1, "a grid in a private folder saves");
  StringGrid again(grid.ColCount(), 2);
  LoadGridFromFile(copy, 0, again, true, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < grid.ColCount(); ++c)
      fuzz::Require(again.Cell(c, r) == fuzz::Latin1Text(grid.Cell(c, r)),
                    "a grid file reads back as saved");

  SettingsFile& settings = AplStgs();
  if (settings.LoadSettingsFile(file) == 1) {
    StringGrid section_grid(2, 2);
    LoadGridFromSection(section_grid, "", settings);
    LoadGridFromSection(section_grid, "Records", settings);
  }
  GridClipboard clipboard;
  if (clipboard.ClipboardToBuffer(text)) {
    StringGrid pasted(4, 2);
    clipboard.PasteBufferToGrid(1, 1, pasted);
  }
  StringGrid one_row(6, 2);
  SetRowFromLine(1, 1, text, one_row);
  return 0;
}
