/*
 * Builds documents in memory, saves them to files in a temporary folder, loads them again and
 * compares the result with the source, both as lists of lines and as whole files. Sample()
 * supplies the full document that the tests start from and then alter, and Rows turns grids into
 * text that can be compared. Hand-written files cover what the writer itself does not produce:
 * older sections, missing lines and unmarked memos. Save and load share one settings engine per
 * test and answer with 1 for success, 0 for no file and -1 for a failure.
 */
#include "equilibrium/document/eql_document.h"

#include <gtest/gtest.h>
#include "common/data/message_log.h"
#include "common/data/testing/crlf_text.h"
#include "common/data/testing/file_size_limit.h"
#include "common/data/testing/grid_rows.h"
#include "common/data/testing/temporary_folder.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/document/record_definition.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

using testing::GridOf;

// Joins the cells of each row with "|" so that a failed comparison prints readable rows. The
// separator is not escaped: a description such as "H2O out | Water" looks like two cells, so
// expected rows must be written with that in mind.
Strings Rows(const StringGrid& grid) {
  Strings rows;
  for (int r = 0; r < grid.RowCount(); ++r) {
    std::string line;
    for (int c = 0; c < grid.ColCount(); ++c) line += (c ? "|" : "") + grid.Cell(c, r);
    rows.push_back(line);
  }
  return rows;
}

class EqlDocumentTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running without a folder. The message log is
  // shared by the whole process, so it is emptied to let Contains find only messages of the
  // running test.
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    AplMsg().Clear();
    settings_.ProgramName = "Brantel";
  }

  // A system with a gas and a liquid, two records, a record variable, a variation row,
  // a relation and a memo whose lines would otherwise pass for other things.
  static EqlDocument Sample() {
    EqlDocument d;
    d.AboutLine = "Kelmor 1.0";
    EqlSystemSection& s = d.System;
    s.ne = SelectedElementsValue({1, 8});
    s.Elements = ElementSymbolsValue({1, 8}, Periodica());
    s.T = TemperatureValue("25", true);
    s.PVCont = "0";
    s.P = "1";
    s.CalcEnv = "0";
    s.IterStep = "98000";
    s.Precision = "0.01";
    s.IFa = "0.98";
    s.nZero = "1e-23";
    s.Extrapolation = "1";
    s.MaxEntropy = "1";
    s.AutoCorr = "1";
    s.FastIteration = "0";
    s.SlotUnits = {{"DI1", "0"}, {"DO1", "0"}, {"CC1", "0"}};
    // The first member is the phase slot, which decides the section name: slot 1 is written as
    // [Gas1] and slot 3 as [Liquid1]. The caption goes into the Desc line.
    EqlPhaseSection gas{1, "Gas 1", GridOf({{"", "in [g]", "out", "x"}, {"H2", "2", "", ""}})};
    EqlPhaseSection liquid{3, "Water",
                           GridOf({{"", "in", "out", "x"}, {"H2O (l)", "", "55", "1"}})};
    d.Phases = {gas, liquid};
    d.Records = GridOf({{"C", "T [°C ]"}, {"1", "25"}, {"2", "30"}});
    // Going through AddVariable fills the ID column with the running number; the document keeps
    // just the grid, without any parsed addresses.
    RecordDefinition definition;
    definition.AddVariable("T [°C ]", "0x 00 00 00 00");
    d.RecordDefinition = definition.Grid;
    StringGrid variation = NewVariationGrid();
    AddVariationRow(variation, "T[ C ]", "0x 00 00 00 00");
    variation.SetCell(vcBegin, 1, "25");
    d.Variation = variation;
    d.GraphLines = {"[GB1]", "  Alias=Y1", "  OC=0"};
    // Relations is optional and has to be created before a relation can be added to it.
    d.Relations.emplace();
    d.Relations->AddRelation(6, "2", "0.5", "info text");
    // Each memo line is written behind a "#", so the empty line becomes "#" and "[Gas1]" becomes
    // "#[Gas1]", which opens no section when read.
    d.Memo = Strings{"first", "", "[Gas1]", "  indented"};
    return d;
  }

  TemporaryFolder folder_;
  SettingsFile settings_;
};

