// The option texts of the "Equilibrium - Calculation Criteria" window and the rules
// that turn them into the kernel's typed options. The window shows these texts; the
// options stay the truth, so a calculation never needs the window.
#pragma once

#include <string>
#include <string_view>

#include "equilibrium/kernel/eql_options.h"

namespace kelmor {

// A real option text: trimmed, the first "," read as ".", a trailing "." completed
// with "0"; any other stray character (an inner blank too) makes it invalid. The value
// passes through double precision. False and x = 0 when invalid.
bool ReadOptionReal(std::string_view text, double& x);
// An integer option text, trimmed.
bool ReadOptionInt(std::string_view text, int& n);
// A real written into an edit: general format, 15 significant digits, ".".
std::string OptionRealText(long double x);

class TEqlOptionEdits {
 public:
  // The options must outlive the edits. The texts start as the options' values.
  explicit TEqlOptionEdits(TEqlOptions& options);

  TEqlOptions& Options() const { return options_; }

  // "Iter.Limit": the limit, 98000 for a text that is no integer; with "Auto Appr.
  // Factor" the factor follows (from 43000 for such a text), with "Fast Iteration" it
  // is 0.5.
  void IterLimitChanged(std::string_view text);
  // "Precision": 0.01 for a text that is no number inside (0, 1).
  void PrecisionChanged(std::string_view text);
  // "Appr.Factor": no factor for a text that is no number.
  void ApprFactorChanged(std::string_view text);
  // The ignore limit while typed: 1e-23 for no number or below 0, 1 above 1.
  void ZeroLimitChanged(std::string_view text);
  // Leaving the ignore limit: a text that is no number from 0 to 1 becomes "1e-23".
  void ZeroLimitLeft();
  void FastIterationClicked(bool checked);
  void AutoApprFactorClicked(bool checked);

  // After the options changed elsewhere: a text that still reads as its option's value
  // stays as typed ("0,01", "abc" for the default limit, "" too), the others show the
  // value; with `all` every text shows its value. "Fast Iteration" switched off by a
  // calculation gives the factor of the limit text, as unchecking it here would.
  void Refresh(bool all = false);

  const std::string& IterLimit() const { return iter_limit_; }
  const std::string& Precision() const { return precision_; }
  const std::string& ApprFactor() const { return appr_factor_; }
  const std::string& ZeroLimit() const { return zero_limit_; }

 private:
  // The factor rule of the limit edit, read from its text, then shown and notified.
  void FollowIterLimitText();
  void ApplyFactorRule();

  TEqlOptions& options_;
  std::string iter_limit_, precision_, appr_factor_, zero_limit_;
  bool fast_iteration_ = false;  // as these texts last saw it
};

}  // namespace kelmor
