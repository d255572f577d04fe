// The choice of the substances of one phase slot from the database, the state of the
// "Compounds" dialog: the datasets still available (the source list) and the substances
// chosen for the phase (the selection list). The source list holds the datasets of the
// slot's phase kind made only of selected elements, one row per formula and phase.
// Opening takes a copy of the phase grid, so that substances that stay keep their other
// columns (amounts, coefficients) when the choice is written back.
//
// Also the phase-grid helpers around it: the look-up of a substance, the insertion of a
// substance row and the import of the substances of one grid into another.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/string_grid.h"

namespace kelmor {

// The texts of the amount units by TAmountUnit: "[mol]" ... "[Nm³]".
const std::vector<std::string>& UnitNames();
// The phase tag of a phase slot: "(g)" for 1 and 2, "(l)" for 3 to 5, "(s)" for 6 to 8;
// empty outside 1 to 8.
std::string_view SlotPhaseTag(int slot);
// The formula and phase of a phase-grid row's name; a name without a tag takes the slot's.
// False for a name that is no formula.
bool SplitSlotRowName(std::string_view name, int slot, std::string& formula, std::string& phase);

// One row of either list.
struct CompoundRow {
  std::string Caption;  // formula, one blank, phase tag
  std::string Descr;    // the dataset's "Descr."
  std::string Comment;  // the dataset's "Comment"
  std::string Index;    // dataset index right-aligned to four characters; "-1" when missing
  int GridRow = 0;      // the phase-grid row it stood in when the dialog opened, 0 for none
};

// The status bar of a clicked row.
struct CompoundStatus {
  std::string Index;
  std::string Reference;  // literature references of the dataset
  std::string Range;      // lowest and highest valid temperature of formula and phase
};

class CompoundSelection {
 public:
  enum ListSide { SourceList = 0, SelectionList = 1 };
  static constexpr int kColumnCount = 4;  // "Substance", "Desc.", "Comment", "n ->"

  // Prepares a choice for the phase: source list filled for the kind letter ("g", "l",
  // "s") and the selected element symbols ("H " ...), every named row of Grid selected.
  // False, with error 281 noted (TakeNotes), when no database is loaded; nothing to choose
  // from then.
  bool OpenForPhase(std::string_view phase_name, const StringGrid* grid,
                    std::string_view kind_letter, const std::vector<std::string>& selected_symbols);
  // The "Containing Element" choice: item 0 lists the whole selection, item k only the
  // datasets holding ElementChoices[k]. The selection list stays as it is.
  void ChooseElement(int item);

  // Moves a row to the end of the other list.
  void MoveRow(ListSide from, int row);
  // Moves several rows, from the last to the first.
  void MoveRows(ListSide from, std::vector<int> rows);
  // Case-insensitive, in the column's current direction, which then reverses.
  void SortList(ListSide side, int column);

  // The phase grid after OK: one row per chosen substance in list order, each with the
  // other columns it had when the dialog opened; two rows, row 1 empty, for none. Does
  // nothing after an OpenForPhase that failed: the lists then belong to no phase.
  void WriteSelectionToGrid(StringGrid& grid) const;
  bool Opened() const { return opened_; }
  // The notes given since they were last taken, for the caller to log.
  std::vector<MessageNote> TakeNotes();
  std::vector<std::string> SelectionCaptions() const;

  // "< T [C] <" or "< T [K] <".
  std::string TemperatureLabel() const;
  CompoundStatus StatusOf(const CompoundRow& row) const;

  // The first dataset (index order) of exactly this formula and, when Phase is not empty,
  // this phase; -1 when none.
  static int FindSubstance(std::string_view formula, std::string_view phase);
  // Appends Formula + " " + Phase as a row unless a row names the formula already (in
  // whatever phase). A grid of only a blank row 1 gets it there. True when inserted.
  static bool AddSubstanceRow(std::string_view formula, std::string_view phase, StringGrid& grid);
  // Adds every substance of Source that the database holds in the phase of Slot (1 to 8);
  // returns a detail 458 "inserting ..." for each one added, for the caller to log.
  static std::vector<MessageNote> ImportSubstancesFromGrid(const StringGrid& source,
                                                           StringGrid* phase_grid, int slot);

  std::array<std::vector<CompoundRow>, 2> Lists;  // by ListSide
  // Copy of the phase grid as it was at opening.
  StringGrid SGC{1, 2};
  std::string KindLetter;
  std::string PhaseName;
  // "[All Selection]", then the selected symbols each with its blank ("Fe ").
  std::vector<std::string> ElementChoices;
  int ElementChoice = 0;

  bool ShowCelsius = false;  // temperatures in the status bar in °C
  bool Accepted = false;     // closed with OK
  bool Changed = false;      // a substance was moved; the callers also set and clear it
  // Per list and column: the next sort is ascending.
  std::array<std::array<bool, kColumnCount>, 2> SortAscending{
      {{true, true, true, true}, {true, true, true, true}}};

 private:
  void FillSourceList(std::string_view element_symbol);
  void SelectByName(const std::string& name, int grid_row);

  std::vector<std::string> selected_symbols_;
  bool opened_ = false;
  std::vector<MessageNote> notes_;
};

}  // namespace kelmor
