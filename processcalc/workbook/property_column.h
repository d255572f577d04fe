// A property of every substance of the "Thermodynamic System" into the last column of
// the phase grids (column 10), for the windows that write it into spare columns of the
// phase sheets: molar mass, Cp, H, S, G, Z at the system's conditions (or a row's own
// T(in)), critical data and the database's texts.
#pragma once

#include "common/data/molar_property.h"
#include "processcalc/workbook/eql_calculation.h"

namespace kelmor {

// The first six are the molar properties.
enum TPropertyFill : int {
  pfMolarMass = mpMolarMass,
  pfHeatCapacity = mpHeatCapacity,
  pfEnthalpy = mpEnthalpy,
  pfEntropy = mpEntropy,
  pfGibbsEnergy = mpGibbsEnergy,
  pfCompressibility = mpCompressibility,
  pfCriticalTemperature,
  pfCriticalPressure,
  pfAcentricFactor,
  pfMolDefinition,
  pfDescription,
  pfReference,
  pfTimeOfCreation,
  pfComment,
};

// The header of the column: per mol, or (PerMass) per kg and the critical temperature
// in °C.
std::string PropertyFillHeader(int kind, bool per_mass);

// Slot 0: all eight grids, else that slot's. The conditions are read from the input bar
// for every kind, since the dataset of a substance depends on the temperature; false,
// after error 1472 or 1481, when they are irregular (no grid is changed then).
bool FillPropertyColumn(EqlCalculation& calc, int slot, int kind, bool per_mass);

}  // namespace kelmor