TEST_F(EqlDocumentTest, WritesTheSectionsInTheirOrder) {
  const Strings lines = EqlDocumentLines([] {
    EqlDocument d = Sample();
    // EqlDocumentLines gets the document alone, with no settings engine, so the program name has
    // to be in the document for the third line to show it.
    d.ProgramName = "Brantel";
    return d;
  }());
  // Values under [System] are indented by two blanks, grid rows are not. Empty cells at the end of
  // a row keep their TABs: the H2 row with cells "H2", "2", "", "" ends in two TABs, so the number
  // of columns survives.
  const Strings expected = {
      "[Information]", "  Created by Kelmor - Equilibrium", "  Brantel", "  Kelmor 1.0",
      "[System]", "  ne=1,8.", "  Elements=H,O ", "  T=25 ;°C", "  PVCont=0", "  P=1",
      "  CalcEnv=0", "  IterStep=98000", "  Precision=0.01", "  IFa=0.98", "  nZero=1e-23",
      "  Extrapolation=1", "  MaxEntropy=1", "  AutoCorr=1", "  FastIteration=0", "  DI1=0",
      "  DO1=0", "  CC1=0",
      "[Gas1]", "Desc=Gas 1", "\tin [g]\tout\tx", "H2\t2\t\t",
      "[Liquid1]", "Desc=Water", "\tin\tout\tx", "H2O (l)\t\t55\t1",
      "[Records]", "C\tT [°C ]", "1\t25", "2\t30",
      "[RecordDefinition]", "ID\tVariable\tAdr.", "1\tT [°C ]\t0x 00 00 00 00",
      "[CalculationVariable]", "ID\tVariable\tBegin\tStep\tLimit\tDependence\tFactor\tAllocation",
      "1\tT[ C ]\t25\t\t\t\t\t0x 00 00 00 00",
      "[GB1]", "  Alias=Y1", "  OC=0",
      "[ActivityCoefficients]", "  Count=1", "  1=Idx:6;A:2;B:0.5;C:info text;",
      "[Memo]", "#first", "#", "#[Gas1]", "#  indented"};
  EXPECT_EQ(lines, expected);
}

TEST_F(EqlDocumentTest, ReadsBackWhatItWroteAndWritesTheSameBytesAgain) {
  const std::string first = folder_.File("first.eql");
  ASSERT_EQ(SaveEqlDocument(settings_, first, Sample()), 1);
  EqlDocument read;
  ASSERT_EQ(LoadEqlDocument(settings_, first, read), 1);

  const EqlDocument sample = Sample();
  EXPECT_EQ(read.System.ne, sample.System.ne);
  EXPECT_EQ(read.System.T, sample.System.T);
  // A key that was never written reads back as no value, not as an empty text.
  EXPECT_EQ(read.System.V, std::nullopt);
  // Fatal on a mismatch, since the next lines index the second phase.
  ASSERT_EQ(read.Phases.size(), 2u);
  EXPECT_EQ(read.Phases[1].Slot, 3);
  EXPECT_EQ(read.Phases[1].Caption, "Water");
  EXPECT_EQ(Rows(read.Phases[1].Grid), Rows(sample.Phases[1].Grid));
  EXPECT_EQ(Rows(*read.Records), Rows(*sample.Records));
  EXPECT_EQ(Rows(*read.RecordDefinition), Rows(*sample.RecordDefinition));
  EXPECT_EQ(Rows(*read.Variation), Rows(*sample.Variation));
  ASSERT_EQ(read.Relations->Count(), 1);
  EXPECT_EQ(ActivityRelations::RelationLine(read.Relations->Relation(1)),
            "Idx:6;A:2;B:0.5;C:info text;");
  EXPECT_EQ(read.Memo, sample.Memo);
  // The graph definition stays in the engine for the chart.
  EXPECT_EQ(settings_.ReadSection("GB1"), 3);

  // The program writes these anew from the selection and the grids.
  read.System.Elements = sample.System.Elements;
  read.System.SlotUnits = sample.System.SlotUnits;
  read.GraphLines = sample.GraphLines;
  const std::string second = folder_.File("second.eql");
  ASSERT_EQ(SaveEqlDocument(settings_, second, read), 1);
  // Comparing the files byte for byte also covers the fields not compared one by one above, such
  // as Precision or IterStep.
  EXPECT_EQ(folder_.Get("second.eql"), folder_.Get("first.eql"));
}

