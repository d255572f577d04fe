// The sums of one equilibrium calculation per phase slot (1 to 8), filled while the rows
// are read into the kernel and while the results are written back; the record variables
// and the element balance read them.
#pragma once

#include <array>

#include "common/data/element_table.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {

struct CalculationSums {
  using PerSlot = std::array<long double, kPhaseSlotCount + 1>;  // index 0 unused
  using PerGasSlot = std::array<long double, 3>;                 // slots 1 and 2

  PerSlot InputAmount{};               // [mol]
  PerSlot InputMass{};                 // [g], rows with an amount above 0
  PerSlot InputEnthalpy{};             // [J], at the system or inlet temperature
  long double TotalInputEnthalpy = 0;  // [J]
  PerSlot OutputAmount{};              // [mol], result amounts above the ignore limit
  PerSlot OutputMass{};                // [g]
  PerGasSlot GasPressure{};            // [bar], the sum of the partial pressures
  // Volumes [m³] at the temperature and pressure of the system, whatever the unit the
  // grid shows.
  PerGasSlot GasOutputVolume{};
  PerGasSlot GasInputVolume{};
  // [mol] by element column of the kernel (1 to its ElementCount), then slot.
  std::array<PerSlot, kMaxElementCount> ElementInPhase{};
  std::array<long double, kMaxElementCount> ElementResultTotal{};  // [mol] by element column

  void ClearGasSums() {
    GasPressure = {};
    GasOutputVolume = {};
    GasInputVolume = {};
  }
  void ClearElementSums() {
    ElementInPhase = {};
    ElementResultTotal = {};
  }
};

}  // namespace kelmor
