/*
 * Writes a solved kernel's amounts, concentrations and fugacities into a phase grid and converts
 * them to the units of its columns. KernelRowsOfSlot gives the index range that WriteResultRows
 * walks, and the sums it returns cover the same rows. Volume units get no text there; GasVolume,
 * NormalGasVolume and VolumeInUnit work volumes out from an amount of gas.
 */
#include "equilibrium/calculation/phase_results.h"

#include <algorithm>

#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/phase_columns.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/gas_fugacities.h"

namespace kelmor {

std::string OutputAmountText(TAmountUnit unit, long double n, long double mass) {
  switch (unit) {
    case auMol:
      return FloatToText8(n);
    case auGram:
      return FloatToText8(mass);
    case auKilogram:
      return FloatToText8(mass / 1000);
    case auPound:
      return FloatToText8(mass / kGramPerPound);
    default:
      return {};
  }
}

SlotKernelRows KernelRowsOfSlot(std::span<const int> ends, int slot, const StringGrid& grid) {
  // With ends {0, 3, 5}, slot 2 starts at index 4; a grid of two rows ends it at 4, one of three
  // rows at 5. An empty slot gives Last = First - 1, so loops over it do nothing.
  const int first = ends[static_cast<size_t>(slot - 1)] + 1;
  return {first, std::min(ends[static_cast<size_t>(slot)], first + grid.RowCount() - 2)};
}

void LogPressureNote(const TEqlKernel& kernel, int slot, const std::string& caption) {
  const std::string note = kernel.PressureNote(slot);
  if (!note.empty()) AplMsg().AddMessage(mlInformation, 1682, caption + ": " + note);
}

long double GasVolume(long double n, long double z, long double r, long double t, long double p) {
  // The last divisor turns bar into pascal: 1 mol with Z = 1 at 298.15 K and 1 bar gives about
  // 0.0248 m³.
  return n * z * r * t / p / kPascalPerBar;
}

long double NormalGasVolume(long double n, long double z_normal, long double r) {
  return n * z_normal * r * kNormalT / kNormalPressure;
}

long double VolumeInUnit(long double v, TAmountUnit unit) {
  switch (unit) {
    case auLitre:
      return v * 1000;
    case auCubicFoot:
      return v * kCubicFootPerCubicMetre;
    default:
      return v;
  }
}

PhaseResultSums WriteResultRows(StringGrid& grid, const TEqlKernel& kernel,
                                const GasFugacities& fugacities, int first, int last,
                                TAmountUnit output_unit, TConcUnit conc_unit, bool gas,
                                bool prefix_status) {
  PhaseResultSums sums;
  const long double zero = kernel.ZeroLimit();
  for (int j = first; j <= last; ++j) {
    const int row = j - first + 1;
    // The amounts shown and summed are those of a double.
    const double n = static_cast<double>(kernel.Moles(j));
    // Amounts at or below the limit show as "0" in all three columns and stay out of the sums.
    if (n > zero) {
      const long double mass = kernel.SubstanceMass(j);  // [g]
      sums.Amount += n;
      sums.Mass += mass;
      // Volumes follow from the gas phase; an old value must not stay.
      grid.SetCell(pcOut, row, OutputAmountText(output_unit, n, mass));
      // Written for mass units too; w needs the complete mass sum, so a second pass replaces it.
      grid.SetCell(pcConc, row, FloatToText8(kernel.MoleFraction(j)));
      grid.SetCell(pcActivity, row, FloatToText8(fugacities.Fugacity(kernel, j)));
    } else {
      grid.SetCell(pcOut, row, "0");
      grid.SetCell(pcConc, row, "0");
      grid.SetCell(pcActivity, row, "0");
    }
    // The partial pressures make the pressure; an absent gas phase keeps those its
    // substances would have, which make none.
    if (gas && n > zero) sums.Pressure += kernel.SubstanceActivity(j);
    // Status 1 before "(ext.)" gives "1(ext.)". A second pass with the prefix on would put another
    // digit in front, hence the switch.
    if (prefix_status)
      grid.SetCell(pcInfo, row, std::to_string(kernel.SubstanceStatus(j)) + grid.Cell(pcInfo, row));
  }

  if (conc_unit == cuMassFraction || conc_unit == cuMassPercent) {
    const bool percent = conc_unit == cuMassPercent;
    grid.SetCell(pcConc, 0, percent ? "w%" : "w");
    // Without mass the division is skipped and the texts of the first pass stay. For 18 g in a
    // total of 62 g the cell shows about 0.29 as w, 29 as w%.
    if (sums.Mass > 0)
      for (int j = first; j <= last; ++j)
        grid.SetCell(pcConc, j - first + 1,
                     FloatToText8(kernel.SubstanceMass(j) / sums.Mass * (percent ? 100 : 1)));
  }
  return sums;
}

}  // namespace kelmor
