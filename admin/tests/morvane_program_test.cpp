#include "admin/morvane_program.h"

#include <gtest/gtest.h>

#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

TEST(MorvaneProgram, StartsWithTitleMainWindowAndMessageWindow) {
  TestApplication();
  MorvaneProgram program;
  ExpectProgramStarted("Kelmor Thermodynamic Database", program.AdmMainWnd.get(),
                       "Kelmor Database Administration", program.AplMsgWnd.get());
}

}  // namespace
}  // namespace kelmor
