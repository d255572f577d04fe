// The options of the equilibrium kernel as the "Equilibrium - Calculation Criteria"
// window shows them: edit texts and check boxes, the rules that tie them together, and
// the reading of the texts into values. The window is a view of this object; the
// calculation reads it each time, so the window need not be open.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelmor {

// A real option text: trimmed, the first "," read as ".", a trailing "." completed
// with "0"; any other stray character (an inner blank too) makes it invalid. The value
// passes through double precision. False and x = 0 when invalid.
bool ReadOptionReal(std::string_view text, double& x);
// An integer option text, trimmed.
bool ReadOptionInt(std::string_view text, int& n);
// A real written back into an edit: general format, 15 significant digits, ".".
std::string OptionRealText(long double x);

struct TEqlKernelOptions {
  static constexpr int kDefaultIterLimit = 98000;
  static constexpr double kDefaultPrecision = 0.01;
  static constexpr double kDefaultApprFactor = 0.98;
  // Used by the exact stage when the factor edit does not parse.
  static constexpr double kExactStageApprFactor = 0.72;
  static constexpr long double kDefaultZeroLimit = 1e-23L;  // [mol]

  // Edits and check boxes, named after their controls.
  std::string EditILimit = "98000";
  std::string EditPrec = "0.01";
  std::string EditApprFactor = "0.98";
  bool EditApprFactorEnabled = false;
  bool CBAutoIfa = true;  // "Auto Appr. Factor"
  std::string EdtZero = "1e-23";
  bool CbxFast = false;              // "Fast Iteration"
  bool CBAutoCorr = false;           // "Auto Correction"
  bool CBMaxEntropy = true;          // "Turbulent System (High Entropy)"
  std::string EditPhaseCheck = "1";  // "Calc. Check", spin button minimum 1

  // The ignore limit [mol]: element totals below it count as absent, result amounts
  // below it count as zero for masses. Kept at 0 to 1.
  long double ZeroLimit = kDefaultZeroLimit;

  // Handlers of the window, callable without it.
  void SetIterLimitText(std::string_view text);  // EditILimit changed
  void EditILimitChange();
  void CbxFastClick(bool checked);
  void CBAutoIfaClick(bool checked);
  void SetZeroLimitText(std::string_view text);
  void EdtZeroExit();
  // The spin button keeps the count at 1 or more.
  void SetPhaseCheckCount(int count);

  // Called after every handler above, so that an open window shows what changed, also
  // while a calculation runs (it unchecks "Fast Iteration"). Whoever writes a field
  // directly calls NotifyChanged.
  std::function<void()> OnChanged;
  void NotifyChanged() const {
    if (OnChanged) OnChanged();
  }

  // Values as the calculation reads them. Each falls back to its default when the
  // text does not parse or lies outside the range the solver can work with.
  int IterLimitValue() const;     // 1 or more
  double PrecisionValue() const;  // 0 < precision < 1
  // 0 < factor < 1; `fallback` when the text is not such a number.
  double ApprFactorValue(double fallback) const;
  long double ZeroLimitValue() const;  // 0 to 1, 1 when the text is above 1
  int PhaseCheckCount() const;         // 1 or more
};

}  // namespace kelmor
