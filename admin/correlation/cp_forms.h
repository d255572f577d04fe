// The heat-capacity forms that the correlation fits, Cp = a + b t + c/t² + d t² + e/t³ + f t³
// with t = T/1000 and some coefficients held at 0, and the basis value of each coefficient
// in a row of Cp, H, S or G data. H, S and G rows use the integrals of the polynomial from
// the reference temperature Tr, so that H = Hr + Σ coefficient · basis, S and G likewise
// (G with Hr - T Sr). Coefficient units are those of the database (Cp in J/(mol K)).
#pragma once

#include <array>
#include <string>

namespace kelmor {

inline constexpr int kCpFormCount = 10;
inline constexpr int kDefaultCpForm = 3;

// Coefficients a to f as 0 to 5, the order of the dataset fields.
enum CpTerm : int { kTermA = 0, kTermB, kTermC, kTermD, kTermE, kTermF, kCpTermCount };

struct CpForm {
  int Count = 0;                      // coefficients fitted
  std::array<int, kCpTermCount> Terms{};  // the fitted terms in basis-column order
  // Forms 6 to 9 skip terms in the middle; they write "0" into the fields they leave.
  bool WritesZeroText = false;
};

// Form 0 to 9; form 3 for any other number.
const CpForm& CpFormOf(int form);
// The chooser's item text: "Cp= a + b t ...", the forms aligned, "(t=T/1000)" after them.
std::string CpFormText(int form);

enum class CorrelationRow { Cp, H, S, G };

// The basis value of Term in a row of Kind at T [K] with reference temperature Tr [K].
// H, S and G need T > 0 and Tr > 0.
double CpBasisValue(int term, CorrelationRow kind, double T, double Tr);

}  // namespace kelmor
