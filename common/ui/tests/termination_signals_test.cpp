#include "common/ui/termination_signals.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <csignal>

#include "common/sheet/office_use.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

constexpr int kBoundExitCode = 99;

// Runs the event loop until it ends or the bound [ms] runs out.
int RunLoop(int bound_milliseconds) {
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(kBoundExitCode); });
  bound.start(bound_milliseconds);
  return TestApplication().exec();
}

TEST(TerminationSignals, SignalEndsTheLoopWithExitCodeZero) {
  TestApplication();
  TerminationSignals termination;
  // Without a signal only the bound ends the loop: nothing else is pending.
  EXPECT_EQ(RunLoop(200), kBoundExitCode);
  // A signal that arrives before the loop runs still ends it.
  for (int signal_number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal_number);
    ClearStopRequest();
    std::raise(signal_number);
    // Work outside the event loop sees the request at once.
    EXPECT_TRUE(StopRequested());
    EXPECT_EQ(RunLoop(10000), 0);
  }
  // A program whose stop means failure (an unattended run) ends with its own code.
  TerminationSignals::SetExitCode(1);
  std::raise(SIGTERM);
  EXPECT_EQ(RunLoop(10000), 1);
  TerminationSignals::SetExitCode(0);
  ClearStopRequest();
}

TEST(TerminationSignals, DefaultHandlersReturnWithTheObject) {
  TestApplication();
  { TerminationSignals termination; }
  struct sigaction current {};
  sigaction(SIGTERM, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_DFL);
  TerminationSignals again;  // one at a time, but again after the first is gone
}

}  // namespace
}  // namespace kelmor
