// Steps of the activity coefficients of forced substances. A forced substance's
// coefficient is its free amount variable: the fraction is a / gamma, and gamma is
// moved until the activity a is 1. The plain rule gamma := gamma / a converges slowly
// when the activity hardly responds (a pure phase that is large beside the gas), and
// the passes run out with the activity still off. The secant (Broyden) matrix learned
// from the passes turns the plain rule into a Newton step on ln gamma; its first step
// is the plain rule.
#pragma once

#include <cstddef>
#include <vector>

namespace kelmor {

class ForcedSteps {
 public:
  // Forgets what was learned (a new calculation, or the forced set changed).
  void Reset();
  // members: substance indices; ln_gamma, ln_activity per member. Returns the change
  // of ln gamma per member.
  std::vector<long double> Step(const std::vector<int>& members,
                                const std::vector<long double>& ln_gamma,
                                const std::vector<long double>& ln_activity);

 private:
  static constexpr std::size_t kMaxMembers = 64;  // beyond: the plain rule
  static constexpr long double kMaxStep = 20;     // ln gamma per pass
  // ln of a coefficient above 1e2048, the limit at which a forced phase is let go.
  static constexpr long double kBeyondLimit = 4800;
  // Bounds of a step against the plain step.
  static constexpr long double kMaxGain = 50;
  static constexpr long double kMinGain = 0.2L;

  std::vector<int> members_;
  std::vector<long double> previous_u_, previous_e_;
  std::vector<long double> jacobian_;  // row-major, members x members
};

}  // namespace kelmor
