// The columns of a phase grid, as the phase sections of an equilibrium document, Brantel's
// phase windows and Tavrix's calculation window lay them out. Tavrix's grid has its two
// property columns where Brantel's has the comment.
#pragma once

namespace kelmor {

enum PhaseColumn : int {
  pcSubstance = 0,
  pcIn,           // input amount in the input unit
  pcOut,          // result amount in the output unit
  pcConc,         // result x, w or w% by the concentration unit
  pcActivity,     // result fugacity [bar] (gas) or activity
  pcCoefficient,  // fugacity or activity coefficient (input)
  pcRel,          // reacting fraction 0 to 1 (input)
  pcInfo,         // "(ext.)" and the kernel status (output)
  pcTin,          // inlet temperature in the unit of the input bar (input)
  pcComment,
  pcFirstProperty = pcComment,  // Tavrix: a dataset's property, then another
};
constexpr int kPhaseColumnCount = 10;
// Tavrix's grids, with the two property columns.
constexpr int kPropertyPhaseColumnCount = pcFirstProperty + 2;

}  // namespace kelmor
