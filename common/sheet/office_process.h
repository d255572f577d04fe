// A spreadsheet office started by us: its own process group, so that ending it also
// reaches the processes it starts itself; waits are always bounded.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace kelmor {

class OfficeProcess {
 public:
  OfficeProcess() = default;
  OfficeProcess(const OfficeProcess&) = delete;
  OfficeProcess& operator=(const OfficeProcess&) = delete;

  // Program and arguments; standard input and output go to /dev/null.
  bool Launch(const std::vector<std::string>& command, std::string& error);
  bool Launched() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // False once the process has ended (and been reaped).
  bool Running();
  // Exit code, or 128 + signal; empty while running or never launched.
  std::optional<int> ExitCode() const { return exit_code_; }
  // True when the process ended within the time [ms].
  bool WaitForExit(int timeout_ms);
  // SIGKILL to every process of the group, then reaps the leader.
  void KillGroup();
  // SIGTERM to the group, and KillGroup when the leader has not ended within Wait [ms].
  void EndGroup(int wait_ms);
  // Once the leader has ended: what it left behind of its group gets two seconds to end,
  // then is killed.
  void AwaitGroupEnd();
  // No process of the group is left.
  bool GroupGone() const;

 private:
  pid_t pid_ = 0;
  std::optional<int> exit_code_;
};

}  // namespace kelmor
