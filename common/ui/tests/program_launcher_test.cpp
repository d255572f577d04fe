// Sibling programs start from the running program's own folder, with their arguments.
#include "common/ui/program_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "common/data/message_log.h"
#include "common/data/testing/temporary_folder.h"
#include "common/data/text_tools.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

// A file that can not be opened reads as an empty string, so a script that never ran shows up as a
// failed comparison.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(ProgramLauncherTest, StartsTheProgramBesideThisOneOrSaysWhereItWasLooked) {
  TestApplication();
  TemporaryFolder folder;
  ASSERT_TRUE(folder.Valid());
  // The folder is shared by the whole process, so it is put back at the end.
  const std::string saved_folder = ApplicationFolder();
  SetApplicationFolder(folder.Path().string());
  const std::string out = folder.File("arguments.txt");
  // Written to a temporary name and renamed, so the file is whole once it exists.
  {
    // The inner block closes the script before it is started; Linux refuses to execute a file that
    // is still open for writing.
    std::ofstream script(folder.File("Brantel"));
    script << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << out << ".tmp' && mv '" << out << ".tmp' '"
           << out << "'\n";
  }
  // A file made by ofstream has no execute permission.
  std::filesystem::permissions(folder.File("Brantel"), std::filesystem::perms::owner_all);

  EXPECT_TRUE(StartSuiteProgram("Brantel", {"/w/my run.eql"}));
  // The started program runs on its own, so its output is polled for, up to 20 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The script prints a bar after each argument. A path split at its space would give
  // "/w/my|run.eql|".
  EXPECT_EQ(ReadWhole(out), "/w/my run.eql|");

  // Emptied first, so that entry 0 can only come from the failing start.
  AplMsg().Clear();
  EXPECT_FALSE(StartSuiteProgram("Morvane"));
  ASSERT_EQ(AplMsg().Entries().size(), 1u);
  EXPECT_EQ(AplMsg().Entries()[0].Id, "E:1901");
  EXPECT_EQ(AplMsg().Entries()[0].Event, folder.File("Morvane") + " can not be started");
  SetApplicationFolder(saved_folder);
  AplMsg().Clear();
}

}  // namespace
}  // namespace kelmor
