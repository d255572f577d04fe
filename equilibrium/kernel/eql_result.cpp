/*
 * Maps the status to its numeric code; an exact-stage failure leaves the switch and returns -32.
 */
#include "equilibrium/kernel/eql_result.h"

namespace kelmor {

int TEqlResult::Code() const {
  switch (Status) {
    case TEqlStatus::Success:
      return 1;
    case TEqlStatus::NotStarted:
      return 0;
    case TEqlStatus::EstimationFailed:
      return -1;
    case TEqlStatus::ExactStageFailed:
      break;
  }
  return -32;
}

}  // namespace kelmor
