/*
 * Converts phase-grid amounts to mol and fits dataset Gibbs energies to the kernel's pressure
 * term. FindAmountDataset supplies the index, mol definition and Z that InputAmountToMol takes as
 * arguments. Nothing is stored here, but the lookups go through the shared database object, so
 * their order matters.
 */
#include "equilibrium/kernel/kernel_input.h"

#include <cmath>
#include <string>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/physical_constants.h"
#include "common/data/real_gas_models.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {

namespace {

bool IsKernelGasSlot(int slot) {
  return slot == 1 || slot == 2;
}

// A volume needs a temperature to become an amount; a mass or a mol amount does not.
bool IsVolumeAmount(std::string_view amount, std::string_view mol_def) {
  double n = 0;
  // Converting at 1 K and again at 0 K tells the kinds apart: only a volume fails the second time.
  // The value in n is discarded.
  return Periodica().AmountToMol(amount, mol_def, n, 1, 1) &&
         !Periodica().AmountToMol(amount, mol_def, n, 0, 1);
}

}  // namespace

bool HasStateProperties(const TStateFnRec& rec) {
  if (rec.Status >= sfIdeal) return true;
  if (rec.Status == sfAboveCritical) return false;
  return rec.H != 0 || rec.S != 0 || rec.G != 0 || rec.Cp != 0;
}

long double KernelGibbsEnergy(long double g, std::string_view dataset_phase, int slot,
                              long double t, long double p, double database_gas_constant) {
  // The negated test also catches NaN, so G stays unchanged wherever the logarithm would be
  // unusable.
  if (!(p > 0)) return g;
  const long double ln_p = std::log(p);
  // For a gas dataset in a gas slot both lines apply, leaving only the difference between the two
  // gas constants times T ln P. At 1 bar ln P is 0 and G is unchanged.
  if (dataset_phase == "(g)") g -= database_gas_constant * t * ln_p;
  if (IsKernelGasSlot(slot)) g += kKernelGasConstant * t * ln_p;
  return g;
}

bool InputAmountToMol(std::string_view text, TAmountUnit unit, bool gas_slot,
                      std::string_view mol_def, int dataset_index, double t, double p, double z,
                      double& n) {
  n = 0;
  // The fallback also keeps the UnitNames index below within range.
  if (unit < auMol || unit > auNormalCubicMetre) unit = auMol;
  std::string amount(text);
  bool normal = false;
  bool volume = false;
  if (unit == auMol) {
    // A normal volume is an amount at 273.15 K and 1.01325 bar, whatever the blanks.
    normal = amount.find("Nm") != std::string::npos;
    volume = normal || IsVolumeAmount(amount, mol_def);
  } else {
    if (!IsFloatText(amount)) return false;
    amount += UnitNames()[static_cast<size_t>(unit)];
    normal = unit == auNormalCubicMetre;
    volume = unit >= auLitre;
  }
  if (volume && !gas_slot) return false;
  if (normal) {
    // The normal-volume conversion gives 0 for what it cannot read; test the text first.
    if (!Periodica().AmountToMol(amount, mol_def, n, kNormalT, kNormalP)) return false;
    // Replaces the n of the test conversion above.
    n = TDynOprt().NormalAmountToMol(amount, dataset_index);
  } else if (!Periodica().AmountToMol(amount, mol_def, n, t, p / (z > 0 ? z : 1))) {
    return false;
  }
  // A negative n has already been written by now, so callers must go by the result.
  return n >= 0;
}

std::optional<AmountDataset> FindAmountDataset(std::string_view formula, std::string_view phase,
                                               double t, double p) {
  const int index = TDynOprt().FindDatasetAnyPhase(formula, phase, t);
  if (index < 1) return std::nullopt;
  // MolDef comes from the current dataset, not through index, so it must be read straight after
  // the search.
  return AmountDataset{index, Database().CurrentDataset.MolDef,
                       DatasetCompressibility(index, t, p)};
}

double DatasetCompressibility(int index, double t, double p) {
  const KelmorDatabase& database = Database();
  if (index < 0 || index >= database.DatasetCount()) return 1;
  const auto& number = database.DatabaseNumbers;
  return RealGas().CompressibilityFactor(FluidModel, t, number[dfTc][index], p, number[dfPc][index],
                                         AcentricFactor(database, index));
}

std::optional<double> DatasetCompressibility(std::string_view formula, std::string_view phase,
                                             double t, double p) {
  const std::optional<AmountDataset> dataset = FindAmountDataset(formula, phase, t, p);
  // An unknown formula gives no value, whereas the index overload falls back to 1.
  if (!dataset) return std::nullopt;
  return dataset->Z;
}

}  // namespace kelmor
