// The state of Zentrov's open system that the document code, the calculation, the
// records and the windows share. One object, so no copy can fall behind another.
#pragma once

#include <array>

#include "common/data/document_state.h"

namespace kelmor {

struct ZentrovSystemState {
  // The document's file and whether the system changed since it was opened or saved.
  DocumentState Document;
  void MarkModified() { Document.MarkModified(); }

  // The results of the last calculation.
  double T = 0;     // [K]
  double P = 0;     // [bar]
  double Corr = 0;  // correlation coefficient of the fit
  int CalcResult = 0;
  // The record definition asks for the phase totals of H, S and G.
  bool NeedPhaseTotals = false;
  // By phase number 1..3 (index 0 unused): sum of activities (fugacities [bar] of the
  // gas), and the activity-weighted H [J/mol], S [J/(mol K)] and G [J/mol].
  std::array<double, 4> PhaseSum{}, PhaseH{}, PhaseS{}, PhaseG{};
};

}  // namespace kelmor
