#include "inverse/zentrov_program.h"

#include <gtest/gtest.h>

#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

TEST(ZentrovProgram, StartsWithTitleMainWindowAndMessageWindow) {
  TestApplication();
  IsolatedHome home;
  AplMsg().ButtonResetClick();
  ZentrovProgram program;
  ExpectProgramDataLoaded("Zentrov", home, true);
  ExpectProgramStarted("Kelmor Zentrov", program.ZentrovMainWnd.get(), "Zentrov",
                       program.Shared->AplMsgWnd.get());
}

}  // namespace
}  // namespace kelmor
