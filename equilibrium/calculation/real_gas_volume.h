// The calculation that Brantel's and Tavrix's drivers run once the rows are in the kernel.
//
// At constant volume the gases stand at the pressure the kernel finds, not at the input's.
// Under a real-gas model the states the rows gave (G and H with the model's residual, the
// compressibility that makes a gas's volume) belong to a pressure, so they are taken again
// at the pressure found and the system solved again, from the last solution, until the
// states the solve used are those of the pressure it found and the gas fills the given
// volume with the model's Z. The kernel's volume is the ideal-gas one: it is given the
// volume divided by the mean Z of the gas (and the ratio of the database's gas constant to
// the kernel's, which the volumes shown take), so that its pressure is the real gas's.
#pragma once

#include <span>
#include <string>

#include "equilibrium/calculation/phase_grid_input.h"

namespace kelmor {

class GasFugacities;
class TEqlKernel;

// Rounds of a constant-volume calculation under a real-gas model before it gives up.
constexpr int kFoundPressureRounds = 40;

// The kernel's calculation of the system the rows gave (Given, by kernel index) with its
// notes logged; Reason takes the reason of a failure. At constant pressure, under ideal
// gases, or when the states do not move with the pressure: one solve. ElementFlags are
// those the system was reset with; Fugacities end with the coefficients of the states at
// the pressure shown. True on success.
bool CalculateEquilibrium(TEqlKernel& kernel, std::span<const unsigned char> element_flags,
                          const GivenRows& given, GasFugacities& fugacities, std::string& reason);

}  // namespace kelmor
