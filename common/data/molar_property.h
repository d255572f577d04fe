// What the property columns of the phase grids show of a substance: one quantity per mol
// from its dataset and its state functions, at the row's own temperature.
#pragma once

#include <string_view>

#include "common/data/database.h"
#include "common/data/state_functions.h"

namespace kelmor {

enum TMolarProperty : int {
  mpMolarMass = 1,    // [g/mol]
  mpHeatCapacity,     // Cp [J/(mol K)]
  mpEnthalpy,         // H [kJ/mol]
  mpEntropy,          // S [J/(mol K)]
  mpGibbsEnergy,      // G [kJ/mol]
  mpCompressibility,  // Z [-]
};

double MolarProperty(int kind, const TDS& dataset, const TStateFnRec& rec);

// A row's temperature [K]: T when the row's own text is empty, else that text in °C
// (Celsius) or K. Nothing can be looked up at one not above 0.
double RowTemperature(std::string_view text, double t, bool celsius);

}  // namespace kelmor
