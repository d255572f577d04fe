// "Creat New Process": a new workbook of six sheets that runs at once: the condition
// sheet "System", gas, liquid and solid phase sheets with a few common substances, the
// recorder "rec" and the visual sheet "Visual".
#pragma once

#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "common/sheet/workbook_writer.h"

namespace kelmor {

struct NewProcessSheet {
  std::string Name;
  StringGrid Cells;  // cell (c, r) is sheet cell (row r + 1, column c + 1)
};

// Precision and Iterations are the kernel's option texts for B7 and B8.
std::vector<NewProcessSheet> NewProcessSheets(const std::string& precision,
                                              const std::string& iterations);

// Information 1056 first, then the workbook; 1143 when every sheet was written, else
// 1144. False when the workbook could not be made or a sheet not written.
bool CreateNewProcess(WorkbookWriter& writer, const std::string& precision,
                      const std::string& iterations);

}  // namespace kelmor
