/*
 * Holds the table of fit forms and computes the number that multiplies each coefficient in a
 * least-squares row. A form lists its terms in the order of the design columns; the fit looks the
 * form up with CpFormOf() and calls CpBasisValue() once per listed term and equation. The
 * displayed texts are a parallel table under the same index.
 */
#include "admin/correlation/cp_forms.h"

#include <cmath>
#include <string_view>

namespace kelmor {

namespace {

// The forms in the chooser's order. Forms 0 to 5 add one term after the other.
constexpr std::array<CpForm, kCpFormCount> kForms = {{
    {1, {kTermA}, false},
    {2, {kTermA, kTermB}, false},
    {3, {kTermA, kTermB, kTermC}, false},
    {4, {kTermA, kTermB, kTermC, kTermD}, false},
    {5, {kTermA, kTermB, kTermC, kTermD, kTermE}, false},
    {6, {kTermA, kTermB, kTermC, kTermD, kTermE, kTermF}, false},
    {3, {kTermA, kTermB, kTermD}, true},
    {4, {kTermA, kTermB, kTermD, kTermF}, true},
    {5, {kTermA, kTermB, kTermC, kTermD, kTermF}, true},
    {4, {kTermA, kTermB, kTermC, kTermE}, true},
}};

// Entry for entry the same order as kForms; a form added or moved in one table must be added or
// moved in the other.
constexpr std::array<std::string_view, kCpFormCount> kFormTexts = {
    "a",
    "a + b t",
    "a + b t + c/t\xC2\xB2",
    "a + b t + c/t\xC2\xB2 + d t\xC2\xB2",
    "a + b t + c/t\xC2\xB2 + d t\xC2\xB2 + e/t\xC2\xB3",
    "a + b t + c/t\xC2\xB2 + d t\xC2\xB2 + e/t\xC2\xB3 + f t\xC2\xB3",
    "a + b t + d t\xC2\xB2",
    "a + b t + d t\xC2\xB2 + f t\xC2\xB3",
    "a + b t + c/t\xC2\xB2 + d t\xC2\xB2 + f t\xC2\xB3",
    "a + b t + c/t\xC2\xB2 + e/t\xC2\xB3",
};

// Characters as shown (the superscripts are one character, two bytes in UTF-8).
size_t ShownLength(std::string_view text) {
  size_t length = 0;
  // UTF-8 continuation bytes have the top bits 10 and are not counted. The superscript two is C2
  // B2: C2 counts, B2 does not, so "t" with it has length 2 rather than 3.
  for (char c : text) length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return length;
}

}  // namespace

// Terms beyond Count are filled with 0, which is also kTermA, so callers must stop at Count and
// not run through the whole array.
const CpForm& CpFormOf(int form) {
  if (form < 0 || form >= kCpFormCount) form = kDefaultCpForm;
  return kForms[static_cast<size_t>(form)];
}

std::string CpFormText(int form) {
  if (form < 0 || form >= kCpFormCount) form = kDefaultCpForm;
  size_t widest = 0;
  for (std::string_view text : kFormTexts) widest = std::max(widest, ShownLength(text));
  const std::string_view text = kFormTexts[static_cast<size_t>(form)];
  // The longest text shows 35 characters. Form 0, a single "a", gets 35 - 1 + 2 = 36 spaces and
  // the longest gets 2, so "(t=T/1000)" starts in the same column.
  return "Cp= " + std::string(text) + std::string(widest - ShownLength(text) + 2, ' ') +
         "(t=T/1000)";
}

// For term b with T = 400 and Tr = 300, Cp gives 0.4, H gives (160000 - 90000) / 2000 = 35, S
// gives 0.1 and G gives 35 - 400 * 0.1 = -5. At T = Tr the H, S and G values are 0, which makes
// the fitted curve pass through the reference. An unknown term gives 0.
double CpBasisValue(int term, CorrelationRow kind, double T, double Tr) {
  // Cp of a term is a power of T/1000; H and S are its integrals dT and dT/T from Tr.
  switch (kind) {
    case CorrelationRow::Cp:
      switch (term) {
        case kTermA: return 1;
        case kTermB: return T / 1000;
        case kTermC: return 1e6 / (T * T);
        case kTermD: return T * T / 1e6;
        case kTermE: return 1e9 / (T * T * T);
        case kTermF: return T * T * T / 1e9;
      }
      return 0;
    case CorrelationRow::H:
      switch (term) {
        case kTermA: return T - Tr;
        case kTermB: return (T * T - Tr * Tr) / 2000;
        case kTermC: return -1e6 * (1 / T - 1 / Tr);
        case kTermD: return (T * T * T - Tr * Tr * Tr) / 3e6;
        case kTermE: return -5e8 * (1 / (T * T) - 1 / (Tr * Tr));
        case kTermF: return 2.5e-10 * (std::pow(T, 4) - std::pow(Tr, 4));
      }
      return 0;
    case CorrelationRow::S:
      switch (term) {
        case kTermA: return std::log(T) - std::log(Tr);
        case kTermB: return (T - Tr) / 1000;
        case kTermC: return -5e5 * (1 / (T * T) - 1 / (Tr * Tr));
        case kTermD: return 5e-7 * (T * T - Tr * Tr);
        case kTermE: return -(1e9 / 3) * (1 / (T * T * T) - 1 / (Tr * Tr * Tr));
        case kTermF: return (T * T * T - Tr * Tr * Tr) / 3e9;
      }
      return 0;
    case CorrelationRow::G:
      return CpBasisValue(term, CorrelationRow::H, T, Tr) -
             T * CpBasisValue(term, CorrelationRow::S, T, Tr);
  }
  return 0;
}

}  // namespace kelmor
