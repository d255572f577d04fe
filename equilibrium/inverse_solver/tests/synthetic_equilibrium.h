// A synthetic equilibrium of the inverse calculation at 1000 K: element potentials are
// chosen, and every compound's activity follows from
//   ln a = sum n(e) lambda(e) - G / (R T),
// with G of the example database. Feeding a few of them back as measurements must give
// every other one.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"
#include "equilibrium/inverse_solver/l_solver.h"

namespace kelmor::testing {

inline constexpr double kSyntheticT = 1000;  // [K]

// Potentials of H, C, O and N.
inline double SyntheticLambda(char symbol) {
  static const std::map<char, double> lambda = {{'H', -10}, {'C', -20}, {'O', -15}, {'N', -8}};
  return lambda.at(symbol);
}

// The activity (fugacity [bar] for a gas, at 1 bar) of a name with an optional phase tag;
// an untagged name is a gas. G from the fluid model the calculation uses; a gas's
// fugacity follows from its ideal G, the model's residual moving its partial pressure.
inline double SyntheticActivity(const std::string& name, double t = kSyntheticT,
                                TFluidModel model = fmIdealGas) {
  std::string formula, tag;
  SplitFormulaPhase(name, formula, tag);
  if (tag == "(u)") tag = "(g)";
  const int index = TDynOprt().FindDatasetAnyPhase(formula, tag, t);
  EXPECT_GT(index, 0) << name;
  TStateFnRec rec;
  EXPECT_TRUE(StateFunctions(index, model, rec, t, 1)) << name;
  double sum = 0;
  const std::string mol_def = Database().CurrentDataset.MolDef;
  // The mol definitions used here are one-letter symbols with counts: "H2O1", "C1H4".
  for (size_t i = 0; i < mol_def.size();) {
    const char symbol = mol_def[i++];
    size_t end = i;
    while (end < mol_def.size() && std::isdigit(static_cast<unsigned char>(mol_def[end]))) ++end;
    const int count = end > i ? std::stoi(mol_def.substr(i, end - i)) : 1;
    i = end;
    sum += count * SyntheticLambda(symbol);
  }
  const double g = tag == "(g)" ? rec.G - rec.GRes : rec.G;
  return std::exp(sum - g / (kSolverGasConstant * t));
}

}  // namespace kelmor::testing
