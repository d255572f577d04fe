// What a calculation of the equilibrium kernel ended with, and the numbers of the
// messages it gives. The kernel writes to no log: its caller writes the result's notes.
#pragma once

#include <string>
#include <vector>

#include "common/data/message_log.h"

namespace kelmor {

// Message numbers of the kernel; each is written at one place with its own text.
enum TEqlMessage : int {
  emNone = 0,
  emTooManySubstances = 371,
  emIrregularSlot = 372,
  emSecondElectron = 373,
  emElementNotPossible = 433,  // an element sum out of range
  emHighActivity = 456,        // an activity beyond the exponent bound
  emNotPossible = 560,         // the closure found no substance with a fraction
  emPhaseClosureLimit = 637,
  emElementInNoProduct = 642,
  emExactStageLimit = 780,
  emEstimationLimit = 916,
  emRetry = 936,
  emNoValidInput = 1004,
  emElementSelected = 1033,
  emEstimation = 1108,
  emNoValues = 1196,
  emExactSearch = 1205,
  emFormationDisabled = 1220,
  emFormationImpossible = 1223,
  emInconsistentSystem = 1292,
  emNotInEquilibrium = 1294,  // no equilibrium found, or the result fails a condition
  emNoChargeBalance = 1295,   // ions whose charge nothing can balance
  emFormationForced = 1296,
  emAutoCorrection = 1323,
  emAutoCorrectionNotNeeded = 1327,
  emAutoCorrectionError = 1398,
  emMassDistribution = 1402,
  emRestrictiveSelection = 1475,
  emAddCompounds = 1476,
  emNaturalMinerals = 1477,
  emDisableMinerals = 1478,
};

enum class TEqlStatus {
  Success,           // the result meets the equilibrium conditions
  NotStarted,        // cancelled at the start, no valid input, or an element without carrier
  EstimationFailed,  // a Gibbs energy out of range or a failed estimation stage
  ExactStageFailed,  // failed in or after the exact stage
};

struct TEqlResult {
  TEqlStatus Status = TEqlStatus::NotStarted;
  // The message that ended a failed calculation (emNone when only the reason says why).
  TEqlMessage Message = emNone;
  // Why a calculation failed or was broken; empty after a success.
  std::string Reason;

  // Steps taken. Estimation and exact stage count their steps whichever rule took them;
  // the exact steps are those of the last exact stage.
  int EstimateSteps = 0;
  int ExactSteps = 0;
  int PhaseSteps = 0;   // the most shifts one phase closure took
  int NewtonSteps = 0;  // Newton steps on the potentials, in the stages and after them
  long long ClosureSteps = 0;  // shifts of all phase closures
  long long PumpCalls = 0;

  // The kernel's messages of the last calculation that the caller did not take yet
  // (TEqlKernel::TakeNotes), in the order given: those of its input (a refused substance)
  // and its own. The next calculation drops them.
  std::vector<MessageNote> Notes;

  bool Succeeded() const { return Status == TEqlStatus::Success; }
  // 1 success, 0 not started, -1 estimation failed, -32 exact stage failed.
  int Code() const;
};

}  // namespace kelmor