TEST_F(EqlDocumentTest, SystemValues) {
  struct Ne {
    std::string value;
    std::vector<int> indices;
  };
  // The closing dot is optional, a repeated index counts once at its first place (8,8,1 gives
  // 8,1), the order is kept and an entry that is no number is skipped.
  const Ne ne[] = {{".", {}}, {"1,6,8.", {1, 6, 8}}, {"1,6,8", {1, 6, 8}}, {"8,8,1.", {8, 1}},
                   {"", {}},  {"x,2.", {2}}};
  for (const Ne& c : ne) EXPECT_EQ(ReadSelectedElements(c.value), c.indices) << c.value;
  // An empty selection is written as a lone dot, which the first case above reads back as empty.
  EXPECT_EQ(SelectedElementsValue({}), ".");
  EXPECT_EQ(ElementSymbolsValue({}, Periodica()), "");

  std::string text;
  // Starts as true so that the kelvin value has to overwrite it; the second call then has to turn
  // it back.
  bool celsius = true;
  ReadTemperatureValue("298.15 ;K ", text, celsius);
  EXPECT_EQ(text, "298.15");
  EXPECT_FALSE(celsius);
  ReadTemperatureValue(" 25 ;°C", text, celsius);
  EXPECT_EQ(text, "25");
  EXPECT_TRUE(celsius);
}

TEST_F(EqlDocumentTest, OlderAndPartialFilesRead) {
  // A phase section without its Desc line keeps its first row; one with only its header
  // counts as absent; the older record and variation sections are read.
  folder_.Put("old.eql",
              CrLfText({"[System]", "  ne=1,8.", "  PVCont=2", "  V=0.5", "[Gas1]", "\tin\tout",
                        "H2\t1\t", "[Gas2]", "[Solid1]", "Desc=", "C\t\t", "[RecordVariables]",
                        "  RC=3", "  R01=T [°C ];S:0;R:0;C:0;", "  R02=H2O out | Water;C:2;S:3;R:1",
                        "  R03=O n;S:1;R:6;C:-9;", "[VariableCalculation]", "  RC=1",
                        "  R01=X1:300;dX:10;X2:400;S:0;R:0;C:0;D:0;F:1;V:T[ K ];"}));
  EqlDocument d;
  ASSERT_EQ(LoadEqlDocument(settings_, folder_.File("old.eql"), d), 1);
  EXPECT_EQ(d.System.PVCont, "2");
  EXPECT_EQ(d.System.V, "0.5");
  EXPECT_EQ(d.System.T, std::nullopt);
  // Two phases out of three sections: [Gas2] has nothing below its header and is dropped, while
  // [Solid1] counts although its Desc is empty.
  ASSERT_EQ(d.Phases.size(), 2u);
  EXPECT_EQ(d.Phases[0].Slot, 1);
  EXPECT_EQ(d.Phases[0].Caption, "");
  EXPECT_EQ(Rows(d.Phases[0].Grid), (Strings{"|in|out", "H2|1|"}));
  EXPECT_EQ(d.Phases[1].Slot, 6);
  // The file holds one row for this phase; the grid comes back with an empty second row below it.
  EXPECT_EQ(Rows(d.Phases[1].Grid), (Strings{"C||", "||"}));
  EXPECT_EQ(d.Records, std::nullopt);
  // The keys of an old entry may stand in any order: C:2;S:3;R:1 becomes kind 01, slot 03, column
  // 02, row 01. A negative column marks an element value: S:1;R:6;C:-9 becomes kind 02 with 08 as
  // its column field.
  EXPECT_EQ(Rows(*d.RecordDefinition),
            (Strings{"ID|Variable|Adr.", "1|T [°C ]|0x 00 00 00 00",
                     "2|H2O out | Water|0x 01 03 02 01", "3|O n|0x 02 01 08 06"}));
  // X1, dX and X2 become Begin, Step and Limit, D and F become Dependence and Factor, V gives the
  // description, and S, R and C are joined into the address.
  EXPECT_EQ(Rows(*d.Variation),
            (Strings{"ID|Variable|Begin|Step|Limit|Dependence|Factor|Allocation",
                     "1|T[ K ]|300|10|400|0|1|0x 00 00 00 00"}));
  EXPECT_EQ(d.Memo, Strings{});

  // No file: 0, nothing reported; a folder in its place: -1 with error 241.
  EXPECT_EQ(LoadEqlDocument(settings_, folder_.File("none.eql"), d), 0);
  std::filesystem::create_directory(folder_.File("dir.eql"));
  EXPECT_EQ(LoadEqlDocument(settings_, folder_.File("dir.eql"), d), -1);
}

