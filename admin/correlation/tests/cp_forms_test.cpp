#include "admin/correlation/cp_forms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelmor {
namespace {

// The H basis is the integral of the Cp basis from Tr and the S basis that of Cp/T: their
// derivatives give Cp back, both vanish at Tr, and G is H - T S. Central differences
// with a step that keeps the rounding far below the tolerance.
TEST(CpBasisValue, HAndSAreTheIntegralsOfCpFromTheReferenceAndGIsHMinusTS) {
  const double tr = 298.15;
  for (int term = kTermA; term < kCpTermCount; ++term) {
    for (double t : {250.0, 298.15, 700.0, 1800.0}) {
      SCOPED_TRACE("term " + std::to_string(term) + " at " + std::to_string(t) + " K");
      const double step = 1e-3 * t;
      const double cp = CpBasisValue(term, CorrelationRow::Cp, t, tr);
      const double dh = (CpBasisValue(term, CorrelationRow::H, t + step, tr) -
                         CpBasisValue(term, CorrelationRow::H, t - step, tr)) /
                        (2 * step);
      const double ds = (CpBasisValue(term, CorrelationRow::S, t + step, tr) -
                         CpBasisValue(term, CorrelationRow::S, t - step, tr)) /
                        (2 * step);
      EXPECT_NEAR(dh, cp, 1e-5 * std::fabs(cp));
      EXPECT_NEAR(t * ds, cp, 1e-5 * std::fabs(cp));
      EXPECT_DOUBLE_EQ(CpBasisValue(term, CorrelationRow::G, t, tr),
                       CpBasisValue(term, CorrelationRow::H, t, tr) -
                           t * CpBasisValue(term, CorrelationRow::S, t, tr));
    }
    EXPECT_EQ(CpBasisValue(term, CorrelationRow::H, tr, tr), 0);
    EXPECT_EQ(CpBasisValue(term, CorrelationRow::S, tr, tr), 0);
  }
  // The database's coefficient units: Cp = a + b t + c/t² + d t² + e/t³ + f t³, t = T/1000.
  const double t = 0.5;
  const double expected[] = {1, t, 1 / (t * t), t * t, 1 / (t * t * t), t * t * t};
  for (int term = kTermA; term < kCpTermCount; ++term)
    EXPECT_DOUBLE_EQ(CpBasisValue(term, CorrelationRow::Cp, 500, tr), expected[term]) << term;
}

TEST(CpFormText, FormsAlignedBeforeTheScaleOfT) {
  EXPECT_EQ(CpFormText(0).substr(0, 6), "Cp= a ");
  size_t column = std::string::npos;
  for (int form = 0; form < kCpFormCount; ++form) {
    const std::string text = CpFormText(form);
    ASSERT_TRUE(text.ends_with("(t=T/1000)")) << text;
    // Characters, not bytes: the superscripts take two bytes each.
    size_t shown = 0;
    for (char c : text.substr(0, text.find("(t="))) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (column == std::string::npos) column = shown;
    EXPECT_EQ(shown, column) << text;
  }
  EXPECT_TRUE(CpFormText(8).starts_with("Cp= a + b t + c/t\xC2\xB2 + d t\xC2\xB2 + f t\xC2\xB3 "));
  EXPECT_EQ(CpFormText(99), CpFormText(kDefaultCpForm));
}

}  // namespace
}  // namespace kelmor
