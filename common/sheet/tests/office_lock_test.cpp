/*
 * Checks that a LibreOffice lock text is split into the fields of its holder, that the lock beside
 * a workbook is found and worded for the user, and that a lock of this login on this host is told
 * from others. The lock lookup works on files in a temporary folder. The search for a running
 * office is given another such folder in place of /proc, so no office has to run.
 */
#include "common/sheet/office_lock.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/data/testing/scoped_environment.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

TEST(OfficeLock, TheLockFileNamesWhoHoldsTheWorkbook) {
  struct Case {
    const char* text;
    const char* user;  // nullptr: no lock
    const char* host;
    const char* since;
  } cases[] = {
      {"Ann Smith,ann,lab7,13.12.2026 02:40,file:///home/ann/.config/libreoffice/4;", "Ann Smith",
       "lab7", "13.12.2026 02:40"},
      // No name given in the office: the login name.
      {",ann,lab7,13.12.2026 02:40,file:///home/ann/.config/libreoffice/4;", "ann", "lab7",
       "13.12.2026 02:40"},
      {"", nullptr, nullptr, nullptr},
      {"garbage", nullptr, nullptr, nullptr},
      {",,lab7,13.12.2026 02:40,file:///x;", nullptr, nullptr, nullptr},
      {"ann,ann,lab7;", nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<OfficeLock> lock = ParseOfficeLock(c.text);
    // Must end the test on a mismatch: an unexpected lock would otherwise have its User compared
    // with a null pointer.
    ASSERT_EQ(lock.has_value(), c.user != nullptr);
    if (!lock) continue;
    EXPECT_EQ(lock->User, c.user);
    EXPECT_EQ(lock->Host, c.host);
    EXPECT_EQ(lock->Since, c.since);
    EXPECT_EQ(lock->Login, "ann");
  }

  TemporaryFolder folder;
  const std::string book = folder.File("P.ods");
  folder.Put("P.ods", "x");
  // The workbook exists but has no lock file yet, which means no lock.
  EXPECT_FALSE(FindOfficeLock(book));
  EXPECT_EQ(OfficeLockPath(book), folder.File(".~lock.P.ods#"));
  folder.Put(".~lock.P.ods#", ",ann,lab7,13.12.2026 02:40,file:///home/ann/.config/libreoffice/4;");
  const std::optional<OfficeLock> lock = FindOfficeLock(book);
  ASSERT_TRUE(lock);
  // The message takes the file name without its folder; ann comes from the login field because the
  // name field is empty.
  EXPECT_EQ(LockedMessage(book, *lock), "P.ods is locked by ann on lab7 since 13.12.2026 02:40");
}

// A lock of this user on this computer is stale when no office of theirs runs on the
// profile it names.
TEST(OfficeLock, AnOwnLockIsToldFromOthersAndItsOfficeIsLookedFor) {
  char host[256] = {};
  // One byte less than the buffer is offered, so the zeroed last byte ends the name even when it
  // was cut.
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  const std::string login = ::getpwuid(::getuid())->pw_name;
  EXPECT_TRUE(IsOwnLock(OfficeLock{"Me", host, "now", login, ""}));
  EXPECT_FALSE(IsOwnLock(OfficeLock{"Me", "elsewhere", "now", login, ""}));
  EXPECT_FALSE(IsOwnLock(OfficeLock{"Ann", host, "now", login + "x", ""}));

  // A process folder as /proc shows it: an office on a private profile and one on the
  // default profile, which HOME gives.
  TemporaryFolder proc;
  auto process = [&](const std::string& pid, const std::string& cmdline) {
    ASSERT_TRUE(std::filesystem::create_directories(proc.File(pid)));
    std::ofstream(proc.File(pid + "/cmdline"), std::ios::binary) << cmdline;
  };
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes that separate the arguments; as a plain literal the text
  // would end at the first one.
  process("101", "/usr/lib/libreoffice/program/soffice.bin\0--headless\0"
                 "-env:UserInstallation=file:///srv/profile\0"s);
  // A shell with the same option is no office, so /srv/other counts as unused below.
  process("102", "/bin/sh\0-env:UserInstallation=file:///srv/other\0"s);
  EXPECT_TRUE(OfficeRunsOnProfile("file:///srv/profile", proc.Path()));
  EXPECT_TRUE(OfficeRunsOnProfile("file:///srv/profile/", proc.Path()));
  EXPECT_FALSE(OfficeRunsOnProfile("file:///srv/other", proc.Path()));
  // This office names no profile and so counts for the default one: HOME /home/me gives
  // /home/me/.config/libreoffice/4.
  process("103", "/usr/lib/libreoffice/program/soffice.bin\0--norestore\0"s);
  ScopedEnvironment home({{"HOME", "/home/me"}, {"XDG_CONFIG_HOME", nullptr}});
  EXPECT_TRUE(OfficeRunsOnProfile("file:///home/me/.config/libreoffice/4", proc.Path()));
  EXPECT_FALSE(OfficeRunsOnProfile("file:///home/you/.config/libreoffice/4", proc.Path()));
}

}  // namespace
}  // namespace kelmor
