// A second program for the office tests. "--list CONNECTION" attaches to the office and
// prints its workbooks, one "name TAB path" line each (exit 2 when it cannot attach).
// "--no-office-left" ends every office that a sheet test left behind and fails if there
// was one.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "common/sheet/calc_app.h"
#include "common/sheet/tests/office/office_session.h"

namespace {

int List(const std::string& connection) {
  kelmor::CalcOptions options;
  options.Connection = connection;
  kelmor::CalcApp app(options);
  std::string error;
  if (!app.Attach(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  try {
    for (const kelmor::WorkbookInfo& book : app.Workbooks())
      std::printf("%s\t%s\n", book.Name.c_str(), book.Path.c_str());
  } catch (const kelmor::SheetError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 3;
  }
  return 0;
}

int NoOfficeLeft() {
  const std::string marker =
      std::string("-env:UserInstallation=file://") + kelmor::testing::kProfilePrefix;
  int left = 0;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  while (dirent* entry = readdir(proc)) {
    std::string name = entry->d_name;
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file("/proc/" + name + "/cmdline", std::ios::binary);
    std::string cmdline((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (cmdline.find(marker) == std::string::npos) continue;
    pid_t pid = std::stoi(name);
    if (pid == getpid()) continue;
    std::printf("office left running: pid %d\n", pid);
    ++left;
    pid_t group = getpgid(pid);
    if (group > 1 && group != getpgrp()) kill(-group, SIGKILL);
    kill(pid, SIGKILL);
  }
  closedir(proc);
  return left == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--list" && argc > 2) return List(argv[2]);
  if (mode == "--no-office-left") return NoOfficeLeft();
  std::fprintf(stderr, "usage: kelmor_sheet_peer --list CONNECTION | --no-office-left\n");
  return 64;
}
