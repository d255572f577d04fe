/*
 * Checks the sentences that explain why a workbook cannot be saved or opened. The table works on
 * made-up facts about a file, so a full disk or a read-only mount needs no real one; the last
 * checks read the facts of a real temporary file. Save and open answers are compared side by side,
 * because some obstacles stop a save but not an opening.
 */
#include "common/sheet/workbook_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

// A 100 kB workbook on a file system with 10 MB free, changed by Change.
template <typename Change>
FileFacts Workbook(Change change) {
  FileFacts facts;
  facts.exists = true;
  facts.size = 100000;
  facts.free_space = 10u << 20;
  change(facts);
  return facts;
}

TEST(WorkbookFile, AFailedSaveOrOpenNamesWhatStandsInTheWay) {
  struct Case {
    const char* what;
    FileFacts facts;
    const char* write;
    const char* open;
  };
  // A 100000-byte file needs 2 * 100000 + 65536 = 265536 free bytes to save but just 65536 to
  // open, so 150000 stops the save alone and 0 stops both.
  const std::vector<Case> cases = {
      {"nothing in the way", Workbook([](FileFacts&) {}), "", ""},
      {"read-only mount", Workbook([](FileFacts& f) { f.read_only_mount = true; }),
       "the file system that holds it is mounted read-only", ""},
      {"read-only file", Workbook([](FileFacts& f) {
         // may_write alone gives the permission message; cleared write bits on an existing file
         // turn it into the read-only one.
         f.may_write = false;
         f.writable_bits = false;
       }),
       "the file is read-only", ""},
      {"no permission", Workbook([](FileFacts& f) { f.may_write = false; }),
       "you have no permission to write it or its folder", ""},
      // A save writes the new file before the old one goes.
      {"room for one copy only", Workbook([](FileFacts& f) { f.free_space = 150000; }),
       "no space is left on the file system that holds it", ""},
      {"full", Workbook([](FileFacts& f) { f.free_space = 0; }),
       "no space is left on the file system that holds it",
       "no space is left on the file system that holds it (LibreOffice needs a little to open a "
       "file)"},
      {"free space unknown", Workbook([](FileFacts& f) { f.free_space.reset(); }), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WriteProblemOf(c.facts), c.write);
    EXPECT_EQ(OpenProblemOf(c.facts), c.open);
  }

  TemporaryFolder folder;
  folder.Put("w.ods", "x");
  const FileFacts facts = FactsOf(folder.File("w.ods"));
  EXPECT_TRUE(facts.exists);
  EXPECT_EQ(facts.size, 1u);
  EXPECT_TRUE(facts.may_write);
  EXPECT_TRUE(facts.free_space.has_value());
  EXPECT_EQ(WriteProblem(folder.File("w.ods")), "");
  // Of a folder that is not there nothing is known.
  EXPECT_EQ(WriteProblem("/no/such/folder/w.ods"), "");
}

}  // namespace
}  // namespace kelmor
