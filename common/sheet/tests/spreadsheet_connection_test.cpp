#include "common/sheet/spreadsheet_connection.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", ini), kDefaultOfficeConnection);
  EXPECT_EQ(SpreadsheetConnection("Excel.Application", folder.File("missing.ini")),
            kDefaultOfficeConnection);
  EXPECT_EQ(SpreadsheetConnection("", ""), kDefaultOfficeConnection);
}

}  // namespace
}  // namespace kelmor
