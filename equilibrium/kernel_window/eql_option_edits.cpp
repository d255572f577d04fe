/*
 * Keeps the typed text of four options next to their numeric values. A change stores the text as
 * typed and sets the option to the parsed value or a fallback, so the calculation has a value to
 * use while the text is still incomplete. Refresh works the other way and rewrites a text only if
 * it no longer stands for the option's value. Changes that can affect the approximation factor
 * pass through FollowIterLimitText.
 */
#include "equilibrium/kernel_window/eql_option_edits.h"

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr int kDefaultIterLimit = 98000;
// The factor rule takes this limit for a text that is no integer.
constexpr int kFactorRuleLimit = 43000;
constexpr double kDefaultPrecision = 0.01;
constexpr double kDefaultZeroLimit = 1e-23;  // [mol]

int IterLimitOf(std::string_view text) {
  int n = 0;
  return ReadOptionInt(text, n) ? n : kDefaultIterLimit;
}

// Accepts values strictly between 0 and 1: "0,05" gives 0.05, while "0", "1" and unreadable text
// give 0.01.
double PrecisionOf(std::string_view text) {
  double x = 0;
  return ReadOptionReal(text, x) && x > 0 && x < 1 ? x : kDefaultPrecision;
}

std::optional<double> ApprFactorOf(std::string_view text) {
  double x = 0;
  if (!ReadOptionReal(text, x)) return std::nullopt;
  return x;
}

// Text above the range is capped, not rejected: "5" counts as 1 while typing, but ZeroLimitLeft
// then turns it into 1e-23.
double ZeroLimitOf(std::string_view text) {
  double x = 0;
  if (!ReadOptionReal(text, x) || x < 0) return kDefaultZeroLimit;
  return x > 1 ? 1.0 : x;
}

}  // namespace

bool ReadOptionReal(std::string_view text, double& x) {
  std::string t = Trim(text);
  // Only the first comma becomes a point. A point at the end gets a zero, so "2," is read as 2.0
  // while the decimals are still to come.
  const size_t comma = t.find(',');
  if (comma != std::string::npos) t[comma] = '.';
  const size_t point = t.find('.');
  if (point != std::string::npos && point + 1 == t.size()) t += '0';
  return TryParseDecimal(t, x);
}

bool ReadOptionInt(std::string_view text, int& n) {
  return TryTextToInt(Trim(text), n);
}

std::string OptionRealText(long double x) {
  return FloatToText(x);
}

TEqlOptionEdits::TEqlOptionEdits(TEqlOptions& options) : options_(options) {
  Refresh(true);
}

void TEqlOptionEdits::IterLimitChanged(std::string_view text) {
  iter_limit_ = std::string(text);
  options_.IterLimit = IterLimitOf(text);
  // The rule reads iter_limit_, so the new text must be stored before this call.
  FollowIterLimitText();
}

void TEqlOptionEdits::PrecisionChanged(std::string_view text) {
  precision_ = std::string(text);
  options_.Precision = PrecisionOf(text);
  options_.NotifyChanged();
}

void TEqlOptionEdits::ApprFactorChanged(std::string_view text) {
  appr_factor_ = std::string(text);
  options_.ApprFactor = ApprFactorOf(text);
  options_.NotifyChanged();
}

void TEqlOptionEdits::ZeroLimitChanged(std::string_view text) {
  zero_limit_ = std::string(text);
  options_.ZeroLimit = ZeroLimitOf(text);
  options_.NotifyChanged();
}

void TEqlOptionEdits::ZeroLimitLeft() {
  double x = 0;
  if (!ReadOptionReal(zero_limit_, x) || x < 0 || x > 1) {
    zero_limit_ = "1e-23";
    options_.ZeroLimit = kDefaultZeroLimit;
  }
  options_.NotifyChanged();
}

// Switching on sets the factor to 0.5. Switching off recomputes it if the automatic factor is on;
// otherwise 0.5 remains.
void TEqlOptionEdits::FastIterationClicked(bool checked) {
  options_.FastIteration = checked;
  FollowIterLimitText();
}

void TEqlOptionEdits::AutoApprFactorClicked(bool checked) {
  options_.AutoApprFactor = checked;
  FollowIterLimitText();
}

void TEqlOptionEdits::FollowIterLimitText() {
  // The rule may change the factor, Refresh then adapts its text, and listeners are told last,
  // when both agree.
  ApplyFactorRule();
  Refresh(false);
  options_.NotifyChanged();
}

void TEqlOptionEdits::ApplyFactorRule() {
  fast_iteration_ = options_.FastIteration;
  // Fast iteration takes precedence over the automatic factor. With neither on, the entered factor
  // stands.
  if (options_.FastIteration) {
    options_.ApprFactor = 0.5;
  } else if (options_.AutoApprFactor) {
    int n = 0;
    // An unreadable text such as "abc" therefore sets IterLimit to 98000 but the factor to that of
    // 43000.
    if (!ReadOptionInt(iter_limit_, n)) n = kFactorRuleLimit;
    options_.ApprFactor = TEqlOptions::ApprFactorForLimit(n);
  }
}

void TEqlOptionEdits::Refresh(bool all) {
  // fast_iteration_ remembers the last state seen, which reveals that the option was switched off
  // directly. The rule then runs before the factor's text is compared below.
  if (all)
    fast_iteration_ = options_.FastIteration;
  else if (fast_iteration_ && !options_.FastIteration)
    ApplyFactorRule();
  if (all || IterLimitOf(iter_limit_) != options_.IterLimit)
    iter_limit_ = std::to_string(options_.IterLimit);
  // Comparing values and not texts lets a typed "0,010" stand as long as Precision is 0.01.
  if (all || PrecisionOf(precision_) != options_.Precision)
    precision_ = OptionRealText(options_.Precision);
  if (all || ApprFactorOf(appr_factor_) != options_.ApprFactor)
    appr_factor_ = options_.ApprFactor ? OptionRealText(*options_.ApprFactor) : "";
  if (all || ZeroLimitOf(zero_limit_) != options_.ZeroLimit)
    zero_limit_ =
        options_.ZeroLimit == kDefaultZeroLimit ? "1e-23" : OptionRealText(options_.ZeroLimit);
}

}  // namespace kelmor
