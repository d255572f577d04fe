/*
 * Picks the stable phase of a formula by looking up its gas, liquid and solid datasets and
 * weighing their ranges, critical temperatures and Gibbs energies. SelectStablePhase first resets
 * the shared results, LookUp fills those of each phase it finds, and the winner is copied to
 * StableDataset and StableIndex. Callers read these globals afterwards, so they hold only until
 * the next call.
 */
#include "common/reaction/stable_phase.h"

#include "common/reaction/dataset_state_functions.h"

namespace kelmor {

int GasIndex = -1, LiquidIndex = -1, SolidIndex = -1;
double GasG = 0, LiquidG = 0, SolidG = 0;
int StableIndex = 0;

namespace {

enum class Choice { kNone, kGas, kLiquid, kSolid };

// The dataset of the phase at T into its record, index and G; false when there is none
// with a Gibbs energy.
bool LookUp(std::string_view formula, std::string_view phase, double t, double p, TDS& record,
            int& index, double& g) {
  // The outputs are written only on success; after a false they keep the reset values of
  // SelectStablePhase.
  KelmorDatabase& database = Database();
  const int found = TDynOprt().FindDatasetAnyPhase(formula, phase, t);
  if (found < 1 || !DatasetGibbsEnergyDefined(database, found, t, p)) return false;
  record = database.CurrentDataset;
  index = found;
  g = DatasetGibbsEnergy(found, FluidModel, t, p);
  return true;
}

}  // namespace

int SelectStablePhase(std::string_view formula, double t, double p) {
  // Nothing of an earlier call may survive: callers read these after a 0 too.
  GasDataset = LiquidDataset = SolidDataset = StableDataset = TDS{};
  GasIndex = LiquidIndex = SolidIndex = -1;
  GasG = LiquidG = SolidG = 0;
  StableIndex = 0;
  // Written as negated comparisons so that a NaN is refused too.
  if (!(t > 0) || !(p > 0)) return 0;

  const bool gas = LookUp(formula, "(g)", t, p, GasDataset, GasIndex, GasG);
  const bool liquid = LookUp(formula, "(l)", t, p, LiquidDataset, LiquidIndex, LiquidG);
  const bool solid = LookUp(formula, "(s)", t, p, SolidDataset, SolidIndex, SolidG);
  const int rg = GasDataset.RangeFlag, rl = LiquidDataset.RangeFlag, rs = SolidDataset.RangeFlag;
  const double tc_liquid = LiquidDataset.Tc, tc_solid = SolidDataset.Tc;

  Choice c = Choice::kNone;
  // Validity ranges.
  if (gas && rg >= 0) c = Choice::kGas;
  // The lower G wins: with gas at -230000 and liquid at -237000 J/mol the liquid replaces the gas.
  if (liquid && rl == 0 && (c == Choice::kNone || (c == Choice::kGas && GasG > LiquidG)))
    c = Choice::kLiquid;
  // A liquid above its range can only displace a gas already chosen; without one it is not taken
  // in this pass.
  if (c != Choice::kLiquid && TDynOprt().Extrapolation && liquid && rl > 0 && tc_liquid > 0 &&
      t < tc_liquid && c == Choice::kGas && GasG > LiquidG)
    c = Choice::kLiquid;
  // Compared with whichever phase leads so far, so the solid must beat the winner of gas and
  // liquid.
  if (solid && rs <= 0 &&
      (c == Choice::kNone || (c == Choice::kGas && GasG > SolidG) ||
       (c == Choice::kLiquid && SolidG < LiquidG)))
    c = Choice::kSolid;

  // Critical temperatures and ranges below T.
  if (c == Choice::kNone) {
    // Only a gas below its range gets here, since pass one takes the others. It leads at first,
    // but a liquid or solid below its Tc with a lower G still replaces it.
    if (gas) c = Choice::kGas;
    if (liquid && tc_liquid > 0 && t < tc_liquid &&
        (c == Choice::kNone || (c == Choice::kGas && GasG > LiquidG)))
      c = Choice::kLiquid;
    if (solid && tc_solid > 0 && t < tc_solid &&
        (c == Choice::kNone || (c == Choice::kGas && GasG > SolidG) ||
         (c == Choice::kLiquid && SolidG < LiquidG)))
      c = Choice::kSolid;
    if (solid && liquid && rs < 0 && rl < 0) c = Choice::kSolid;
    if (solid && gas && rs < 0 && rg < 0) c = Choice::kSolid;
    if (c == Choice::kNone && liquid && rl < 0) c = Choice::kLiquid;
  }

  // The lowest G of the condensed phases (no gas is left by now).
  if (c == Choice::kNone) {
    // Reached when, for instance, a lone liquid above its range has no Tc: it is then taken
    // without further conditions.
    if (liquid) c = Choice::kLiquid;
    if (solid && (c == Choice::kNone || (c == Choice::kLiquid && SolidG < LiquidG)))
      c = Choice::kSolid;
  }

  switch (c) {
    case Choice::kGas:
      StableDataset = GasDataset;
      StableIndex = GasIndex;
      break;
    case Choice::kLiquid:
      StableDataset = LiquidDataset;
      StableIndex = LiquidIndex;
      break;
    case Choice::kSolid:
      StableDataset = SolidDataset;
      StableIndex = SolidIndex;
      break;
    case Choice::kNone:
      break;
  }
  return StableIndex;
}

}  // namespace kelmor
