#include "common/sheet/office_lock.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(lock.has_value(), c.user != nullptr);
    if (!lock) continue;
    EXPECT_EQ(lock->User, c.user);
    EXPECT_EQ(lock->Host, c.host);
    EXPECT_EQ(lock->Since, c.since);
  }

  TemporaryFolder folder;
  const std::string book = folder.File("P.ods");
  folder.Put("P.ods", "x");
  EXPECT_FALSE(FindOfficeLock(book));
  EXPECT_EQ(OfficeLockPath(book), folder.File(".~lock.P.ods#"));
  folder.Put(".~lock.P.ods#", ",ann,lab7,13.12.2026 02:40,file:///home/ann/.config/libreoffice/4;");
  const std::optional<OfficeLock> lock = FindOfficeLock(book);
  ASSERT_TRUE(lock);
  EXPECT_EQ(LockedMessage(book, *lock), "P.ods is locked by ann on lab7 since 13.12.2026 02:40");
}

}  // namespace
}  // namespace kelmor
