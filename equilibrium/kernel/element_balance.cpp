/*
 * Works out how much of one element enters and leaves each phase slot and writes a balance grid
 * per slot, closed by a sum row. Update makes two passes: BalanceSlot turns the amount texts of a
 * phase grid into mol of substance and element, and once the system totals are complete
 * RelativeColumns divides by them. Sources and conditions must be set before Update, since the
 * conversions depend on them. Notes on irregular rows gather in notes_ until TakeNotes empties it,
 * and the sorts move only the rows above the sum.
 */
#include "equilibrium/kernel/element_balance.h"

#include <algorithm>
#include <utility>

#include "common/data/database.h"
#include "common/data/grid_operations.h"
#include "common/data/grid_sorts.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/kernel/kernel_input.h"

namespace kelmor {

namespace {

constexpr int kLastElementOfChoice = 110;

// The message numbers of one direction of a row: the input or the output column.
struct AmountMessages {
  const char* Word;  // "Input" or "Output"
  int Irregular;     // a unit written in the text (mol column) could not be converted
  int NotANumber;    // a column with a unit holds no plain number
  int IrregularNumber;
  int Negative;
};
constexpr AmountMessages kInputMessages{"Input", 327, 331, 334, 337};
constexpr AmountMessages kOutputMessages{"Output", 341, 345, 348, 351};

// An amount text of a row in mol in the column's unit; 0 when empty or not readable (then
// noted when Report is set).
long double AmountOfRow(const std::string& text, TAmountUnit unit, const AmountMessages& messages,
                        const std::string& name, int slot, const AmountDataset& dataset, double t,
                        double p, bool report, std::vector<MessageNote>& notes) {
  // An empty cell is an ordinary zero and gives no note.
  if (text.empty()) return 0;
  const std::string values = std::string(messages.Word) + " Values for " + name;
  // This note does not end the conversion: a text that is not a plain number is still tried below
  // and may yield an amount, or a second note.
  if (unit != auMol && !IsFloatText(text) && report)
    notes.push_back({mlWarning, messages.NotANumber, values + " is not a plain number !"});
  // Starts at 0, so a failed conversion that sets no value is noted as irregular; only a negative
  // value left in n selects the other message.
  double n = 0;
  if (InputAmountToMol(text, unit, slot <= 2, dataset.MolDef, dataset.Index, t, p, dataset.Z, n))
    return n;
  if (report) {
    if (n < 0)
      notes.push_back({mlWarning, messages.Negative, values + " less than zero: irregular !"});
    else
      notes.push_back({mlWarning, unit == auMol ? messages.Irregular : messages.IrregularNumber,
                       values + " is irregular !"});
  }
  return 0;
}

std::string Number(long double x) {
  return FloatToText8(x);
}

// Empty cells; a view keeps its column widths.
void ResetGrid(StringGrid& grid, int rows) {
  grid.BeginUpdate();
  grid.SetSize(kBalanceColumnCount, rows);
  ClearCellsFrom(0, 0, grid);
  grid.EndUpdate();
}

}  // namespace

ElementBalance::ElementBalance() {
  for (StringGrid& grid : Grids) ResetGrid(grid, 2);
}

void ElementBalance::SetBalanceConditions(double input_p_or_v, double gas1, double gas2, double t) {
  InputPorV = input_p_or_v;
  GasPressure[1] = gas1 > 0 ? gas1 : input_p_or_v;
  GasPressure[2] = gas2 > 0 ? gas2 : input_p_or_v;
  T = t;
}

std::vector<std::string> ElementBalance::PrepareElementList(
    const std::array<unsigned char, kMaxElementCount>& selected_flags) {
  for (StringGrid& grid : Grids) ResetGrid(grid, 2);
  std::vector<std::string> symbols;
  const ElementTable& table = Periodica();
  for (int index = 0; index <= kLastElementOfChoice; ++index) {
    if (!selected_flags[static_cast<size_t>(index)]) continue;
    const std::string symbol = table.ElementSymbol(index);
    if (!symbol.empty()) symbols.push_back(symbol);
  }
  std::sort(symbols.begin(), symbols.end());
  return symbols;
}

// The per-slot amounts and totals are cleared first, so a slot without a source grid adds nothing
// to this balance.
void ElementBalance::Update(std::string_view symbol) {
  Symbol = std::string(symbol);
  const ElementTable& table = Periodica();
  ElementMolarMass = table.ElementWeight(table.ElementIndex(Symbol));
  TotalIn = TotalOut = 0;
  ElementIn = {};
  ElementOut = {};
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot) {
    if (!Sources[static_cast<size_t>(slot)].Grid) continue;
    BalanceSlot(slot);
    TotalIn += ElementIn[static_cast<size_t>(slot)];
    TotalOut += ElementOut[static_cast<size_t>(slot)];
  }
  // A second loop is needed because a share refers to the whole system: slot 1 cannot be finished
  // before the last slot has been added to the totals.
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot) RelativeColumns(slot);
}

