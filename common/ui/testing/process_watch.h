// Watching a process that a test started detached: wait until it is up, then end it.
// Every wait is bounded, so a program that never starts or never ends fails the test
// instead of hanging it.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace kelmor {

// The state letter of /proc/<pid>/stat; 0 when there is no such process.
inline char ProcessState(int64_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return 0;
  // The command name in parentheses may hold blanks; the state follows the last ")".
  const auto close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

// A zombie has ended: only its parent's wait is missing.
inline bool ProcessAlive(int64_t pid) {
  const char state = ProcessState(pid);
  return state != 0 && state != 'Z' && state != 'X';
}

// The process runs Executable and, with NeedsSigtermHandler, has installed its SIGTERM
// handler (a signal sent earlier would kill it instead of asking it to end).
inline bool ProcessUp(int64_t pid, const std::string& executable, bool needs_sigterm_handler) {
  std::error_code ec;
  const std::string proc = "/proc/" + std::to_string(pid);
  const auto exe = std::filesystem::read_symlink(proc + "/exe", ec);
  if (ec || exe != std::filesystem::weakly_canonical(executable, ec)) return false;
  if (!needs_sigterm_handler) return true;
  std::ifstream status(proc + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    unsigned long long mask = 0;
    std::istringstream(line.substr(7)) >> std::hex >> mask;
    return (mask >> (SIGTERM - 1)) & 1;
  }
  return false;
}

inline bool WaitUntilUp(int64_t pid, const std::string& executable, bool needs_sigterm_handler,
                        std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ProcessUp(pid, executable, needs_sigterm_handler)) return true;
    if (ProcessState(pid) == 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// SIGTERM and a bounded wait for the end; SIGKILL when it does not come. True when the
// process ended on SIGTERM.
inline bool EndProcess(int64_t pid, std::chrono::milliseconds limit) {
  if (!ProcessAlive(pid)) return true;
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (!ProcessAlive(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  return false;
}

}  // namespace kelmor
