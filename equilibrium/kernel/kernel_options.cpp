/*
 * Turns option texts into numbers and keeps dependent options in step. The handlers store the text
 * as typed, and the value getters parse it anew on each call, so a half-typed entry yields a
 * default instead of an error. Changes of the iteration limit, the fast switch and the auto switch
 * all pass through EditILimitChange, which rewrites the factor text before it notifies.
 */
#include "equilibrium/kernel/kernel_options.h"

#include <algorithm>

#include "common/data/text_tools.h"

namespace kelmor {

bool ReadOptionReal(std::string_view text, double& x) {
  std::string t = Trim(text);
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

void TEqlKernelOptions::SetIterLimitText(std::string_view text) {
  EditILimit = std::string(text);
  EditILimitChange();
}

void TEqlKernelOptions::EditILimitChange() {
  // Fast iteration wins over the automatic factor. With both off, the factor text stays as the
  // user left it.
  if (CbxFast) {
    EditApprFactor = "0.5";
  } else if (CBAutoIfa) {
    int n = 0;
    if (!ReadOptionInt(EditILimit, n)) n = 43000;
    // A limit of 43000 gives 0.43 * 0.5 + 0.5 = 0.715; from 96000 upward the result is held at
    // 0.98, and a negative limit gives 0.5.
    const double x = std::clamp(n / 100000.0 * 0.5 + 0.5, 0.5, 0.98);
    EditApprFactor = OptionRealText(x);
  }
  NotifyChanged();
}

void TEqlKernelOptions::CbxFastClick(bool checked) {
  CbxFast = checked;
  // Both branches end in EditILimitChange, which notifies.
  EditILimitChange();
}

void TEqlKernelOptions::CBAutoIfaClick(bool checked) {
  CBAutoIfa = checked;
  EditApprFactorEnabled = !checked;
  EditILimitChange();
}

void TEqlKernelOptions::SetZeroLimitText(std::string_view text) {
  EdtZero = std::string(text);
  NotifyChanged();
}

void TEqlKernelOptions::EdtZeroExit() {
  double x = 0;
  // A rejected entry resets the number and the text together, so the two agree after leaving the
  // edit.
  if (!ReadOptionReal(EdtZero, x) || x < 0 || x > 1) {
    ZeroLimit = kDefaultZeroLimit;
    EdtZero = "1e-23";
  } else {
    ZeroLimit = x;
  }
  NotifyChanged();
}

void TEqlKernelOptions::SetPhaseCheckCount(int count) {
  EditPhaseCheck = std::to_string(std::max(1, count));
  NotifyChanged();
}

int TEqlKernelOptions::IterLimitValue() const {
  int n = 0;
  if (!ReadOptionInt(EditILimit, n)) return kDefaultIterLimit;
  // A limit of 0 or below would end every loop before its first step.
  return std::max(1, n);
}

double TEqlKernelOptions::PrecisionValue() const {
  double x = 0;
  // Written as !(x > 0) so that a NaN also ends in the default.
  if (!ReadOptionReal(EditPrec, x) || !(x > 0) || x >= 1) return kDefaultPrecision;
  return x;
}

double TEqlKernelOptions::ApprFactorValue(double fallback) const {
  double x = 0;
  // A factor of 1 or more never shrinks a step, one of 0 or below stops every step.
  if (!ReadOptionReal(EditApprFactor, x) || !(x > 0) || x >= 1) return fallback;
  return x;
}

long double TEqlKernelOptions::ZeroLimitValue() const {
  double x = 0;
  if (!ReadOptionReal(EdtZero, x) || x < 0) return kDefaultZeroLimit;
  return x > 1 ? 1.0L : static_cast<long double>(x);
}

int TEqlKernelOptions::PhaseCheckCount() const {
  int n = 1;
  if (!ReadOptionInt(EditPhaseCheck, n)) n = 1;
  return std::max(1, n);
}

}  // namespace kelmor