// Needs a source grid, which Update checks before the call. Reads the phase grid row by row, fills
// the slot's balance grid except for the shares, and leaves the slot's element amounts in
// ElementIn and ElementOut.
void ElementBalance::BalanceSlot(int slot) {
  const BalanceSource& source = Sources[static_cast<size_t>(slot)];
  const StringGrid& phase_grid = *source.Grid;
  StringGrid& grid = Grids[static_cast<size_t>(slot)];
  // Only slots 1 and 2 have a gas pressure of their own; the condensed slots are looked up and
  // converted at 1.
  const double p = slot <= 2 ? GasPressure[static_cast<size_t>(slot)] : 1;
  const double kg_per_mol = ElementMolarMass / 1000;

  // Large enough for the longest result: the header, one row for each source row below its header,
  // and the sum. The surplus is cut off after the loop.
  ResetGrid(grid, phase_grid.RowCount() + 1);
  grid.BeginUpdate();
  const std::string headers[kBalanceColumnCount] = {"Compound",
                                                    "Total [mol] (in) ",
                                                    Symbol + " [mol] (in)",
                                                    Symbol + " [kg] (in)",
                                                    Symbol + " rel. Mass (in)",
                                                    "Total [mol] (out) ",
                                                    Symbol + " [mol] (out)",
                                                    Symbol + " [kg] (out)",
                                                    Symbol + " rel. Mass (out)"};
  for (int col = 0; col < kBalanceColumnCount; ++col) grid.SetCell(col, 0, headers[col]);

  long double element_in = 0, element_out = 0, total_in = 0, total_out = 0;
  int last_row = 0;
  const KelmorDatabase& database = Database();
  for (int r = 1; r < phase_grid.RowCount(); ++r) {
    const std::string name = Trim(phase_grid.Cell(0, r));
    if (name.empty()) continue;
    std::string formula, phase;
    SplitSlotRowName(name, slot, formula, phase);
    const std::string mol_def = database.MolDefOf(formula, phase);
    // Without a mol definition the count stays 0, so the row is listed with zero amounts when
    // ShowAllCompounds is set and left out otherwise.
    if (mol_def.empty())
      notes_.push_back(
          {mlError, 350, "Mol definition " + name + " is not correct in the database"});
    double count = 0;
    if (!mol_def.empty() && Periodica().MolarMass(mol_def) > 0)
      count = ElementCount(Symbol, mol_def);
    const bool carrier = count != 0;
    if (!carrier && !ShowAllCompounds) continue;

    long double n_in = 0, n_out = 0;
    const std::optional<AmountDataset> dataset =
        mol_def.empty() ? std::nullopt : FindAmountDataset(formula, phase, T, p);
    if (!dataset) {
      if (carrier) {
        const std::string text = "The data of " + name + " does not exist in the database";
        notes_.push_back({mlError, 318, text});
        // Leaves only the loop: the sum row is still written from the rows done so far, and
        // EndUpdate still matches BeginUpdate. If the answer is to continue, the substance is
        // listed with amounts of 0.
        if (AskContinue && !AskContinue(text)) break;
      }
    } else {
      // Substances that carry no atom of the element are listed for orientation only.
      n_in = AmountOfRow(Trim(phase_grid.Cell(1, r)), source.InputUnit, kInputMessages, name, slot,
                         *dataset, T, p, carrier, notes_);
      n_out = AmountOfRow(Trim(phase_grid.Cell(2, r)), source.OutputUnit, kOutputMessages, name,
                          slot, *dataset, T, p, carrier, notes_);
    }

    // With source rows 1 and 3 named and both carriers, ShowAllCompounds puts them in rows 1 and 3
    // with the sum in row 4, keeping the gap; otherwise they take rows 1 and 2 with the sum in row
    // 3.
    const int row = ShowAllCompounds ? r : last_row + 1;
    last_row = row;
    grid.SetCell(bcCompound, row, name);
    grid.SetCell(bcTotalIn, row, Number(n_in));
    grid.SetCell(bcTotalOut, row, Number(n_out));
    // Other substances keep empty element cells, which RelativeColumns takes as the sign to leave
    // the share empty as well. For a carrier, 3 mol with a count of 2 give 6 mol of the element,
    // and at 56 g/mol that is 0.336 kg.
    if (carrier) {
      grid.SetCell(bcElementIn, row, Number(n_in * count));
      grid.SetCell(bcMassIn, row, Number(n_in * count * kg_per_mol));
      grid.SetCell(bcElementOut, row, Number(n_out * count));
      grid.SetCell(bcMassOut, row, Number(n_out * count * kg_per_mol));
      element_in += n_in * count;
      element_out += n_out * count;
    }
    total_in += n_in;
    total_out += n_out;
  }

  // Header, data rows and sum. With nothing listed last_row is 0, which leaves two rows with the
  // sum in row 1.
  grid.SetRowCount(last_row + 2);
  const int sum_row = last_row + 1;
  for (int col = 0; col < kBalanceColumnCount; ++col) grid.SetCell(col, sum_row, "");
  grid.SetCell(bcCompound, sum_row, "Sum");
  grid.SetCell(bcTotalIn, sum_row, Number(total_in));
  grid.SetCell(bcElementIn, sum_row, Number(element_in));
  grid.SetCell(bcMassIn, sum_row, Number(element_in * kg_per_mol));
  grid.SetCell(bcTotalOut, sum_row, Number(total_out));
  grid.SetCell(bcElementOut, sum_row, Number(element_out));
  grid.SetCell(bcMassOut, sum_row, Number(element_out * kg_per_mol));
  grid.EndUpdate();
  ElementIn[static_cast<size_t>(slot)] = element_in;
  ElementOut[static_cast<size_t>(slot)] = element_out;
}

