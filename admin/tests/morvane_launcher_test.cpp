// The Application menu starts the other five programs of the suite from Morvane's own
// folder; each is seen running and then ended by the test.
#include <gtest/gtest.h>

#include <QAction>
#include <chrono>

#include "admin/tests/morvane_fixture.h"
#include "common/data/text_tools.h"
#include "common/ui/testing/process_watch.h"

namespace kelmor {
namespace {

using namespace std::chrono_literals;

class MorvaneLauncherTest : public testing::MorvaneTest {};

TEST_F(MorvaneLauncherTest, EachProgramOfTheApplicationMenuReallyStarts) {
  Start();
  const std::pair<QAction*, const char*> items[] = {
      {main_->PureSubstance1, "Vindral"},
      {main_->Ridovero1, "Ridovero"},
      {main_->Equilibrium1, "Brantel"},
      {main_->Zentrov1, "Zentrov"},
      {main_->ProcessCalculatorforMSExcel1, "Tavrix"},
  };
  for (const auto& [item, name] : items) {
    SCOPED_TRACE(name);
    main_->LastLaunchedPid = 0;
    item->trigger();
    const int64_t pid = main_->LastLaunchedPid;
    ASSERT_GT(pid, 0);
    // Up: the program itself runs and has its handler for an orderly end.
    EXPECT_TRUE(WaitUntilUp(pid, ApplicationFolder() + "/" + name, true, 60s));
    EXPECT_TRUE(EndProcess(pid, 30s)) << "ended on SIGTERM";
  }
  EXPECT_TRUE(Logged("E:1901").empty());
}

}  // namespace
}  // namespace kelmor
