// A private headless office for one test program: its own profile folder and pipe,
// started once and ended at the end, with every wait bounded.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "common/sheet/calc_app.h"

namespace kelmor::testing {

// Every profile folder of this build's tests begins with this, so that a check after
// them can find an office they left behind (and only theirs).
inline constexpr const char* kProfilePrefix = "/tmp/kelmor-sheet-test-" KELMOR_SHEET_TAG "-";

struct OfficeSession {
  explicit OfficeSession(const std::string& tag) {
    std::string id = std::to_string(getpid()) + "-" + tag;
    profile_folder = kProfilePrefix + id;
    options.Connection = "pipe,name=kelmor-sheet-test-" KELMOR_SHEET_TAG "-" + id;
    options.ProfileUrl = "file://" + profile_folder;
    options.StartTimeoutMs = 60000;
    options.QuitTimeoutMs = 10000;
    options.CallTimeoutMs = 60000;
  }
  ~OfficeSession() {
    std::error_code ec;
    std::filesystem::remove_all(profile_folder, ec);
  }

  std::unique_ptr<CalcApp> NewApp() const { return std::make_unique<CalcApp>(options); }

  CalcOptions options;
  std::string profile_folder;
};

// Stops every process of GROUP and waits (at most 10 s) until each of their threads has
// stopped: until then a thread that was running may still answer a call.
inline bool StopGroup(pid_t group) {
  if (::kill(-group, SIGSTOP) != 0) return false;
  namespace fs = std::filesystem;
  auto state = [](const fs::path& stat_file, long* process_group) {
    std::ifstream file(stat_file);
    std::string stat;
    std::getline(file, stat);
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return '?';
    std::istringstream fields(stat.substr(close + 1));
    char s = '?';
    long parent = 0;
    fields >> s >> parent >> *process_group;
    return s;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    bool all_stopped = true;
    std::error_code ec;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
      long pgrp = 0;
      if (state(process.path() / "stat", &pgrp) == '?' || pgrp != group) continue;
      for (const fs::directory_entry& task : fs::directory_iterator(process.path() / "task", ec)) {
        const char s = state(task.path() / "stat", &pgrp);
        if (s != 'T' && s != 't' && s != 'Z' && s != 'X' && s != '?') all_stopped = false;
      }
    }
    if (all_stopped) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Whether another program (the peer of the office tests) lists the workbooks of the office
// on Connection within Seconds: it answers again. A program of its own, so that nothing of
// this one's link is used to find out.
inline bool AnswersAnotherProgram(const std::string& peer, const std::string& connection,
                                  int seconds) {
  const std::string command = peer + " --list '" + connection + "' >/dev/null 2>&1";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  do {
    if (std::system(command.c_str()) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace kelmor::testing
