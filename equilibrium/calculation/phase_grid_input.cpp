/*
 * Turns one dataset at a temperature and pressure into a substance of the equilibrium kernel and
 * keeps a copy of what was given. RowStateAt evaluates the dataset, RowStatus decides whether it
 * takes part, and AddRowSubstance files both in a GivenRow before AddGivenRow hands that to the
 * kernel and the fugacities. The constant-volume rounds call TakeState and AddGivenRow again on
 * the kept rows with new states. The database, the message log and FluidModel are shared global
 * state.
 */
#include "equilibrium/calculation/phase_grid_input.h"

#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/gas_fugacities.h"
#include "equilibrium/kernel/kernel_input.h"

namespace kelmor {

bool HoldsNoPhase(const StringGrid& grid) {
  // Two rows are the header and one data row. A taller grid counts as a phase even with a blank
  // first name, which ReadPhaseRows then reports.
  if (grid.RowCount() != 2) return false;
  const std::string_view name = TrimView(grid.Cell(0, 1));
  return name.empty() || name == "-" || name == "1";
}

void ReportBlankName(int row, std::string_view caption) {
  AplMsg().AddMessage(mlError, 1982,
                      "Blank cell in first column " + std::to_string(row) + " in the phase \"" +
                          std::string(caption) + "\" irregular (EM)");
}

std::string ReportIrregularInput(const TDS& dataset) {
  std::string reason = dataset.Formula + " " + dataset.Phase + ": Irregular input";
  AplMsg().AddMessage(mlError, 1134, reason);
  return reason;
}

std::string ReportInputErrors() {
  std::string reason = "no calculation because errors";
  AplMsg().AddMessage(mlError, 1551, reason);
  return reason;
}

void LogKernelNotes(TEqlKernel& kernel) {
  AplMsg().AddNotes(kernel.TakeNotes());
}

std::string KernelBreakReason(const TEqlResult& result) {
  if (result.Message == emNoValidInput || result.Message == emFormationDisabled) return {};
  return result.Reason;
}

bool CalculateAndLog(TEqlKernel& kernel, std::string& reason) {
  const TEqlResult& result = kernel.Calculate();
  LogKernelNotes(kernel);
  // An empty reason leaves the caller's earlier text standing.
  if (std::string given = KernelBreakReason(result); !given.empty()) reason = std::move(given);
  return result.Succeeded();
}

std::string RoundedKelvin(long double t) {
  // Halves round away from zero: 298.15 gives "298", 298.5 gives "299".
  return std::to_string(std::llround(t));
}

RowState RowStateAt(int index, long double t, long double p) {
  RowState state;
  state.Dataset = index;
  StateFunctions(index, FluidModel, state.Rec, static_cast<double>(t), static_cast<double>(p));
  state.HasProperties = HasStateProperties(state.Rec);
  // Comes after StateFunctions, as it reads the filled Rec.
  state.ResidualG = ResidualInGibbs(Database(), index, state.Rec);
  return state;
}

std::string RangeInfo(const TDS& dataset) {
  return dataset.RangeFlag != 0 ? "(ext.)" : "";
}

int RowStatus(const TDS& dataset, const RowState& state, long double t) {
  if (state.Rec.Status == sfAboveCritical || !state.HasProperties) return 0;
  if (dataset.RangeFlag != 0 && !TDynOprt().Extrapolation) return 0;
  // A Tc of 0 switches this test off. With Tc = 647, a "(l)" dataset at 700 K gets 0 while "(g)"
  // keeps 1.
  if (dataset.Phase != "(g)" && dataset.Tc > 0 && t > dataset.Tc) return 0;
  return 1;
}

void TakeState(GivenRow& row, const RowState& state, long double t, long double p) {
  row.G = state.Rec.G;
  if (state.HasProperties)
    row.G = KernelGibbsEnergy(row.G, row.Phase, row.Slot, t, p, Database().DatabaseGasConstant);
  row.H = state.Rec.H;
  row.ResidualG = state.ResidualG;
  // Status is only lowered here, so a 0 from RowStatus or from an earlier pressure stays.
  if (!state.HasProperties) row.Status = 0;
}

int AddGivenRow(TEqlKernel& kernel, GasFugacities& fugacities, const GivenRow& row, long double t) {
  const int index = kernel.AddSubstance(row.Slot, row.Formula, row.Phase, row.MolDef, row.G, row.H,
                                        row.N, row.Gamma, row.Status, row.Fraction);
  if (index < 1) LogKernelNotes(kernel);
  fugacities.Add(index, row.Slot, row.ResidualG, t);
  return index;
}

int AddRowSubstance(TEqlKernel& kernel, GasFugacities& fugacities, GivenRows& given, int slot,
                    const TDS& dataset, const RowState& state, long double t, long double p,
                    long double n, long double gamma, int status, long double fraction) {
  // Filled in place: along a variation the texts keep their storage.
  const size_t next = static_cast<size_t>(kernel.SubstanceCount()) + 1;
  // Index 0 is unused: with 4 substances in the kernel the row goes to given[5], which needs 6
  // entries. The reference below is taken after the resize, which may move the rows.
  if (given.size() <= next) given.resize(next + 1);
  GivenRow& row = given[next];
  row.Slot = slot;
  row.Dataset = state.Dataset;
  row.Formula = dataset.Formula;
  row.Phase = dataset.Phase;
  row.MolDef = dataset.MolDef;
  row.N = n;
  row.Gamma = gamma;
  row.Fraction = fraction;
  row.Status = status;
  // Needs Slot, Phase and Status set before: the first two enter the conversion of G, and a Status
  // set later would undo the 0 for missing properties.
  TakeState(row, state, t, p);
  return AddGivenRow(kernel, fugacities, row, t);
}

}  // namespace kelmor
