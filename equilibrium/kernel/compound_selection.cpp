/*
 * Offers the datasets of the database for one phase, lets rows move between a source list and a
 * selection list, and writes the selection back as grid rows. OpenForPhase comes first: it copies
 * the phase grid to SGC, fills the source list through the filters and then selects what the grid
 * names. WriteSelectionToGrid rebuilds the grid from the selection and fetches the other columns
 * from SGC. ImportSubstancesFromGrid bypasses both lists and adds rows to a phase grid directly.
 */
#include "equilibrium/kernel/compound_selection.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/phase_kind.h"

namespace kelmor {

namespace {
constexpr size_t kIndexWidth = 4;          // so that indices sort as text

// 12 becomes "  12" and 100 becomes " 100", so 12 sorts first. This order holds for up to four
// digits.
std::string PaddedIndex(int index) {
  std::string text = std::to_string(index);
  if (text.size() < kIndexWidth) text.insert(0, kIndexWidth - text.size(), ' ');
  return text;
}

bool DatabaseLoaded() {
  const KelmorDatabase& database = Database();
  return database.DatabaseState.Status >= 1 && !database.DatabaseColumns[dfNumber].empty();
}

// A dataset as a list row.
CompoundRow DatasetRow(int index, int grid_row) {
  // The index is not checked here and must be a row of the columns. A grid_row of 0 marks a row
  // that came from no grid.
  const auto& columns = Database().DatabaseColumns;
  const auto i = static_cast<size_t>(index);
  return {columns[dfSubstance][i] + " " + columns[dfPhase][i], columns[dfDescr][i],
          columns[dfComment][i], PaddedIndex(index), grid_row};
}

const std::string& ColumnText(const CompoundRow& row, int column) {
  switch (column) {
    case 1:
      return row.Descr;
    case 2:
      return row.Comment;
    case 3:
      return row.Index;
    default:
      return row.Caption;
  }
}

// Points the database's element filter at a list for as long as it lives.
class ElementFilterScope {
 public:
  // Keeps the pointer, not a copy, so the list must outlive the scope. The destructor restores the
  // earlier filter however the block is left.
  ElementFilterScope(KelmorDatabase& database, const std::vector<std::string>* symbols)
      : database_(database), previous_(database.SelectedElements) {
    database_.SelectedElements = symbols;
  }
  ~ElementFilterScope() { database_.SelectedElements = previous_; }
  ElementFilterScope(const ElementFilterScope&) = delete;
  ElementFilterScope& operator=(const ElementFilterScope&) = delete;

