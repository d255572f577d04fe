// The calculation by variation of the inverse calculator without its dialog: the rows of
// the variation grid (equilibrium/document/eql_variation's grid) read as variables, the
// step count and the value of every variable in every step. A decade row ("dlogX" as
// its dependence) runs through the powers of ten from its step up to its limit: begin,
// then 10^(log10(step) + s - 1).
#pragma once

#include <string>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

struct InverseVariationVar {
  int WW = 0;          // phase 1..3; 0 the input bar
  int RR = 0;          // compound row; for WW 0: 0 temperature, 1 pressure
  int CC = 0;          // column of the phase grid
  int Dependence = 0;  // 0 independent, else the earlier row it follows
  double Factor = 0;
  double Begin = 0;
  double Step = 0;
  double Limit = 0;
  bool Decade = false;
  int Log = 0;  // log10 of the step, rounded, for a decade row
  bool IsTemperature() const { return WW == 0 && RR == 0; }
};

struct InverseVariationRead {
  std::vector<InverseVariationVar> Vars;  // rows 1..8
  // Empty when the rows can run; else the row that cannot and why.
  std::string Error;
};

InverseVariationRead ReadInverseVariables(const StringGrid& grid);
int InverseStepCount(const std::vector<InverseVariationVar>& vars);
// Step S from 1. A value below 0 becomes 0, except a temperature (°C may be negative).
std::vector<double> InverseStepValues(const std::vector<InverseVariationVar>& vars, int step);

}  // namespace kelmor
