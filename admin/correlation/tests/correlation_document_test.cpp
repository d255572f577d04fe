/*
 * Writes correlation documents (.tdc) and reaction measurements (.rms) to a temporary folder, then
 * checks the raw text and what loading it gives. The round trip fills every part of a document,
 * saves it, loads it into new objects and compares both sides as lists of strings. Other tests
 * start from hand-written files or settings, to cover sections that are replaced, absent or
 * invalid. The example database is read before each test, because the filled reaction has to pass
 * its check.
 */
#include "admin/correlation/correlation_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/correlation/tests/correlation_fixture.h"
#include "common/data/database.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

class CorrelationDocumentTest : public testing::CorrelationTest {
 protected:
  // The base SetUp has to run first: it saves FluidModel, which is changed here and put back in
  // TearDown. A failed ASSERT in SetUp keeps the test body from running.
  void SetUp() override {
    CorrelationTest::SetUp();
    ASSERT_TRUE(folder_.Valid());
    FluidModel = fmIdealGas;
    ASSERT_GT(Database().ReadDatabase(KELMOR_SOURCE_DIR "/data/Kelmor.tdb"), 500);
  }

  // Data in every part of a document.
  void Fill(CorrelationData& correlation, ReactionData& reaction) {
    correlation.SGCData.SetCell(kDataMark, 1, "#");
    correlation.SGCData.SetCell(kDataT, 1, "300");
    correlation.SGCData.SetCell(kDataCp, 2, "37.1");
    // The rows between 2 and 31 stay empty, so a writer or reader that dropped empty rows would
    // move this comment and fail the comparison.
    correlation.SGCData.SetCell(kDataComment, 31, "last row");
    correlation.SGCDataSet.SetCell(1, 0, "0.999000000");
    correlation.SGCDataSet.SetCell(1, dfSubstance, "COx");
    correlation.SGCDataSet.SetCell(1, dfRef, "[NASA-Glenn fit:CO2] [0]");
    // The order is Form, Cp, H, S, G, which the saved text shows as Cp(T)Idx=8 and 0, 1, 1, 0.
    correlation.Parameters = {8, false, true, true, false};
    reaction.Equation = "CO + 1/2O2 = CO2(g)";
    reaction.PressureText = "2.5";
    reaction.KfTForm = 1;
    reaction.KUnitIndex = ReactionData::kMinusLogK;
    reaction.Celsius = true;
    // Has to follow the two unit settings, since it writes them into the header cells that are
    // saved with the table.
    reaction.SetupHeaders();
    reaction.Tables[ReactionData::kKfT].SetCell(1, 1, "500");
    reaction.Tables[ReactionData::kDSFfT].SetCell(2, 3, "-280000");
    reaction.Tables[ReactionData::kSFfT].SetCell(5, 1, "a comment");
    // A failed ASSERT here leaves only Fill, not the test that called it.
    ASSERT_TRUE(reaction.Check());
    // Third compound of the equation after CO and O2, which the document stores counted from zero
    // as SubIdx=2.
    reaction.ChosenCompound = "CO2 (g)";
  }

  // Everything a document keeps, as one text per part.
  static Strings Parts(const CorrelationData& correlation, const ReactionData& reaction) {
    auto grid_text = [](const StringGrid& grid) {
      // The size goes in front of the cells, so grids that differ only in empty rows or columns do
      // not compare equal.
      std::string text = std::to_string(grid.RowCount()) + "x" + std::to_string(grid.ColCount());
      for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) text += "|" + grid.Cell(c, r);
      return text;
    };
    Strings parts = {grid_text(correlation.SGCData), grid_text(correlation.SGCDataSet)};
    for (const StringGrid& table : reaction.Tables) parts.push_back(grid_text(table));
    const CorrelationParameters& p = correlation.Parameters;
    // The flags become 0 or 1, so the values set in Fill give "80110".
    parts.push_back(std::to_string(p.Form) + std::to_string(p.UseCp) + std::to_string(p.UseH) +
                    std::to_string(p.UseS) + std::to_string(p.UseG));
    parts.push_back(reaction.Equation + "|" + reaction.PressureText + "|" +
                    reaction.ChosenCompound + "|" + std::to_string(reaction.KfTForm) + "|" +
                    std::to_string(reaction.KUnitIndex) + std::to_string(reaction.Celsius));
    return parts;
  }

  TemporaryFolder folder_;
  SettingsFile settings_;
};

