/*
 * Checks how the shell prepares XDG_RUNTIME_DIR and QT_QPA_PLATFORM in the process environment.
 * Both tests walk through a list of starting values, set them for one pass with a
 * ScopedEnvironment, call the function under test and read the outcome back with getenv.
 */
#include "common/ui/program_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/data/testing/scoped_environment.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

// True only for a directory of this user with mode exactly 0700. lstat does not follow links, so a
// symbolic link to such a directory is refused, and a null path gives false.
bool IsPrivate(const char* path) {
  struct stat st {};
  return path && ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 0777) == 0700;
}

TEST(ProgramShell, AProgramWithoutARuntimeFolderGetsAPrivateOne) {
  TemporaryFolder folder;
  ::mkdir(folder.File("open").c_str(), 0755);
  ::chmod(folder.File("open").c_str(), 0755);
  ::mkdir(folder.File("own").c_str(), 0700);
  // Both strings are kept in variables because the list below holds pointers into them.
  const std::string own = folder.File("own");
  const std::string open = folder.File("open");
  for (const char* given :
       {static_cast<const char*>(nullptr), "", "/no/such/folder", open.c_str(), own.c_str()}) {
    // A std::string must not be built from a null pointer, so the null case gets a label.
    const std::string was = given ? given : "(none)";
    SCOPED_TRACE(was);
    ScopedEnvironment environment({{"XDG_RUNTIME_DIR", given}});
    EnsureRuntimeFolder();
    const char* now = std::getenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(IsPrivate(now)) << (now ? now : "(none)");
    // Compares addresses, not text: it picks out the one pass that was given this very pointer.
    if (given == own.c_str()) {
      EXPECT_EQ(std::string(now), own);  // a good one is kept
    }
  }
}

// Without a display a run for nobody draws nowhere instead of failing to start; a display,
// or a platform chosen by the caller, is kept, and a program for a user is left to say
// that it has no screen.
TEST(ProgramShell, AnUnattendedRunWithoutADisplayDrawsNowhere) {
  // In expected, null means that no platform may be chosen, whether the variable is unset or
  // empty. The second case shows that empty values count like missing ones.
  struct Case {
    bool unattended;
    const char* platform;
    const char* display;
    const char* wayland;
    const char* expected;
  } cases[] = {
      {true, nullptr, nullptr, nullptr, "offscreen"},
      {true, "", "", "", "offscreen"},
      {true, nullptr, ":0", nullptr, nullptr},
      {true, nullptr, nullptr, "wayland-0", nullptr},
      {true, "minimal", nullptr, nullptr, "minimal"},
      {false, nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.unattended << " " << (c.platform ? c.platform : "-")
                                      << " " << (c.display ? c.display : "-") << " "
                                      << (c.wayland ? c.wayland : "-"));
    ScopedEnvironment environment(
        {{"QT_QPA_PLATFORM", c.platform}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", c.wayland}});
    DrawNowhereWithoutDisplay(c.unattended);
    const char* now = std::getenv("QT_QPA_PLATFORM");
    if (c.expected) {
      ASSERT_NE(now, nullptr);
      EXPECT_STREQ(now, c.expected);
    } else {
      EXPECT_TRUE(now == nullptr || *now == 0) << now;
    }
  }
}

}  // namespace
}  // namespace kelmor
