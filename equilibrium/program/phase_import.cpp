/*
 * Merges a source grid into a target grid row by row, matching trimmed substance names. Each pair
 * of amounts is read in the source's header units, added to or converted into the target's units,
 * and written only when both the input and the output could be handled. Mol is the common measure
 * between units; plain numbers that share a unit skip it and need no dataset. Replace mode
 * bypasses all this and hands the source to the target whole.
 */
#include "equilibrium/program/phase_import.h"

#include <optional>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/data/unit_headers.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/kernel/kernel_input.h"

namespace kelmor {

namespace {

// Amount texts of one slot's rows to mol and back, by the calculation's own rule.
class AmountConverter {
 public:
  AmountConverter(int slot, const ImportConditions& conditions)
      : slot_(slot), conditions_(conditions) {}

  // Text in Unit as mol; an empty text is no amount.
  std::optional<double> ToMol(const std::string& name, const std::string& text,
                              TAmountUnit unit) const {
    // Zero rather than nothing, so that an empty cell on either side of a sum does not reject the
    // row.
    if (text.empty()) return 0.0;
    // A bare number of mol needs no dataset.
    if (unit == auMol && IsFloatText(text)) return TextToFloat(text);
    const std::optional<AmountDataset> dataset = Dataset(name);
    double n = 0;
    if (!dataset || !InputAmountToMol(text, unit, IsGasSlot(slot_), dataset->MolDef,
                                      dataset->Index, conditions_.T, conditions_.P, dataset->Z, n))
      return std::nullopt;
    return n;
  }

  // N mol as a number in Unit.
  std::optional<std::string> FromMol(const std::string& name, double n, TAmountUnit unit) const {
    if (unit == auMol) return FloatToText8(n);
    // Every unit is a fixed multiple of a mol at given conditions.
    const std::optional<double> per_unit = ToMol(name, "1", unit);
    // Guards the division below; the negated comparison also stops a factor that is not a number.
    if (!per_unit || !(*per_unit > 0)) return std::nullopt;
    // If one unit is 20 mol, 50 mol come back as 2.5.
    return FloatToText8(n / *per_unit);
  }

 private:
  std::optional<AmountDataset> Dataset(const std::string& name) const {
    std::string formula, phase;
    if (!SplitSlotRowName(name, slot_, formula, phase)) return std::nullopt;
    return FindAmountDataset(formula, phase, conditions_.T, conditions_.P);
  }

