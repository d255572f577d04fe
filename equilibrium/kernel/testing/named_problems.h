// Problems the kernel once failed on or solved slowly, named for the tests that hold
// them right and for the benchmark that holds them fast.
#pragma once

#include <string>
#include <vector>

#include "equilibrium/kernel/testing/kernel_test_support.h"

namespace kelmor::testing {

struct NamedProblem {
  std::string name;
  std::vector<SystemEntry> entries;  // in slot order, condensed substances forced
  double t = 0;
  double p = 1;  // [bar]; at constant volume the pressure the gas G is taken at
  double v = 0;  // [m3] at constant volume
  int mode = 0;  // TConditionMode
  double precision = 0.01;
  // At constant volume the pressure of the equilibrium [bar], to 4 digits; 0 where only
  // the constant-pressure solution at the pressure found says what it is.
  double expected_p = 0;
};

// Constant volume of gas slot 1, gas G at 1 bar, V from a constant-pressure equilibrium.
std::vector<NamedProblem> VolumeReproducers();
// Constant pressure, once 4 and 10 ms.
std::vector<NamedProblem> SlowPressureProblems();

}  // namespace kelmor::testing
