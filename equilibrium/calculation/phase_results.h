// The kernel's results written back into the rows of a phase grid, as Brantel's and
// Tavrix's calculations both show them: amounts in the chosen unit, x or w or w%, the
// fugacity or activity, the kernel status in the info cell, and the volumes of a gas.
#pragma once

#include <span>
#include <string>

#include "common/data/element_table.h"
#include "common/data/string_grid.h"

namespace kelmor {

class GasFugacities;
class TEqlKernel;

// Below this pressure [bar] a gas slot holds no gas.
inline constexpr long double kNoGasPressure = 1e-45L;

// A result amount N [mol] of mass Mass [g] as the output column shows it in Unit; empty
// for a volume unit, which the gas volumes fill (a condensed phase has none).
std::string OutputAmountText(TAmountUnit unit, long double n, long double mass);

// The volume [m³] of N mol of gas with compressibility Z at T [K] and P [bar], with the
// gas constant R [J/(mol K)].
long double GasVolume(long double n, long double z, long double r, long double t, long double p);
// The volume [m³] at 0 °C and one atmosphere, Z taken there.
long double NormalGasVolume(long double n, long double z_normal, long double r);
// A volume [m³] in the litre, cubic metre or cubic foot unit.
long double VolumeInUnit(long double v, TAmountUnit unit);

// The kernel substances that a slot's grid rows show. Slot S owns kernel indices
// Ends[S - 1] + 1 to Ends[S], grid row r the index Ends[S - 1] + r; Last stops at the
// grid's last row.
struct SlotKernelRows {
  int First = 0;
  int Last = 0;
};
SlotKernelRows KernelRowsOfSlot(std::span<const int> ends, int slot, const StringGrid& grid);

// Message 1682 after the phase's caption: what the kernel notes on a gas slot's pressure.
// Nothing when it notes nothing.
void LogPressureNote(const TEqlKernel& kernel, int slot, const std::string& caption);

struct PhaseResultSums {
  long double Amount = 0;    // [mol], amounts above the kernel's zero limit
  long double Mass = 0;      // [g]
  long double Pressure = 0;  // [bar] of a gas slot: the sum of its partial pressures
};

// Kernel substances First to Last into grid rows 1 on: output amount, concentration and
// fugacity or activity; with PrefixStatus the kernel status goes in front of the info
// cell (only a calculation being finished gives it; a rewrite keeps it). A mass unit of
// concentration turns the column into w or w%, header included.
PhaseResultSums WriteResultRows(StringGrid& grid, const TEqlKernel& kernel,
                                const GasFugacities& fugacities, int first, int last,
                                TAmountUnit output_unit, TConcUnit conc_unit, bool gas,
                                bool prefix_status);

}  // namespace kelmor