  int slot_;
  ImportConditions conditions_;
};

struct ColumnUnits {
  int Col;
  TAmountUnit Source;
  TAmountUnit Target;
};

// Target + Source of one amount column in the target's unit; nothing when either text is
// no amount there.
std::optional<std::string> Sum(const AmountConverter& converter, const std::string& name,
                               const std::string& target, const std::string& source,
                               const ColumnUnits& units) {
  auto plain = [](const std::string& text) { return text.empty() || IsFloatText(text); };
  // Plain numbers in one unit are added directly, 2 and 3 giving 5, so this works for substances
  // without a dataset too. A text with its own unit, such as "12.5 kg", is not plain and goes
  // through mol.
  if (units.Source == units.Target && plain(target) && plain(source))
    return FloatToText8(static_cast<long double>(TextToFloat(target)) + TextToFloat(source));
  const std::optional<double> n_target = converter.ToMol(name, target, units.Target);
  const std::optional<double> n_source = converter.ToMol(name, source, units.Source);
  if (!n_target || !n_source) return std::nullopt;
  return converter.FromMol(name, *n_target + *n_source, units.Target);
}

// The source's amount alone in the target's unit; an empty text stays empty.
std::optional<std::string> Converted(const AmountConverter& converter, const std::string& name,
                                     const std::string& source, const ColumnUnits& units) {
  if (source.empty()) return std::string();
  // The text passes unchanged, which keeps its digits as they were written.
  if (units.Source == units.Target && IsFloatText(source)) return source;
  const std::optional<double> n = converter.ToMol(name, source, units.Source);
  if (!n) return std::nullopt;
  return converter.FromMol(name, *n, units.Target);
}

bool RowIsEmpty(const StringGrid& grid, int row) {
  for (int c = 0; c < grid.ColCount(); ++c)
    if (!TrimView(grid.Cell(c, row)).empty()) return false;
  return true;
}

void ReportUnconverted(const std::string& name, const std::string& in, const std::string& out) {
  AplMsg().AddMessage(mlWarning, 1413,
                      "Import: the amounts \"" + in + "\" / \"" + out + "\" of " + name +
                          " can not be converted; the row is left out");
}

}  // namespace

void ImportPhase(PhaseGrid& target, const StringGrid& source, PhaseImportMode mode,
                 const ImportConditions& conditions) {
  if (mode == PhaseImportMode::Replace) {
    target.TakeDocumentGrid(source);
    return;
  }
  StringGrid& grid = target.Grid;
  const AmountConverter converter(target.Slot(), conditions);
  // Index 0 is the input column and index 1 the output column, the order that sums and the calls
  // below rely on. The two columns may have different units.
  const ColumnUnits units[2] = {
      {pcIn, AmountUnitOfHeader(source.Cell(pcIn, 0)), target.InputUnit},
      {pcOut, AmountUnitOfHeader(source.Cell(pcOut, 0)), target.OutputUnit}};

  // Lives until the function returns, across every continue in the loop.
  GridUpdate update(grid);
  for (int s = 1; s < source.RowCount(); ++s) {
    const std::string name = Trim(source.Cell(pcSubstance, s));
    if (name.empty()) continue;
    const std::string in = Trim(source.Cell(pcIn, s));
    const std::string out = Trim(source.Cell(pcOut, s));
    bool matched = false;
    bool reported = false;
    // There is no stop at the first match: each target row of this name gets the full amount, so a
    // source of 2 turns rows of 1 and 3 into 3 and 5. Rows appended earlier in this import count
    // as well, so a new substance listed twice is appended once and then summed.
    for (int r = 1; r < grid.RowCount(); ++r) {
      if (Trim(grid.Cell(pcSubstance, r)) != name) continue;
      matched = true;
      std::optional<std::string> sums[2];
      for (int i = 0; i < 2; ++i)
        sums[i] = Sum(converter, name, Trim(grid.Cell(units[i].Col, r)), i == 0 ? in : out,
                      units[i]);
      // Both sums are known before either cell is written, so a row is never left with only one
      // amount changed.
      if (!sums[0] || !sums[1]) {
        // One warning per source row, however many target rows share the name.
        if (!reported) ReportUnconverted(name, in, out);
        reported = true;
        continue;
      }
      grid.SetCell(pcIn, r, *sums[0]);
      grid.SetCell(pcOut, r, *sums[1]);
      grid.SetCell(pcInfo, r, "add.");
    }
    // A match counts even if its sum failed; otherwise AddAll would append a second row for a
    // substance the grid already has.
    if (matched || mode != PhaseImportMode::AddAll) continue;

    const std::optional<std::string> new_in = Converted(converter, name, in, units[0]);
    const std::optional<std::string> new_out = Converted(converter, name, out, units[1]);
    if (!new_in || !new_out) {
      ReportUnconverted(name, in, out);
      continue;
    }
    // The empty row of a new grid takes the substance.
    int row = grid.RowCount();
    // Two rows mean the header and one data row. That row is reused only if all its cells are
    // blank, so an import into a new grid leaves no gap at the top.
    if (row == 2 && RowIsEmpty(grid, 1)) {
      row = 1;
    } else if (const std::string problem = PhaseSizeProblem(SlotInfo(target.Slot()).GridName, row);
               !problem.empty()) {
      // The loop goes on after this, because later source rows may still match substances already
      // in the grid and need no new row.
      AplMsg().AddMessageOnce(mlError, kMsgTooManySubstances, problem + " The rest is left out.");
      continue;
    } else {
      // The old row count is the index of the new last row: with 5 rows, 0 to 4 exist and the
      // substance goes into row 5, which must be created before its cells are set.
      grid.SetRowCount(row + 1);
    }
    grid.SetCell(pcSubstance, row, name);
    grid.SetCell(pcIn, row, *new_in);
    grid.SetCell(pcOut, row, *new_out);
    grid.SetCell(pcInfo, row, "add. ext.");
  }
}

}  // namespace kelmor