 private:
  KelmorDatabase& database_;
  const std::vector<std::string>* previous_;
};

}  // namespace

std::string_view SlotPhaseTag(int slot) {
  return PhaseTag(PhaseKindOfSlot(slot));
}

bool SplitSlotRowName(std::string_view name, int slot, std::string& formula, std::string& phase) {
  const bool split = SplitFormulaPhase(name, formula, phase);
  // A name without a definite phase takes the tag of the slot it stands in.
  if (phase == "(u)") phase = std::string(SlotPhaseTag(slot));
  return split;
}

const std::vector<std::string>& UnitNames() {
  static const std::vector<std::string> names = {"[mol]", "[g]",  "[kg]",  "[lb]",
                                                 "[l]",   "[m³]", "[ft³]", "[Nm³]"};
  return names;
}

bool CompoundSelection::OpenForPhase(std::string_view phase_name, const StringGrid* grid,
                                     std::string_view kind_letter,
                                     const std::vector<std::string>& selected_symbols) {
  Accepted = false;
  // Stays false until the opening is complete, so after a failed one WriteSelectionToGrid leaves
  // the grid untouched.
  opened_ = false;
  if (!DatabaseLoaded()) {
    notes_.push_back({mlError, 281, "Database is not defined !"});
    // Nothing of an earlier phase may be offered or written back.
    Lists[SourceList].clear();
    Lists[SelectionList].clear();
    return false;
  }
  TDynOprt().CheckDatabase();
  KindLetter = kind_letter;
  PhaseName = phase_name;
  selected_symbols_ = selected_symbols;
  // Entry 0 means no restriction to one element; the symbols follow from entry 1.
  ElementChoices.assign(1, "[All Selection]");
  ElementChoices.insert(ElementChoices.end(), selected_symbols.begin(), selected_symbols.end());
  ElementChoice = 0;

  Lists[SourceList].clear();
  Lists[SelectionList].clear();
  // Must precede the selection below, which moves rows out of this list.
  FillSourceList({});
  // A copy of another phase's grid must never lend its columns to this one.
  SGC = grid ? *grid : StringGrid(1, 2);
  if (grid) {
    // Row 0 is the header. Going downwards keeps the selection in the grid's order.
    for (int r = 1; r < grid->RowCount(); ++r) {
      const std::string name = Trim(grid->Cell(0, r));
      if (!name.empty()) SelectByName(name, r);
    }
  }
  opened_ = true;
  return true;
}

void CompoundSelection::ChooseElement(int item) {
  if (item < 0 || item >= static_cast<int>(ElementChoices.size())) item = 0;
  ElementChoice = item;
  Lists[SourceList].clear();
  FillSourceList(item == 0 ? std::string_view() : ElementChoices[static_cast<size_t>(item)]);
}

void CompoundSelection::FillSourceList(std::string_view element_symbol) {
  // The filter looks for the symbol as a substring of 'Ca C O ': only with its blank
  // does "C" stay apart from "Cl" and "Ca ".
  std::string filter(TrimView(element_symbol));
  if (!filter.empty()) filter += ' ';
  KelmorDatabase& database = Database();
  ElementFilterScope scope(database, &selected_symbols_);
  // Holds the captions of both lists, so that a substance already selected is not offered a second
  // time.
  std::unordered_set<std::string> listed;
  for (const CompoundRow& row : Lists[SelectionList]) listed.insert(row.Caption);
  for (const CompoundRow& row : Lists[SourceList]) listed.insert(row.Caption);
  const int count = static_cast<int>(database.DatabaseColumns[dfNumber].size());
  // Row 0 is the header, never a dataset.
  for (int i = 1; i < count; ++i) {
    if (!database.DatasetPassesFilter(i, KindLetter, filter)) continue;
    CompoundRow row = DatasetRow(i, 0);
    // Several datasets can share formula and phase; insert fails for a repeated caption, so the
    // first one stands for all.
    if (!listed.insert(row.Caption).second) continue;
    Lists[SourceList].push_back(std::move(row));
  }
}

void CompoundSelection::SelectByName(const std::string& name, int grid_row) {
  std::string formula, phase;
  const bool named = SplitFormulaPhase(name, formula, phase);
  // 'H2O(g)' in a grid is the listed 'H2O (g)'.
  const std::string caption = named ? formula + " " + phase : name;
  auto& source = Lists[SourceList];
  for (int k = static_cast<int>(source.size()) - 1; k >= 0; --k) {
    const std::string& listed = source[static_cast<size_t>(k)].Caption;
    if (listed == name || listed == caption) {
      // Set before the move, since the row takes its origin along to the other list.
      source[static_cast<size_t>(k)].GridRow = grid_row;
      MoveRow(SourceList, k);
      return;
    }
  }
  // Reached when the source list lacks the name, because a filter hides it or an earlier grid row
  // already took it. The whole database is searched, so a substance named twice is selected twice,
  // each time with its own grid row.
  const int index = named ? FindSubstance(formula, phase) : -1;
  if (index > 0) {
    Lists[SelectionList].push_back(DatasetRow(index, grid_row));
  } else {
    // An unknown name stays in the selection, and its grid row with it, so writing back does not
    // drop the user's line.
    Lists[SelectionList].push_back(
        {caption, " not found !", " does not exist in database", "-1", grid_row});
  }
}

// The row goes to the end of the other list. Rows outside the list are ignored and do not set
// Changed.
void CompoundSelection::MoveRow(ListSide from, int row) {
  auto& list = Lists[from];
  if (row < 0 || row >= static_cast<int>(list.size())) return;
  auto& other = Lists[from == SourceList ? SelectionList : SourceList];
  other.push_back(std::move(list[static_cast<size_t>(row)]));
  list.erase(list.begin() + row);
  Changed = true;
}

// Highest row first, because each removal shifts the rows behind it. Duplicates are dropped, or
// the second move would take a neighbour: {1, 3, 3} moves row 3, then row 1.
void CompoundSelection::MoveRows(ListSide from, std::vector<int> rows) {
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int row : rows) MoveRow(from, row);
}

// Each call sorts in the stored direction and then flips it, so repeated calls for a column
// alternate. Equal texts keep their order, which lets an earlier sort by another column survive
// within them.
void CompoundSelection::SortList(ListSide side, int column) {
  if (column < 0 || column >= kColumnCount) return;
  bool& ascending = SortAscending[side][static_cast<size_t>(column)];
  std::stable_sort(Lists[side].begin(), Lists[side].end(),
                   [column, ascending](const CompoundRow& a, const CompoundRow& b) {
                     const std::string x = LowerAscii(ColumnText(a, column));
                     const std::string y = LowerAscii(ColumnText(b, column));
                     // Descending swaps the operands; negating x < y would report equal texts as
                     // ordered, which std::stable_sort does not permit.
                     return ascending ? x < y : y < x;
                   });
  ascending = !ascending;
}

