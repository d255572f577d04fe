/*
 * Starts each of the two substance programs in a home of its own, checks first that its data was
 * loaded and then the titles of the application, the main window and the message window.
 */
#include <gtest/gtest.h>

#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "substance/ridovero_program.h"
#include "substance/vindral_program.h"

namespace kelmor {
namespace {

TEST(VindralProgram, StartsWithTitleMainWindowAndMessageWindow) {
  TestApplication();
  // Declared before the program so that it is destroyed after it.
  IsolatedHome home;
  // Cleared before the constructor runs, so that the entries of the start itself are kept.
  AplMsg().Clear();
  VindralProgram program;
  ExpectProgramDataLoaded("Vindral", home, true);
  ExpectProgramStarted("Kelmor Pure Substance", program.MdiMainWnd.get(), "Pure Substance",
                       program.Shared->AplMsgWnd.get(), "Pure Substance - Messages");
}

TEST(RidoveroProgram, StartsWithTitleMainWindowAndMessageWindow) {
  TestApplication();
  IsolatedHome home;
  AplMsg().Clear();
  RidoveroProgram program;
  ExpectProgramDataLoaded("Ridovero", home, true);
  ExpectProgramStarted("Kelmor Ridovero", program.MdiMainWnd.get(), "Ridovero",
                       program.Shared->AplMsgWnd.get(), "Ridovero - Messages");
}

}  // namespace
}  // namespace kelmor
