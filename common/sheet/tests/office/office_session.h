// A private headless office for one test program: its own profile folder and pipe,
// started once and ended at the end, with every wait bounded.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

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

}  // namespace kelmor::testing
