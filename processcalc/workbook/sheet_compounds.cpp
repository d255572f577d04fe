/*
 * Moves substance names between phase sheets and the program's lists, and finds the elements that
 * occur in them. A sheet's column A is read down to "EOT" and turned into an edit record, which
 * remembers the book, the sheet and the names as read. When names come back, that record decides
 * which of them are new and whether the target is still the same sheet. New names are inserted as
 * rows above "EOT"; existing rows are not rewritten or removed.
 */
#include "processcalc/workbook/sheet_compounds.h"

#include <algorithm>

#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/sheet_lists.h"

namespace kelmor {

namespace {

constexpr int kNameColumn = 1;

// "(g)", "(l)" or "(s)" exactly: the letter, else empty.
std::string KindLetterOf(const std::string& a1) {
  if (a1 == "(g)" || a1 == "(l)" || a1 == "(s)") return a1.substr(1, 1);
  return {};
}

// Column A from A1 up to "EOT" or the first empty cell; the "EOT" kept as the last entry.
std::vector<std::string> NameColumn(SpreadsheetSession& xls, int sheet, bool& failed) {
  SheetList list = ReadColumnList(xls, sheet, kNameColumn, 1, 0);
  failed = list.Failed;
  // Entries come without the mark. Appending it lets callers tell a closed column from one that
  // stops at an empty cell by looking at the last entry.
  if (list.EndMarked) list.Entries.emplace_back(kEndMark);
  return list.Entries;
}

}  // namespace

void SelectElementsOfDataset(int dataset, ElementSelection& selection) {
  const auto& mol_defs = Database().DatabaseColumns[dfMolDef];
  // A failed lookup may be passed in directly: an index below 1 or beyond the column selects
  // nothing.
  if (dataset < 1 || static_cast<size_t>(dataset) >= mol_defs.size()) return;
  const std::string& mol_def = mol_defs[static_cast<size_t>(dataset)];
  const ElementTable& table = Periodica();
  for (int e = 0; e <= table.LastElementIndex(); ++e) {
    unsigned char& flag = selection.SelectedFlags[static_cast<size_t>(e)];
    // Flags are only raised here, so calls for several datasets add up to the union of their
    // elements.
    if (flag != 1 && ElementCount(table.ElementSymbol(e), mol_def) > 0) flag = 1;
  }
}

void CollectSheetElements(SpreadsheetSession& xls, const std::vector<std::string>& sheets, int skip,
                          ElementSelection& selection) {
  for (const std::string& name : sheets) {
    const int sheet = xls.FindWorksheet(name);
    // The skipped sheet is given by index, so its own substances do not count towards the
    // selection.
    if (sheet < 1 || sheet == skip) continue;
    bool failed = false;
    const std::vector<std::string> names = NameColumn(xls, sheet, failed);
    // The entries between A1 and the last.
    for (size_t i = 1; i + 1 < names.size(); ++i) {
      std::string formula, phase;
      if (!SplitFormulaPhase(names[i], formula, phase)) continue;
      // The phase is left out of the lookup because only the formula's elements matter here. A
      // substance that is not found is ignored by the range test in SelectElementsOfDataset.
      SelectElementsOfDataset(CompoundSelection::FindSubstance(formula, ""), selection);
    }
  }
}

// Returns 1 when the record is ready, 0 when A1 is no phase mark, and -1 when the column is empty
// or lacks "EOT". The record is reset first, so after a failure it holds no names of an earlier
// sheet.
int PrepareSheetCompounds(SpreadsheetSession& xls, int sheet, SheetCompoundsEdit& edit) {
  MessageLog& log = AplMsg();
  edit = SheetCompoundsEdit();
  edit.Book = xls.BookName;
  edit.Sheet = xls.WorksheetName(sheet);
  edit.SheetIndex = sheet;
  bool failed = false;
  std::vector<std::string> names = NameColumn(xls, sheet, failed);
  if (names.empty()) return -1;
  edit.KindLetter = KindLetterOf(names.front());
  if (edit.KindLetter.empty()) {
    log.Clear();
    log.AddMessage(mlError, 2317,
                   "in [" + edit.Sheet + "] Cell [A1] must be phase definition (g), (l) or (s)");
    return 0;
  }
  if (!IsEndMark(names.back())) {
    log.AddMessage(mlError, 2325, "Column [A] must be end \"EOT\"");
    return -1;
  }
  // The mark gets no grid row: "(g)", two names and "EOT" are four entries and give three rows,
  // row 0 being the header. Two rows are the least, so an empty sheet still offers a line.
  edit.Work.SetRowCount(std::max<int>(2, static_cast<int>(names.size()) - 1));
  for (size_t i = 1; i < names.size(); ++i) {
    // A name of phase "(u)" takes the kind of its sheet, so on a "(g)" sheet formula H2O becomes
    // "H2O (g)". The changed name also goes into ReadNames, so it is not taken for a new one when
    // the list comes back.
    std::string name = names[i];
    std::string formula, phase;
    if (i + 1 < names.size() && SplitFormulaPhase(name, formula, phase) && phase == "(u)")
      name = formula + " " + names.front();
    if (i + 1 < names.size()) edit.Work.SetCell(0, static_cast<int>(i), name);
    edit.ReadNames.push_back(name);
  }
  return 1;
}

int InsertNewCompounds(SpreadsheetSession& xls, const SheetCompoundsEdit& target,
                       std::vector<std::string> new_names,
                       const std::function<void(const std::string&, int)>& status) {
  MessageLog& log = AplMsg();
  // Strikes out one occurrence per name read, searching from the end. With A and B read and A, B,
  // A, C returned, A and C remain, so a name entered twice is inserted once more.
  for (const std::string& read : target.ReadNames) {
    const auto found = std::find(new_names.rbegin(), new_names.rend(), read);
    // A reverse iterator's base points one element further on, so the step with next is needed to
    // erase the match itself.
    if (found != new_names.rend()) new_names.erase(std::next(found).base());
  }
  if (xls.FindWorkbook(target.Book) <= 0) {
    log.AddMessage(mlError, 2374, target.Book + ": access inpossible to any spreadsheet file");
    return -1;
  }
  // The book and the sheet at the stored index are compared by name before anything is written,
  // because the user may have switched books or moved sheets since the names were read.
  if (xls.BookName != target.Book) {
    log.AddMessage(mlError, 2380, "Data exchange to " + target.Book + " may cause error!");
    return -1;
  }
  if (xls.WorksheetName(target.SheetIndex) != target.Sheet) {
    log.AddMessage(mlError, 2386, "Data exchange to " + target.Sheet + " may cause error!");
    return -1;
  }
  // The row of "EOT" is searched afresh, since rows may have been added or removed in the
  // meantime.
  const int end = xls.FindInColumn(target.SheetIndex, kNameColumn, std::string(kEndMark), 1, 0);
  if (end <= 0) {
    log.AddMessage(mlError, 2387, "EOT is not found in " + target.Sheet);
    return -1;
  }
  // The row number stays fixed while "EOT" moves down, so the names end up in reverse order: with
  // "EOT" in row 5, C and then D give D in row 5, C in row 6 and "EOT" in row 7. If a step fails,
  // the rows inserted before it stay.
  for (const std::string& name : new_names) {
    if (Trim(name).empty()) continue;
    if (xls.InsertRow(target.SheetIndex, end) <= 0) {
      log.AddMessage(mlError, 2402, name + " can not be inserted " + target.Sheet);
      return 1;
    }
    if (!xls.WriteCell(target.SheetIndex, end, kNameColumn, name)) {
      log.AddMessage(mlError, 2407, name + " can not be written " + target.Sheet);
      return 1;
    }
  }
  if (status) status("Data transfer to " + target.Sheet + ", complete", 2);
  return 1;
}

int CopySheetCompounds(SpreadsheetSession& xls, int source, int target,
                       const std::function<void(const std::string&, int)>& status) {
  SheetCompoundsEdit edit;
  edit.Book = xls.BookName;
  edit.Sheet = xls.WorksheetName(target);
  edit.SheetIndex = target;
  bool failed = false;
  const std::vector<std::string> from = NameColumn(xls, source, failed);
  const std::vector<std::string> into = NameColumn(xls, target, failed);
  // An empty column on either side leaves nothing to copy or no phase kind to copy into.
  if (from.empty() || into.empty()) return -1;
  auto slot_of = [](const std::string& a1) {
    const std::string letter = KindLetterOf(a1);
    return letter == "g" ? 1 : letter == "l" ? 3 : letter == "s" ? 6 : 0;
  };
  StringGrid source_grid(1, std::max<int>(2, static_cast<int>(from.size())));
  for (size_t i = 1; i < from.size(); ++i)
    if (!IsEndMark(from[i])) source_grid.SetCell(0, static_cast<int>(i), from[i]);
  // The target's names above "EOT", which the import extends by what it lacks.
  StringGrid target_grid(1, 2);
  for (size_t i = 1; i < into.size() && !IsEndMark(into[i]); ++i) {
    edit.ReadNames.push_back(into[i]);
    // The grid starts with two rows and grows with the names, since row i must exist before it is
    // set.
    if (i >= static_cast<size_t>(target_grid.RowCount()))
      target_grid.SetRowCount(static_cast<int>(i) + 1);
    target_grid.SetCell(0, static_cast<int>(i), into[i]);
  }
  if (!into.empty() && IsEndMark(into.back())) edit.ReadNames.push_back(into.back());
  AplMsg().AddNotes(CompoundSelection::ImportSubstancesFromGrid(source_grid, &target_grid,
                                                                slot_of(into.front())));
  // The whole extended list is passed on, old names included; ReadNames strikes those out again.
  // With A and B in the target and C added by the import, only C is inserted.
  std::vector<std::string> new_names;
  for (int r = 1; r < target_grid.RowCount(); ++r)
    if (!Trim(target_grid.Cell(0, r)).empty()) new_names.push_back(target_grid.Cell(0, r));
  return InsertNewCompounds(xls, edit, new_names, status);
}

}  // namespace kelmor
