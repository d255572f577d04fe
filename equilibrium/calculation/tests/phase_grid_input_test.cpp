// What the drivers make of a kernel's outcome: the notes go to the message log in their
// order, and only a failure with a text of its own becomes the reason shown.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/data/message_log.h"
#include "equilibrium/calculation/phase_grid_input.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {
namespace {

constexpr long double kR = 8.3143L;

struct Substance {
  const char* name;
  const char* mol_def;
  long double g;  // [J/mol] at 1000 K
  long double n0;
  long double gamma;
};

TEST(PhaseGridInput, CalculateAndLogTakesTheReasonOnlyWhenTheFailureGivesOne) {
  struct Case {
    const char* why;
    std::array<Substance, 2> gas;
    bool succeeded;
    std::string reason;  // what the driver's reason reads after "before" was there
    const char* logged;  // a text the log must hold
  };
  const Case cases[] = {
      {"a formation disabled says so in its note only",
       {{{"O2", "O2", -200000, 1, 1}, {"N2", "N2", -150000, 1, 0}}},
       false,
       "before",
       "Formation of substances containing N are disabled"},
      {"a Gibbs energy out of range is the reason",
       {{{"O2", "O2", -5001 * kR * 1000, 1, 1}, {"O", "O1", 0, 0, 1}}},
       false,
       "Free energy -G(O2 (g))=-41579814.3,  is unusual heigh ",
       ""},
      {"no valid input says so in its note only",
       {{{"O2", "O2", -200000, 0, 1}, {"O", "O1", -30000, 1e-30L, 1}}},
       false,
       "before",
       "No (valid) Input Values"},
      {"a success leaves the reason",
       {{{"O2", "O2", -200000, 1, 1}, {"O", "O1", -30000, 0, 1}}},
       true,
       "before",
       ""},
  };
  for (const Case& c : cases) {
    AplMsg().Clear();
    AplMsg().Filter = mlDetail;
    TEqlKernel kernel;
    kernel.ResetSystem({});
    kernel.SetConditions(cmConstantPressure, 1000, 1, 0);
    for (const Substance& s : c.gas)
      kernel.AddSubstance(1, s.name, "(g)", s.mol_def, s.g, 0, s.n0, s.gamma, 1, 1);
    std::string reason = "before";
    EXPECT_EQ(CalculateAndLog(kernel, reason), c.succeeded) << c.why;
    EXPECT_EQ(reason, c.reason) << c.why;
    EXPECT_TRUE(kernel.Result().Notes.empty()) << c.why;  // all of them were logged
    if (*c.logged) {
      EXPECT_TRUE(AplMsg().Contains(c.logged)) << c.why;
    }
  }
}

}  // namespace
}  // namespace kelmor