TEST_F(CorrelationDocumentTest, ACorrelationDocumentReadsBackAsItWasWritten) {
  CorrelationData correlation;
  ReactionData reaction;
  Fill(correlation, reaction);
  correlation.Changed = true;
  const std::string file = folder_.File("co2.tdc");
  int graphic_calls = 0;
  // The callback adds a section of its own while the document is being saved; the expected text
  // below has it directly after [Parameters].
  ASSERT_EQ(SaveCorrelationDocument(file, correlation, reaction,
                                    [&](SettingsFile& settings) {
                                      ++graphic_calls;
                                      settings.AppendSection("Graphic", {"  X=1"});
                                    },
                                    settings_),
            1);
  EXPECT_EQ(graphic_calls, 1);
  const std::string text = folder_.Get("co2.tdc");
  EXPECT_TRUE(text.starts_with("[Information]\r\n  Created by Kelmor - Database Administration - "
                               "Correlation\r\n"))
      << text;
  // The fragments fix the line ends, the tabs and the order of the sections. A data row keeps the
  // tabs of its empty cells, so "#" and 300 are followed by five more tabs.
  for (const char* line :
       {"\r\n[Data]\r\nn\tT [K]\tCp[J/mol K]\tH [J/mol]\tS [J/mol K]\tG [J/mol]\tComment\r\n"
        "#\t300\t\t\t\t\t\r\n",
        "\r\n[DataSet]\r\nCorr.:\t0.999000000\r\n", "\r\n[Ridovero]\r\n  Equation=CO + 1/2O2 = "
        "CO2(g)\r\n  P=2.5\r\n  SubIdx=2\r\n  KfTidx=1\r\n[Parameters]\r\n  Cp(T)Idx=8\r\n  Cp=0\r\n"
        "  H=1\r\n  S=1\r\n  G=0\r\n[Graphic]\r\n  X=1\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  CorrelationData read;
  ReactionData read_reaction;
  // Set beforehand, so that the false value checked below can only come from loading.
  read.Changed = true;
  ASSERT_TRUE(LoadCorrelationDocument(file, read, read_reaction, settings_));
  EXPECT_EQ(Parts(read, read_reaction), Parts(correlation, reaction));
  EXPECT_EQ(read.FileName, file);
  EXPECT_FALSE(read.Changed);
  EXPECT_EQ(read_reaction.RidoveroChecked, -1) << "a loaded equation is checked anew";
}

TEST_F(CorrelationDocumentTest, ReactionMeasurementsReplaceTheirSectionsAndKeepTheOthers) {
  const std::string file = folder_.File("co2.rms");
  // One section that the save does not own, and two that it has to replace; the word "old" must be
  // gone afterwards.
  folder_.Put("co2.rms", "[Notes]\r\n  kept=1\r\n[KfT]\r\nold\r\n[Ridovero]\r\n  Equation=old\r\n");
  CorrelationData correlation;
  ReactionData reaction;
  Fill(correlation, reaction);
  ASSERT_EQ(SaveReactionMeasurement(file, reaction, settings_), 1);
  // The second save meets the sections written by the first and must replace them, not append them
  // again. As both saves write the same text, the backup of the first result equals the final
  // file.
  ASSERT_EQ(SaveReactionMeasurement(file, reaction, settings_), 1);
  const std::string text = folder_.Get("co2.rms");
  for (const char* section : {"[Notes]", "[KfT]", "[KfT(int)]", "[dSFfT]", "[SFfT]", "[Ridovero]"}) {
    const size_t first = text.find(section);
    EXPECT_NE(first, std::string::npos) << section;
    EXPECT_EQ(text.find(section, first + 1), std::string::npos) << section << " twice";
  }
  EXPECT_NE(text.find("  kept=1"), std::string::npos);
  EXPECT_EQ(text.find("old"), std::string::npos);
  // Only the equation and P are stored here, without the SubIdx of a full document, so loading
  // falls back to the first compound.
  EXPECT_TRUE(text.ends_with("[Ridovero]\r\n  Equation=CO + 1/2O2 = CO2(g)\r\n  P=2.5\r\n"));
  EXPECT_EQ(folder_.Get("co2.~rms"), text) << "the file before the second save";

  ReactionData read;
  ASSERT_TRUE(LoadReactionMeasurement(file, read, settings_));
  EXPECT_EQ(read.Equation, "CO + 1/2O2 = CO2(g)");
  EXPECT_EQ(read.PressureText, "2.5");
  EXPECT_EQ(read.ChosenCompound, "CO (g)") << "no SubIdx: the first compound";
  // [Ridovero] holds no unit, so both units come back through the header texts of the K table.
  EXPECT_EQ(read.KUnitIndex, ReactionData::kMinusLogK);
  EXPECT_TRUE(read.Celsius);
  EXPECT_EQ(read.Tables[ReactionData::kSFfT].Cell(5, 1), "a comment");
}

TEST_F(CorrelationDocumentTest, AnOlderDocumentWithReferencesOnly) {
  // Two data columns, short headers and a [References] section in place of [DataSet]: loading has
  // to widen the grid, restore the headers and put the references into their dataset fields.
  folder_.Put("old.tdc",
              "[Data]\r\nn\tT\r\n1\t400\r\n[References]\r\n  Tref=298.15\r\n  Href=-1000\r\n"
              "  Sref=200\r\n  Tc=304.1\r\n  Pc=73.8\r\n");
  CorrelationData correlation;
  ReactionData reaction;
  ASSERT_TRUE(LoadCorrelationDocument(folder_.File("old.tdc"), correlation, reaction, settings_));
  EXPECT_EQ(correlation.SGCDataSet.Cell(1, dfTRef), "298.15");
  EXPECT_EQ(correlation.SGCDataSet.Cell(1, dfTc), "304.1");
  EXPECT_EQ(correlation.SGCDataSet.Cell(1, dfPc), "73.8");
  EXPECT_EQ(correlation.SGCDataSet.Cell(0, dfTc), "Tc [K]");
  EXPECT_EQ(correlation.SGCData.Cell(1, 0), "T [K]") << "the headers come back";
  EXPECT_EQ(correlation.SGCData.Cell(1, 1), "400");
  EXPECT_EQ(correlation.SGCData.ColCount(), kDataColumnCount);
}

TEST_F(CorrelationDocumentTest, MissingFilesChangeNothing) {
  CorrelationData correlation;
  ReactionData reaction;
  // Values that a failed load would wipe out if it cleared the data before finding that the file
  // is missing.
  correlation.SGCData.SetCell(kDataT, 1, "300");
  correlation.FileName = "kept.tdc";
  EXPECT_FALSE(LoadCorrelationDocument(folder_.File("none.tdc"), correlation, reaction, settings_));
  EXPECT_FALSE(LoadReactionMeasurement(folder_.File("none.rms"), reaction, settings_));
  EXPECT_EQ(Logged("E:281"), Strings{"File does not exist: " + folder_.File("none.tdc")});
  EXPECT_EQ(Logged("E:324"), Strings{"File does not exist: " + folder_.File("none.rms")});
  EXPECT_EQ(correlation.SGCData.Cell(kDataT, 1), "300");
  EXPECT_EQ(correlation.FileName, "kept.tdc");
  // An empty file name gives -1, where a successful save gives 1.
  EXPECT_EQ(SaveCorrelationDocument("", correlation, reaction, {}, settings_), -1);
  EXPECT_EQ(SaveReactionMeasurement("", reaction, settings_), -1);
}

TEST_F(CorrelationDocumentTest, ParametersAreReadOnlyWhenValid) {
  settings_.ResetSettings();
  settings_.AppendSection("Parameters", {"Cp(T)Idx=12", "Cp=1", "H=yes"});
  CorrelationParameters parameters;
  // The starting values differ from what the settings say, so the checks can tell kept from
  // overwritten: the invalid index 12 leaves Form at 6, while the absent G turns UseG off.
  parameters.Form = 6;
  parameters.UseG = true;
  ReadCorrelationParameters(settings_, parameters);
  EXPECT_EQ(parameters.Form, 6);
  EXPECT_TRUE(parameters.UseCp);
  // Of the texts used here only "1" checks a box; "yes" leaves it unchecked.
  EXPECT_FALSE(parameters.UseH);
  EXPECT_FALSE(parameters.UseG) << "absent is unchecked";
}

}  // namespace
}  // namespace kelmor
