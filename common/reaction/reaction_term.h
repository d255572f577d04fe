// One species of a reaction equation: as written, and the dataset the database gives it.
// The reaction programs and the correlation's reaction data keep their equations in it.
#pragma once

#include <string>

#include "common/data/database.h"

namespace kelmor {

struct ReactionTerm {
  std::string Formula;        // as written
  std::string Tag;            // as written: "(g)", "(l)", "(s)", "(*)" or "(u)" for none
  double Coefficient = 1;     // stoichiometric, as parsed
  TDS Dataset;                // the dataset in use; Formula and Phase alone without one
  int Index = 0;              // of Dataset; below 1: none
  bool FollowStable = false;  // written without phase: looks its stable phase up again
  bool RealFluid = true;      // cleared when the fluid model failed for it once
};

}  // namespace kelmor