void CompoundSelection::WriteSelectionToGrid(StringGrid& grid) const {
  if (!opened_) return;
  GridUpdate update(grid);
  const auto& chosen = Lists[SelectionList];
  // An empty selection leaves the header and one blank row, the form AddSubstanceRow recognises as
  // an empty grid.
  if (chosen.empty()) {
    grid.SetRowCount(2);
    for (int c = 0; c < grid.ColCount(); ++c) grid.SetCell(c, 1, "");
    return;
  }
  grid.SetRowCount(static_cast<int>(chosen.size()) + 1);
  // The copy may have fewer columns than the grid, so just the shared ones are carried over.
  const int columns = std::min(grid.ColCount(), SGC.ColCount());
  for (int k = 1; k < grid.RowCount(); ++k) {
    const CompoundRow& row = chosen[static_cast<size_t>(k - 1)];
    // Clears what another substance left in this row; the old values are read from SGC, which the
    // rewriting does not touch.
    for (int c = 1; c < grid.ColCount(); ++c) grid.SetCell(c, k, "");
    grid.SetCell(0, k, row.Caption);
    // The row it came from; by name for a substance taken from the database.
    int from = row.GridRow > 0 && row.GridRow < SGC.RowCount() ? row.GridRow : 0;
    // Also finds a substance that was deselected and chosen again after ChooseElement rebuilt the
    // source list, where its remembered row was reset to 0.
    for (int r = 1; from == 0 && r < SGC.RowCount(); ++r)
      if (SGC.Cell(0, r) == row.Caption) from = r;
    if (from == 0) continue;
    for (int c = 1; c < columns; ++c) grid.SetCell(c, k, SGC.Cell(c, from));
  }
}

std::vector<std::string> CompoundSelection::SelectionCaptions() const {
  std::vector<std::string> captions;
  for (const CompoundRow& row : Lists[SelectionList]) captions.push_back(row.Caption);
  return captions;
}

std::string CompoundSelection::TemperatureLabel() const {
  return ShowCelsius ? "< T [C] <" : "< T [K] <";
}

CompoundStatus CompoundSelection::StatusOf(const CompoundRow& row) const {
  CompoundStatus status;
  status.Index = Trim(row.Index);
  if (status.Index.empty()) return status;
  status.Reference = TDynOprt().ReferenceText(TextToInt(status.Index));
  std::string formula, phase;
  double t_min = 0, t_max = 0;
  // A substance without datasets has no range to show.
  if (!SplitFormulaPhase(row.Caption, formula, phase) ||
      TDynOprt().TemperatureRange(formula, phase, t_min, t_max) == 0)
    return status;
  // The range is in kelvin up to here; the label below switches along with the values.
  if (ShowCelsius) {
    t_min -= kCelsiusOffset;
    t_max -= kCelsiusOffset;
  }
  // Reads like "300< T [K] <2000".
  status.Range = FloatToText8(t_min) + TemperatureLabel() + FloatToText8(t_max);
  return status;
}

// An empty phase matches every phase, and the first hit wins. Since row 0 is passed over, a found
// index is at least 1.
int CompoundSelection::FindSubstance(std::string_view formula, std::string_view phase) {
  const auto& columns = Database().DatabaseColumns;
  const auto& formulas = columns[dfSubstance];
  for (size_t i = 1; i < formulas.size(); ++i)
    if (formulas[i] == formula && (phase.empty() || columns[dfPhase][i] == phase))
      return static_cast<int>(i);
  return -1;
}

bool CompoundSelection::AddSubstanceRow(std::string_view formula, std::string_view phase,
                                        StringGrid& grid) {
  const std::string text = std::string(formula) + " " + std::string(phase);
  // The lone blank row of an empty grid is filled instead of being left above the new one.
  if (grid.RowCount() == 2 && TrimView(grid.Cell(0, 1)).empty()) {
    grid.SetCell(0, 1, text);
  } else {
    std::string listed, listed_phase;
    for (int r = 1; r < grid.RowCount(); ++r) {
      // A row naming nothing is passed over: stopping there would lose the insertion.
      if (!SplitFormulaPhase(grid.Cell(0, r), listed, listed_phase)) continue;
      // Compares formulas alone: a listed "H2O (l)" also blocks "H2O (g)".
      if (listed == formula) return false;
    }
    grid.SetRowCount(grid.RowCount() + 1);
    grid.SetCell(0, grid.RowCount() - 1, text);
  }
  return true;
}

std::vector<MessageNote> CompoundSelection::ImportSubstancesFromGrid(const StringGrid& source,
                                                                     StringGrid* phase_grid,
                                                                     int slot) {
  std::vector<MessageNote> inserted;
  const std::string_view tag = SlotPhaseTag(slot);
  if (!phase_grid || tag.empty()) return inserted;
  std::string formula, phase;
  for (int r = 1; r < source.RowCount(); ++r) {
    if (!SplitFormulaPhase(source.Cell(0, r), formula, phase)) continue;
    // The phase in the source grid is ignored: "H2O (l)" sent to a slot tagged "(g)" becomes "H2O
    // (g)", provided the database has that dataset. A note is made just for rows really added.
    if (FindSubstance(formula, tag) >= 0 && AddSubstanceRow(formula, tag, *phase_grid))
      inserted.push_back({mlDetail, 458, "inserting " + formula + " " + std::string(tag)});
  }
  return inserted;
}

std::vector<MessageNote> CompoundSelection::TakeNotes() {
  // Empties the store while returning it, so a note is handed out once.
  return std::exchange(notes_, {});
}

}  // namespace kelmor
