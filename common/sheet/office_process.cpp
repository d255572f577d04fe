/*
 * Starts a program in a process group of its own with posix_spawn and later ends the whole group,
 * not just the process it started. Launch records the leader's pid, which is also the group id, so
 * the kill calls address -pid_. Running reaps the leader without blocking and stores its exit
 * code; WaitForExit polls it. EndGroup asks with SIGTERM and falls back to KillGroup, while
 * GroupGone looks for members that outlive the leader.
 */
#include "common/sheet/office_process.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace kelmor {

bool OfficeProcess::Launch(const std::vector<std::string>& command, std::string& error) {
  if (command.empty()) {
    error = "no program to start";
    return false;
  }
  std::vector<char*> argv;
  // The pointers borrow the text of command, which must stay unchanged until posix_spawn has
  // returned.
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child leader of a new group numbered like its pid. Without it the child
  // would stay in this program's group and -pid_ would name no group of its own.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // argv[0] is taken as a path, with no search in PATH. Failure comes back as the return value,
  // not in errno.
  int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = command[0] + ": " + strerror(rc);
    return false;
  }
  pid_ = pid;
  exit_code_.reset();
  return true;
}

bool OfficeProcess::Running() {
  if (pid_ <= 0 || exit_code_) return false;
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  if (r == pid_) {
    // A process ended by SIGKILL (9) gives 128 + 9 = 137.
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  } else {
    exit_code_ = -1;  // reaped elsewhere
  }
  return false;
}

bool OfficeProcess::WaitForExit(int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Running()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void OfficeProcess::KillGroup() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);
  WaitForExit(5000);
  // The office's own process outlives its launcher by the time it takes to tear down.
  for (int i = 0; i < 250 && !GroupGone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void OfficeProcess::EndGroup(int wait_ms) {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  if (!WaitForExit(wait_ms)) return KillGroup();
  AwaitGroupEnd();
}

void OfficeProcess::AwaitGroupEnd() {
  for (int i = 0; i < 100 && !GroupGone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!GroupGone()) KillGroup();
}

bool OfficeProcess::GroupGone() const {
  if (pid_ <= 0) return true;
  // Signal 0 delivers nothing and only tests whether the group exists; ESRCH means it has no
  // member, not even a zombie.
  if (::kill(-pid_, 0) == -1 && errno == ESRCH) return true;
  // Members that have ended but wait for a parent to reap them do not count.
  DIR* proc = opendir("/proc");
  // Without /proc a zombie can't be told from a live member, so the group counts as alive.
  if (!proc) return false;
  bool alive = false;
  while (dirent* entry = readdir(proc)) {
    std::string name = entry->d_name;
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file("/proc/" + name + "/stat");
    std::string stat;
    std::getline(file, stat);
    // "pid (command) state ppid pgrp ...": the command may hold blanks and parentheses.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    long parent = 0, group = 0;
    fields >> state >> parent >> group;
    if (group == pid_ && state != 'Z' && state != 'X') {
      alive = true;
      break;
    }
  }
  closedir(proc);
  return !alive;
}

}  // namespace kelmor
