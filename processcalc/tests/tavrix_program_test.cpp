#include "processcalc/tavrix_program.h"

#include <gtest/gtest.h>

#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

TEST(TavrixProgram, StartsWithTitleMainWindowAndMessageWindow) {
  TestApplication();
  IsolatedHome home;
  AplMsg().Clear();
  TavrixProgram program;
  ExpectProgramDataLoaded("Tavrix", home, true);
  ExpectProgramStarted("Kelmor Process Calculator for MS Excel", program.CalcStartWnd.get(),
                       "Kelmor Process Calculator", program.Shared->AplMsgWnd.get());
}

}  // namespace
}  // namespace kelmor
