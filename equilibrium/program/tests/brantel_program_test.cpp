#include "equilibrium/program/brantel_program.h"

#include <gtest/gtest.h>

#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

TEST(BrantelProgram, StartsWithTitleMainWindowAndMessageWindow) {
  TestApplication();
  IsolatedHome home;
  AplMsg().ButtonResetClick();
  BrantelProgram program;
  ExpectProgramDataLoaded("Brantel", home, true);
  ExpectProgramStarted("Kelmor Equilibrium", program.EqlMainWnd.get(), "Equilibrium",
                       program.Shared->AplMsgWnd.get());
}

}  // namespace
}  // namespace kelmor