TEST_F(EqlDocumentTest, CellsAndLinesThatLookLikeSectionHeadersStayInTheirSection) {
  // Rows whose first cell opens with "[" and last cell closes with "]" are records, not
  // headers; an indented value that reads like a header opens no section; a memo line of
  // an older file without its "#" comes back whole, multibyte first character included.
  EqlDocument d = Sample();
  // These rows are told from headers by the TAB between their cells, which a real header does not
  // have.
  d.Records = GridOf({{"[1] first", "T [K]"}, {"[Memo]", "[Gas1]"}, {"2", "30"}});
  ASSERT_EQ(SaveEqlDocument(settings_, folder_.File("a.eql"), d), 1);
  EqlDocument read;
  ASSERT_EQ(LoadEqlDocument(settings_, folder_.File("a.eql"), read), 1);
  EXPECT_EQ(Rows(*read.Records), (Strings{"[1] first|T [K]", "[Memo]|[Gas1]", "2|30"}));
  EXPECT_EQ(read.Memo, d.Memo);

  // A one-column grid's row has no TAB: "[]" or "[o]" written as it is would open a
  // section and take the phase's description and first row with it.
  d.Phases = {{3, "Liquid", GridOf({{"[]"}, {"[o]"}, {"x"}})}, {8, "Solid", GridOf({{"[Gas1]"}})}};
  ASSERT_EQ(SaveEqlDocument(settings_, folder_.File("b.eql"), d), 1);
  ASSERT_EQ(LoadEqlDocument(settings_, folder_.File("b.eql"), read), 1);
  ASSERT_EQ(read.Phases.size(), 2u);
  EXPECT_EQ(read.Phases[0].Caption, "Liquid");
  EXPECT_EQ(Rows(read.Phases[0].Grid), (Strings{"[]", "[o]", "x"}));
  EXPECT_EQ(read.Phases[1].Caption, "Solid");
  EXPECT_EQ(read.Phases[1].Grid.Cell(0, 0), "[Gas1]");

  // The lines of [Information] are known by their position, not by a key: the first is the
  // creator, the second the program name. Indentation is what keeps "  [Records]" from opening a
  // section.
  folder_.Put("old.eql", CrLfText({"[Information]", "  [Records]Created by hand", "  [Records]",
                                   "[Memo]", "Æble without a mark", "#marked"}));
  ASSERT_EQ(LoadEqlDocument(settings_, folder_.File("old.eql"), read), 1);
  EXPECT_EQ(read.CreatedBy, "[Records]Created by hand");
  EXPECT_EQ(read.ProgramName, "[Records]");
  // The same document object held three record rows from the load before, so this also shows that
  // loading drops values the new file lacks.
  EXPECT_EQ(read.Records, std::nullopt);
  // The mark is removed only where it is present. Dropping the first byte of every line would cut
  // the two-byte "Æ" in half.
  EXPECT_EQ(read.Memo, (Strings{"Æble without a mark", "marked"}));
}

TEST_F(EqlDocumentTest, FailedWriteKeepsTheOldFile) {
  folder_.Put("doc.eql", "[System]\r\n  T=25 ;°C\r\n");
  const std::string old = folder_.Get("doc.eql");
  EqlDocument big = Sample();
  // 4000 lines of 38 characters are over 150,000 bytes, far beyond the limit of 8192, so the write
  // fails after it has begun.
  big.Memo = Strings(4000, "a line of the memo that fills the disk");
  int result = 0;
  {
    // The limit lives only in this block, so the checks below run without it; the result is
    // declared outside to outlast it.
    FileSizeLimit disk(8192);
    ASSERT_TRUE(disk.Valid());
    result = SaveEqlDocument(settings_, folder_.File("doc.eql"), big);
  }
  EXPECT_EQ(result, -1);
  // The old content must survive whole, which rules out truncating or overwriting the target
  // before the new text is completely written.
  EXPECT_EQ(folder_.Get("doc.eql"), old);
  EXPECT_TRUE(AplMsg().Contains(folder_.File("doc.eql") + " can not be saved !"));
  // A target folder that does not exist fails with the same result as a full disk.
  EXPECT_EQ(SaveEqlDocument(settings_, folder_.File("missing/doc.eql"), Sample()), -1);
}

}  // namespace
}  // namespace kelmor
