#include "common/sheet/spreadsheet_connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/data/testing/scoped_environment.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

TEST(SpreadsheetConnection, ConnectionDescriptionsAreTakenOthersMeanTheDefault) {
  EXPECT_EQ(OfficeConnectionOf("pipe,name=calc"), "pipe,name=calc");
  EXPECT_EQ(
      OfficeConnectionOf(" uno:socket,host=localhost,port=2002;urp;StarOffice.ComponentContext"),
      "socket,host=localhost,port=2002");
  EXPECT_EQ(OfficeConnectionOf("Excel.Application"), "");
  EXPECT_EQ(OfficeConnectionOf(""), "");
}

TEST(SpreadsheetConnection, ProgramSettingsFileNamesTheOffice) {
  TemporaryFolder folder;
  std::string ini = folder.File("Tavrix.ini");
  folder.Put(
      "Tavrix.ini",
      "[Other]\r\n  OleObject=pipe,name=wrong\r\n[EXCEL]\r\n  OleObject=pipe,name=calc7\r\n");
  EXPECT_EQ(SettingsOleObject(ini), "pipe,name=calc7");
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", ini), "pipe,name=calc7");
  // An identifier that is a connection wins over the file.
  EXPECT_EQ(SpreadsheetConnection("pipe,name=own", ini), "pipe,name=own");

  folder.Put("Tavrix.ini", "[EXCEL]\r\n  OleObject=Excel.Application\r\n");
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", ini), DefaultOfficeConnection());
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", folder.File("missing.ini")),
            DefaultOfficeConnection());
  EXPECT_EQ(SpreadsheetConnection("", ""), DefaultOfficeConnection());
}

TEST(SpreadsheetConnection, TheDefaultPipeBelongsToOneUserAndOneOfficeProfile) {
  const std::string pipe = OfficePipeName(1000, "/home/ann/.config");
  EXPECT_EQ(pipe, OfficePipeName(1000, "/home/ann/.config"));
  EXPECT_NE(pipe, OfficePipeName(1001, "/home/ann/.config"));
  EXPECT_NE(pipe, OfficePipeName(1000, "/home/bob/.config"));
  EXPECT_NE(pipe, OfficePipeName(1000, "/srv/jobs/.config"));
  // The office makes a socket file of the name: it must stay short and plain.
  EXPECT_LE(pipe.size(), 48u);
  EXPECT_EQ(pipe.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos);

  TemporaryFolder folder;
  const std::string uid = std::to_string(::getuid());
  const std::string home_a = folder.File("a"), home_b = folder.File("b");
  std::string a, a_again, b, a_by_config;
  {
    ScopedEnvironment env({{"HOME", home_a.c_str()}, {"XDG_CONFIG_HOME", nullptr}});
    a = DefaultOfficeConnection();
    EXPECT_EQ(SpreadsheetConnection("Excel.Application", ""), a);
  }
  {
    const std::string spelled = home_a + "/./";
    ScopedEnvironment env({{"HOME", spelled.c_str()}, {"XDG_CONFIG_HOME", nullptr}});
    a_again = DefaultOfficeConnection();
  }
  {
    ScopedEnvironment env({{"HOME", home_b.c_str()}, {"XDG_CONFIG_HOME", nullptr}});
    b = DefaultOfficeConnection();
  }
  {
    // The profile lives where XDG_CONFIG_HOME says, whatever HOME is.
    const std::string config = home_a + "/.config";
    ScopedEnvironment env({{"HOME", home_b.c_str()}, {"XDG_CONFIG_HOME", config.c_str()}});
    a_by_config = DefaultOfficeConnection();
  }
  EXPECT_TRUE(a.starts_with("pipe,name=kelmor-office-" + uid + "-")) << a;
  EXPECT_EQ(a_again, a);
  EXPECT_EQ(a_by_config, a);
  EXPECT_NE(b, a);
  // A connection in the settings file still wins.
  folder.Put("Tavrix.ini", "[EXCEL]\r\n  OleObject=pipe,name=calc7\r\n");
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", folder.File("Tavrix.ini")),
            "pipe,name=calc7");
}

}  // namespace
}  // namespace kelmor