// Fills the two share columns from the element amounts already in the grid, so it must follow
// BalanceSlot for all slots.
void ElementBalance::RelativeColumns(int slot) {
  StringGrid& grid = Grids[static_cast<size_t>(slot)];
  const int sum_row = grid.RowCount() - 1;
  // The sum stands in row 1 when there are no data rows, so there is nothing to divide.
  if (sum_row < 2) return;
  long double share_in = 0, share_out = 0;
  // A system without any of the element out (nothing calculated yet) has no shares.
  auto share = [](const std::string& amount, long double total, long double& sum) {
    if (amount.empty()) return std::string();
    // The amount is read back from the cell text and is only as exact as that text. With 4 mol in
    // a row and 10 mol in the system the share is 0.4, whichever slots hold the other 6.
    const long double x = total > 0 ? TextToExtended(amount) / total : 0;
    sum += x;
    return Number(x);
  };
  for (int r = 1; r < sum_row; ++r) {
    grid.SetCell(bcShareIn, r, share(grid.Cell(bcElementIn, r), TotalIn, share_in));
    grid.SetCell(bcShareOut, r, share(grid.Cell(bcElementOut, r), TotalOut, share_out));
  }
  // This is the slot's part of the system total, so it reaches 1 only when the slot holds all of
  // the element.
  grid.SetCell(bcShareIn, sum_row, Number(share_in));
  grid.SetCell(bcShareOut, sum_row, Number(share_out));
}

std::vector<MessageNote> ElementBalance::TakeNotes() {
  return std::exchange(notes_, {});
}

std::string ElementBalance::Caption() const {
  return "Elementar Balance: " + Symbol;
}

// The difference is input minus output, so a positive value means that less of the element comes
// out than went in.
std::array<std::string, 5> ElementBalance::StatusTexts() const {
  const long double kg_per_mol = ElementMolarMass / 1000;
  return {"In:" + Number(TotalIn) + "[mol]", "Out:" + Number(TotalOut) + "[mol]",
          "Dif.:" + Number(TotalIn - TotalOut) + "[mol]",
          "In:" + Number(TotalIn * kg_per_mol) + "[kg]",
          "Out:" + Number(TotalOut * kg_per_mol) + "[kg]"};
}

int ElementBalance::DataRowCount(int slot) const {
  if (slot < 1 || slot > kPhaseSlotCount) return 0;
  return std::max(Grids[static_cast<size_t>(slot)].RowCount() - 2, 0);
}

void ElementBalance::SortDataRows(int slot, const std::function<void(StringGrid&)>& sort) {
  // DataRowCount gives 0 for a slot outside 1 to 8, so this test also keeps such a slot from
  // indexing Grids.
  if (DataRowCount(slot) < 2) return;
  StringGrid& grid = Grids[static_cast<size_t>(slot)];
  const int sum_row = grid.RowCount() - 1;
  std::vector<std::string> sum(kBalanceColumnCount);
  // The sum row is saved and cut off before sorting, because the sort would otherwise place it
  // among the substances by its text or value. It is written back below the sorted rows.
  for (int col = 0; col < kBalanceColumnCount; ++col) sum[col] = grid.Cell(col, sum_row);
  grid.SetRowCount(sum_row);
  sort(grid);
  grid.SetRowCount(sum_row + 1);
  for (int col = 0; col < kBalanceColumnCount; ++col) grid.SetCell(col, sum_row, sum[col]);
}

void ElementBalance::SortByName(int slot) {
  SortDataRows(slot, [](StringGrid& grid) { SortByText(grid, bcCompound); });
}

void ElementBalance::SortByValue(int slot, int col, bool descending) {
  // A column outside the grid is ignored and the order stays as it is.
  if (col < 0 || col >= kBalanceColumnCount) return;
  SortDataRows(slot, [col, descending](StringGrid& grid) {
    if (descending)
      SortByValueDown(grid, col);
    else
      SortByValueUp(grid, col);
  });
}

}  // namespace kelmor
