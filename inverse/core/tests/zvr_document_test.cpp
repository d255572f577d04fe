/*
 * Checks that a document comes back whole after saving and loading, and how an element list, an
 * equilibrium document and a missing file are read. Loading hands over the System values as text
 * in ne, T and P, while saving takes them from SelectedElements, TemperatureText and PressureText,
 * so a loaded document needs those filled before it is saved again. Files live in a temporary
 * folder, and one SettingsFile serves both directions.
 */
#include "inverse/core/zvr_document.h"

#include <gtest/gtest.h>

#include "common/data/message_log.h"
#include "common/data/testing/grid_rows.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

using testing::GridOf;
using testing::RowsOf;

class ZvrDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    AplMsg().Clear();
    settings_.ProgramName = "Zentrov";
  }

  TemporaryFolder folder_;
  SettingsFile settings_;
};

TEST_F(ZvrDocumentTest, TheDocumentIsWrittenInItsOrderAndReadBackWhole) {
  ZvrDocument d;
  d.ProgramName = "Zentrov";
  d.AboutLine = "Kelmor 1.0";
  // Atomic numbers; the file lists them under ne and once more as the symbols H, C and O.
  d.SelectedElements = {1, 6, 8};
  d.TemperatureText = "25";
  d.Celsius = true;
  d.PressureText = "1.5";
  d.Extrapolation = false;
  // Phases[1] is left without a grid, so the file has no liquid section and the solid one follows
  // the gas directly.
  d.Phases[0] = GridOf({{"Gas", "f (m)", "Ref.'s", "f (c)", "Info.", "Comment"},
                        {"H2", "0.3", "1", "0.3", "", "fed"}});
  d.Phases[2] = GridOf({{"Solid", "a (m)", "Ref.'s", "a (c)", "Info.", "Comment"},
                        {"C", "1", "x", "", "(ext)", ""}});
  d.Records = GridOf({{"C", "T [°C ]"}, {"1", "25"}});
  d.RecordDefinition = GridOf({{"ID", "Description", "Address"}, {"1", "T", "0x 00 00 00 00"}});
  d.GraphLines = {"[GraphDefinition]", "  Count=0"};
  // Each memo line is written with a "#" in front: "#hash" becomes "##hash" and the empty line a
  // lone "#", so both can be read back exactly.
  d.Memo = {"first", "#hash", ""};

  const std::string path = folder_.File("run.zvr");
  ASSERT_EQ(SaveZvrDocument(settings_, path, d), 1);
  const std::vector<std::string> expected_start = {"[Information]",
                                                   "  Created by Kelmor - Zentrov",
                                                   "  Zentrov",
                                                   "  Kelmor 1.0",
                                                   "[System]",
                                                   "  ne=1,6,8.",
                                                   "  Elements=H,C,O ",
                                                   "  T=25 ;C",
                                                   "  P=1.5",
                                                   "  Extrapolation=0",
                                                   "[RefPhaseGas]",
                                                   "Gas\tf (m)\tRef.'s\tf (c)\tInfo.\tComment",
                                                   "H2\t0.3\t1\t0.3\t\tfed",
                                                   "[RefPhaseSolid]"};
  const std::vector<std::string> lines = ZvrDocumentLines(d);
  // Fatal, because the comparison below takes the first 14 lines by iterator.
  ASSERT_GE(lines.size(), expected_start.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14),
            std::vector<std::string>(expected_start.begin(), expected_start.end()));
  // The memo comes last, so its heading and three lines are the final four.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"[Memo]", "#first", "##hash", "#"}));

  ZvrDocument read;
  ASSERT_EQ(LoadZvrDocument(settings_, path, read), 1);
  EXPECT_EQ(read.ne, "1,6,8.");
  // T is the text of the file with its unit mark, not the bare number that was set.
  EXPECT_EQ(read.T, "25 ;C");
  EXPECT_EQ(read.P, "1.5");
  ASSERT_TRUE(read.Phases[0] && read.Phases[2]);
  // A section that was not written comes back as no grid, not as an empty one.
  EXPECT_FALSE(read.Phases[1]);
  EXPECT_EQ(RowsOf(*read.Phases[0]), RowsOf(*d.Phases[0]));
  EXPECT_EQ(RowsOf(*read.Phases[2]), RowsOf(*d.Phases[2]));
  EXPECT_EQ(RowsOf(*read.Records), RowsOf(*d.Records));
  EXPECT_EQ(RowsOf(*read.RecordDefinition), RowsOf(*d.RecordDefinition));
  EXPECT_EQ(read.Memo, d.Memo);

  // Written again from what was read, the file is the same.
  const std::string first = folder_.Get("run.zvr");
  // The save does not use the raw ne, T and P, so the test fills in the fields it does use. The
  // two files can then be compared as whole texts.
  read.AboutLine = d.AboutLine;
  read.SelectedElements = d.SelectedElements;
  read.TemperatureText = "25";
  read.PressureText = "1.5";
  read.Extrapolation = false;
  read.GraphLines = d.GraphLines;
  ASSERT_EQ(SaveZvrDocument(settings_, folder_.File("again.zvr"), read), 1);
  EXPECT_EQ(folder_.Get("again.zvr"), first);
}

