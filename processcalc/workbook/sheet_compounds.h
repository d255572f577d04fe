// The substance lists of a process workbook's phase sheets edited from the program:
// newly chosen compounds go into a phase sheet as whole rows above its "EOT" (so that
// formulas elsewhere keep pointing at the same content), the compounds of one phase
// sheet are copied into another, and the elements of the compounds already on the
// sheets are selected for the element dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/data/element_selection.h"
#include "common/data/string_grid.h"
#include "common/sheet/spreadsheet_session.h"

namespace kelmor {

// Selects, in Selection, every element the dataset's mol definition holds.
void SelectElementsOfDataset(int dataset, ElementSelection& selection);

// The elements of every compound on the named phase sheets of the current workbook,
// except the sheet Skip (an index). Sheets that do not exist are passed over.
void CollectSheetElements(SpreadsheetSession& xls, const std::vector<std::string>& sheets, int skip,
                          ElementSelection& selection);

// A phase sheet opened for the compound dialog: the names between A1 and "EOT", each
// with the sheet's tag when it has none, in Work column 0 from row 1.
struct SheetCompoundsEdit {
  std::string Book;  // the workbook and sheet the insertion must find again
  std::string Sheet;
  int SheetIndex = 0;
  std::string KindLetter;              // "g", "l" or "s" of A1
  std::vector<std::string> ReadNames;  // the names read, "EOT" included
  StringGrid Work{10, 2};
};

// 1 ready; 0 A1 is no phase tag (error 2317); -1 nothing read, or no "EOT" (error 2325).
int PrepareSheetCompounds(SpreadsheetSession& xls, int sheet, SheetCompoundsEdit& edit);

// The new names not yet on the sheet (each read name removes one equal entry, the last)
// inserted as whole rows above "EOT", each at "EOT"'s row, so that they end up in the
// reverse order of the list. -1 refused before anything was changed (the workbook or
// sheet is no longer the one read, or "EOT" is gone); 1 done, also after a failed row.
int InsertNewCompounds(SpreadsheetSession& xls, const SheetCompoundsEdit& target,
                       std::vector<std::string> new_names,
                       const std::function<void(const std::string&, int)>& status = {});

// Every compound of Source that the database holds in Target's phase, not yet on Target,
// inserted above Target's "EOT".
int CopySheetCompounds(SpreadsheetSession& xls, int source, int target,
                       const std::function<void(const std::string&, int)>& status = {});

}  // namespace kelmor
