/*
 * Checks how an identifier, a settings file and the user's environment decide which office
 * connection is used, and which connections are refused. An identifier that is itself a connection
 * comes first, then OleObject under [EXCEL] in the settings file, then a default pipe made from
 * the user id and the configuration folder. Refusals are tested on connection texts alone and then
 * through CalcApp, whose Start and Attach must fail before the office program is run.
 */
#include "common/sheet/spreadsheet_connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/data/message_log.h"
#include "common/data/testing/scoped_environment.h"
#include "common/data/testing/temporary_folder.h"
#include "common/sheet/calc_app.h"

namespace kelmor {
namespace {

TEST(SpreadsheetConnection, ConnectionDescriptionsAreTakenOthersMeanTheDefault) {
  EXPECT_EQ(OfficeConnectionOf("pipe,name=calc"), "pipe,name=calc");
  // The leading blank, the uno: prefix and everything from the first semicolon on are cut off,
  // which leaves the bare connection.
  EXPECT_EQ(
      OfficeConnectionOf(" uno:socket,host=localhost,port=2002;urp;StarOffice.ComponentContext"),
      "socket,host=localhost,port=2002");
  // An empty result means that the text is no connection, and the choice passes to the settings
  // file or the default.
  EXPECT_EQ(OfficeConnectionOf("Excel.Application"), "");
  EXPECT_EQ(OfficeConnectionOf(""), "");
}

TEST(SpreadsheetConnection, ProgramSettingsFileNamesTheOffice) {
  TemporaryFolder folder;
  std::string ini = folder.File("Tavrix.ini");
  // The same key stands under [Other] first, so a search that ignored sections would return
  // pipe,name=wrong. The indent and the CRLF line ends must not get into the value.
  folder.Put(
      "Tavrix.ini",
      "[Other]\r\n  OleObject=pipe,name=wrong\r\n[EXCEL]\r\n  OleObject=pipe,name=calc7\r\n");
  EXPECT_EQ(SettingsOleObject(ini), "pipe,name=calc7");
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", ini), "pipe,name=calc7");
  // An identifier that is a connection wins over the file.
  EXPECT_EQ(SpreadsheetConnection("pipe,name=own", ini), "pipe,name=own");

  // The value in the file is no connection either, so it is passed over just like a missing file
  // or an empty path.
  folder.Put("Tavrix.ini", "[EXCEL]\r\n  OleObject=Excel.Application\r\n");
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", ini), DefaultOfficeConnection());
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", folder.File("missing.ini")),
            DefaultOfficeConnection());
  EXPECT_EQ(SpreadsheetConnection("", ""), DefaultOfficeConnection());
}

TEST(SpreadsheetConnection, TheDefaultPipeBelongsToOneUserAndOneOfficeProfile) {
  // The same user id and folder must give the same name each time, or a second program would look
  // for the office on another pipe.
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
    // The same folder in another spelling must lead to the same pipe, so the path cannot enter the
    // name as it was typed.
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
    // HOME points to b and the configuration folder belongs to a, so equality with a below proves
    // which of the two decides.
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

TEST(SpreadsheetConnection, ASocketReachesOnlyARunningOfficeOnThisComputer) {
  // The two flags are the expected answers for joining a running office and for starting one. The
  // pipe allows both, a loopback socket only the first, and the other sockets neither.
  struct Case {
    const char* connection;
    bool attach, start;
  } cases[] = {
      {"pipe,name=calc", true, true},
      {"socket,host=localhost,port=2002", true, false},
      {"socket,host=LOCALHOST,port=2002,tcpNoDelay=1", true, false},
      {"socket,host=127.0.0.1,port=2002", true, false},
      {"socket,port=2002,host=127.1.2.3", true, false},
      {"socket,host=::1,port=2002", true, false},
      {"socket,host=0.0.0.0,port=28471", false, false},
      {"socket,host=192.168.1.7,port=2002", false, false},
      {"socket,host=lab7.example.org,port=2002", false, false},
      {"socket,host=127.0.0.256,port=2002", false, false},
      {"socket,host=127.0.0.1.evil.org,port=2002", false, false},
      {"socket,host=localhost.evil.org,port=2002", false, false},
      {"socket,port=2002", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection);
    const std::string attach = OfficeConnectionRefusal(c.connection, false);
    EXPECT_EQ(attach.empty(), c.attach) << attach;
    EXPECT_EQ(OfficeConnectionRefusal(c.connection, true).empty(), c.start);
    if (!attach.empty()) {
      EXPECT_NE(attach.find(std::string("OleObject=") + c.connection), std::string::npos);
      EXPECT_NE(attach.find("loopback"), std::string::npos);
    }
  }
  // Joining this socket is allowed, so the refusal to start needs a reason of its own.
  const std::string start = OfficeConnectionRefusal("socket,host=localhost,port=2002", true);
  EXPECT_NE(start.find("OleObject=socket,host=localhost,port=2002"), std::string::npos) << start;
  EXPECT_NE(start.find("none is started on a network socket"), std::string::npos) << start;
}

// The office program here only leaves a mark: neither a start nor an attach may reach it.
TEST(SpreadsheetConnection, ASocketOleObjectWithAnotherHostIsRefusedBeforeAnyOfficeStarts) {
  TemporaryFolder folder;
  const std::string mark = folder.File("started");
  folder.Put("office", "#!/bin/sh\ntouch '" + mark + "'\nexec sleep 30\n");
  ::chmod(folder.File("office").c_str(), 0700);
  // Emptied first, so that a message of an earlier test cannot satisfy the Contains check below.
  AplMsg().Clear();
  // The first host is not loopback; the second is, but an office is not started on a socket. Both
  // must fail in Start.
  for (const char* connection :
       {"socket,host=0.0.0.0,port=28471", "socket,host=localhost,port=28471"}) {
    SCOPED_TRACE(connection);
    CalcOptions options;
    options.Connection = connection;
    options.OfficeProgram = folder.File("office");
    CalcApp app(options);
    std::string error;
    EXPECT_FALSE(app.Start(true, error));
    EXPECT_NE(error.find(std::string("OleObject=") + connection), std::string::npos) << error;
    EXPECT_EQ(app.OfficePid(), 0);
  }
  CalcOptions options;
  options.Connection = "socket,host=0.0.0.0,port=28471";
  std::string error;
  EXPECT_FALSE(CalcApp(options).Attach(error));
  EXPECT_NE(error.find("host 0.0.0.0 is not this computer"), std::string::npos) << error;
  // The reason goes to the message log as well as to the caller.
  EXPECT_TRUE(AplMsg().Contains(error));
  // Checked last, so that it covers both starts and the attach.
  EXPECT_FALSE(std::filesystem::exists(mark));
}

}  // namespace
}  // namespace kelmor