TEST_F(ZvrDocumentTest, TheElementListNeedsItsClosingMark) {
  // The dot ends the last number. Without it "1,6,8" gives only 1 and 6, as the 8 may have been
  // cut short.
  const struct {
    std::string value;
    std::vector<int> elements;
  } cases[] = {
      {".", {}},
      {"1,6,8.", {1, 6, 8}},
      {"1,6,8", {1, 6}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadZvrElements(c.value), c.elements) << c.value;

  // A long selection is read whole.
  std::string value;
  std::vector<int> all;
  // Numbers and commas make 9 * 2 + 90 * 3 + 4 * 4 = 304 characters, well over the 255 asked for
  // below.
  for (int i = 1; i <= 103; ++i) {
    value += std::to_string(i) + ",";
    all.push_back(i);
  }
  // Turns the last comma into the closing mark, without which 103 would be dropped.
  value.back() = '.';
  ASSERT_GT(value.size(), 255u);
  EXPECT_EQ(ReadZvrElements(value), all);
}

TEST_F(ZvrDocumentTest, AnEquilibriumDocumentGivesReferenceGridsWithItsActivities) {
  // The file has two liquid sections and a gas section with only a header. Its columns differ from
  // those of a reference grid, so rows cannot be copied across as they are.
  folder_.Put("eq.eql",
              "[System]\r\n  ne=1,8.\r\n  T=1000 ;K \r\n  P=1\r\n"
              "[Liquid1]\r\nDesc=Water\r\n"
              "Liquid\tin\tout\tx\ta\tf\tRel.\tInfo\tT (in)\tComment\r\n"
              "H2O (l)\t1\t0.9\t0.9\t0.95\t\t1\t\t\tnote\r\n"
              "[Liquid2]\r\nDesc=Salt melt\r\n"
              "Liquid\tin\tout\tx\ta\tf\tRel.\tInfo\tT (in)\tComment\r\n"
              "NaCl (l)\t1\t1\t1\t0.5\t\t1\t\t\t\r\n"
              "[Gas1]\r\nDesc=Gas\r\n"
              "Gas\tin\tout\tx\tf\tf\tRel.\tInfo\tT (in)\tComment\r\n");
  ZvrDocument read;
  ASSERT_EQ(LoadZvrDocument(settings_, folder_.File("eq.eql"), read), 1);
  // The blank at the end of the line in the file is gone.
  EXPECT_EQ(read.T, "1000 ;K");
  ASSERT_TRUE(read.Phases[1]);
  // Both liquids share one grid in file order. Only the name and the activity are taken, and the
  // activity moves to column 1, the measured one: 0.95 for H2O and 0.5 for NaCl. Amounts and the
  // note stay behind.
  EXPECT_EQ(RowsOf(*read.Phases[1]),
            (std::vector<std::vector<std::string>>{{"Liquid", "", "", "", "", ""},
                                                   {"H2O (l)", "0.95", "", "", "", ""},
                                                   {"NaCl (l)", "0.5", "", "", "", ""}}));
  EXPECT_FALSE(read.Phases[0]) << "a gas section with no compound gives no grid";
  EXPECT_FALSE(read.Phases[2]);
}

TEST_F(ZvrDocumentTest, AMissingFileIsNotRead) {
  ZvrDocument read;
  // A load that worked gives 1, as in the tests above.
  EXPECT_EQ(LoadZvrDocument(settings_, folder_.File("none.zvr"), read), 0);
}

}  // namespace
}  // namespace kelmor
