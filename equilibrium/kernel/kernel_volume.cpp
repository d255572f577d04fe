// A calculation at constant volume. The gas of the volume slot is posed by its amounts,
// n = a V / (gamma R T), with no closure and no pressure among the unknowns: the
// element-potential method then meets the balances in one Newton system, as at constant
// pressure, and the pressure is a result. Iterating the pressure around the closure of
// a mixture instead fails where the gas amount moves much with it (association,
// condensation, low temperatures).
#include "equilibrium/kernel/kernel_core.h"

namespace kelmor {

const TEqlResult& KernelCore::CalculateAtVolume() {
  Note(mlDetail, emEstimation, "Estimation of System ...");
  if (PumpAndTestCancel()) {
    Break(emNone, "Break by user (ilk)");
    return Finish(TEqlStatus::EstimationFailed);
  }
  closure_slot_ = condition_mode_;
  steps_text_ = "1: 0(" + ApprFactorText() + "); P: 0";
  return FinishFromFeed();
}

}  // namespace kelmor
