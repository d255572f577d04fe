// Vindral's documents and user settings file: what is written, what is read back, and
// the files that are damaged, old or hand-made.
#include "substance/core/vindral_document.h"

#include <gtest/gtest.h>

#include "common/data/message_log.h"
#include "substance/core/tests/pure_substance_fixture.h"

namespace kelmor {
namespace {

// Adds saving and reading to the table fixture, whose test folder and table it uses.
class VindralDocumentTest : public PureSubstanceTableTest {
 protected:
  // Returns the written bytes for searching and comparing. The graph lines are handed to the
  // document as they are, and without them the file has no chart sections.
  std::string Save(const std::string& name, const PureSubstanceTable& table,
                   const CalculatorView& view, std::vector<std::string> graph = {}) {
    const std::string path = folder_.Path(name);
    EXPECT_TRUE(WriteCalculatorDocument(AplStgs(), path, VindralDocument(table, view, graph)));
    return folder_.Read(name);
  }
  // The caller supplies the view, because several settings come back there and not in the table.
  VindralFileRead Read(const std::string& name, PureSubstanceTable& table, CalculatorView& view) {
    return ReadVindralDocument(AplStgs(), folder_.Path(name), table, view);
  }
};

TEST_F(VindralDocumentTest, EverySettingComesBackAndTheFileIsWrittenAgainByteForByte) {
  PureSubstanceTable& table = table_;
  table.CbxSubst = "NaCl / H2O";
  table.History = {"NaCl / H2O", "CO2", "H2O (l)"};
  table.MnuTempC = true;
  table.MnuEkJ = true;
  table.MassUnit = pmKilogram;
  table.MnuDens = true;
  table.CBex = false;
  // The mode is set before the edits are typed, so the constant that follows is a temperature, 100
  // °C, and the range is in bar.
  table.CbxTP = psPressureTable;
  table.CbxTPChange(true);
  table.ETP = "100";
  table.EditV1 = "1";
  table.EditdV = "0.5";
  table.EditV2 = "20";
  table.SGT.SetColWidth(3, 99);
  CalculatorView view;
  view.Frame = {"", false, 10, 20, 640, 480};
  view.SaveByExit = true;
  view.HtmlCopy = true;
  view.MsgFilter = mlDetail;
  view.Look.Font = {"Courier", 11, 0x0000FF, true, false, false, false};
  view.Look.Color = 0x00C0FFEE;
  view.Source = true;
  const std::string first = Save("a.sub", table, view, {"[GB1]", "  Alias=p", "  OC=0"});
  // Follows the settings made above: 1/V for MnuDens, level 6 for mlDetail, kJ and kg for the
  // units. CbxTP names the quantity held constant, which is the temperature in a pressure table.
  EXPECT_NE(first.find("[TableWnd]\r\n  Maximized=0\r\n  Left=10\r\n  Top=20\r\n  Width=640\r\n"
                       "  Height=480\r\n  ConstIdx=1\r\n  Temp=C\r\n  Vol=1/V\r\n  SaveByExit=1\r\n"
                       "  CopyMode=HTML\r\n  MsgFilter=6\r\n  Energy=kJ\r\n  Mass=kg\r\n"
                       "  CbxTP=T [ C ]\r\n  ETP=100\r\n  V1=1\r\n  dV=0.5\r\n  V2=20\r\n"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("  Color=0x00C0FFEE\r\n[GB1]\r\n  Alias=p\r\n"), std::string::npos);
  EXPECT_TRUE(first.starts_with("[Information]\r\n  Created by Kelmor - Pure Substance\r\n"));

  // The document keeps the fluid model it was written with, and brings it back.
  EXPECT_NE(first.find("  grl=" + std::to_string(FluidModel) + "\r\n"), std::string::npos);
  const TFluidModel written = FluidModel;
  // Switches to a model that is sure to differ from the one written, so only the file can bring
  // that one back.
  TDynOprt().SetFluidModel(written == fmIdealGas ? fmGeneralizedRK : fmIdealGas);
  // Emptied here so that the single message counted below comes from reading the file.
  AplMsg().Clear();
  PureSubstanceTable back;
  CalculatorView read_view;
  const VindralFileRead read = Read("a.sub", back, read_view);
  EXPECT_EQ(FluidModel, written);
  EXPECT_EQ(AplMsg().Entries().size(), 1u);
  ASSERT_TRUE(read.File.Loaded);
  EXPECT_TRUE(read.File.IsDocument);
  // The chart source is returned in the result and not put into the view, so the caller decides
  // what to do with it.
  EXPECT_EQ(read.Source, std::optional<bool>(true));
  EXPECT_EQ(back.CbxSubst, table.CbxSubst);
  EXPECT_EQ(back.History, table.History);
  EXPECT_TRUE(back.MnuEkJ);
  // The factor turns J into kJ and has to follow the menu setting that was read.
  EXPECT_DOUBLE_EQ(back.EnergyFactor, 0.001);
  EXPECT_EQ(back.MassUnit, pmKilogram);
  EXPECT_TRUE(back.MnuDens);
  EXPECT_FALSE(back.CBex);
  // The switch also lives in the shared options, outside the table, so both places have to agree
  // after reading.
  EXPECT_FALSE(TDynOprt().Extrapolation);
  EXPECT_TRUE(back.PressureTable());
  // The stored constant is what the edit shows and what the next table is built at.
  EXPECT_EQ(back.ETP, "100");
  // 100 °C plus 273.15; reading sets the constant without an update.
  EXPECT_DOUBLE_EQ(back.PressureConstT, 373.15);
  EXPECT_EQ(back.Label1, "P1 [bar]");
  EXPECT_DOUBLE_EQ(back.RangeDP, 0.5);
  EXPECT_EQ(back.SGT.ColWidth(3), 99);
  EXPECT_EQ(read_view.Look.Font.Name, "Courier");
  EXPECT_EQ(read_view.Look.Color, 0x00C0FFEE);
  EXPECT_TRUE(read_view.SaveByExit);
  EXPECT_TRUE(read_view.HtmlCopy);
  EXPECT_EQ(read_view.MsgFilter, std::optional<int>(mlDetail));

  read_view.Frame = view.Frame;  // the window reads the placement itself
  // Set by hand for the same reason as the frame: reading does not fill it in.
  read_view.Source = true;
  // Comparing whole files also covers the keys that have no check of their own above.
  EXPECT_EQ(Save("b.sub", back, read_view, {"[GB1]", "  Alias=p", "  OC=0"}), first);
  // Saved over: the old version stays as the backup.
  Save("a.sub", back, read_view);
  EXPECT_EQ(folder_.Read("a.~sub"), first);
}

TEST_F(VindralDocumentTest, DamagedOldAndHandMadeFilesAreReadAsFarAsTheyGo) {
  // Each case brings its own check, because the cases look at different parts of the table, the
  // view and the result.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::function<void(const PureSubstanceTable&, const CalculatorView&, const VindralFileRead&)>
        check;
  };
  const std::vector<Case> cases = {
      {"no TableWnd: only the energy factor follows the units",
       {"[SubstanceHistory]", "  S0=Ar", "[Table]", "  CW00=200"},
       [](const PureSubstanceTable& t, const CalculatorView&, const VindralFileRead& r) {
         EXPECT_FALSE(r.File.HasTableWnd);
         // Without the TableWnd section the other sections are passed over too: the history stays
         // empty and the column keeps its width of 64 instead of 200.
         EXPECT_TRUE(t.History.empty());
         EXPECT_EQ(t.SGT.ColWidth(0), 64);
         EXPECT_FALSE(r.Source);
       }},
      {"no CbxTP: a pressure table, whatever ConstIdx says",
       {"[TableWnd]", "  ConstIdx=0", "  LSubstance=N2"},
       [](const PureSubstanceTable& t, const CalculatorView&, const VindralFileRead&) {
         // The mode follows CbxTP alone. ConstIdx=0 would speak for a temperature table, since a
         // pressure table writes 1.
         EXPECT_TRUE(t.PressureTable());
         EXPECT_EQ(t.CbxSubst, "N2");
       }},
      {"CbxTP with bar: a temperature table; history with a gap",
       {"[TableWnd]", "  CbxTP=P [bar]", "[SubstanceHistory]", "  S0=Ar", "  S2=Ne"},
       [](const PureSubstanceTable& t, const CalculatorView&, const VindralFileRead&) {
         // Constant pressure means that the temperature varies, hence a temperature table.
         EXPECT_FALSE(t.PressureTable());
         // S1 is missing; the search goes on past the gap and the list closes up.
         EXPECT_EQ(t.History, (Strings{"Ar", "Ne"}));
       }},
      {"values that are no numbers or levels leave the state",
       {"[TableWnd]", "  CbxTP=P [bar]", "  MsgFilter=-1", "  ETP=", "  V1=cold", "[Table]",
        "  Color=0x000000FF"},
       [](const PureSubstanceTable& t, const CalculatorView& v, const VindralFileRead&) {
         EXPECT_FALSE(v.MsgFilter);
         // An empty constant leaves the default text, while "cold" is shown in its edit as stored
         // and only the number behind it stays at 298.15.
         EXPECT_EQ(t.ETP, "1");
         EXPECT_EQ(t.EditV1, "cold");
         EXPECT_DOUBLE_EQ(t.EnteredT1, 298.15);
         EXPECT_EQ(v.Look.Color, 0xFF);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.Write("case.SUB", CrLfText(c.lines));
    // Table and view are new for each case, so the values left alone are known defaults and not
    // leftovers of the case before.
    PureSubstanceTable table;
    CalculatorView view;
    const VindralFileRead read = Read("case.SUB", table, view);
    ASSERT_TRUE(read.File.Loaded);
    EXPECT_TRUE(read.File.IsDocument);  // ".SUB" counts
    c.check(table, view, read);
  }
}

TEST_F(VindralDocumentTest, UserSettingsFileNeverSwitchesTheChartAndKeeps32Substances) {
  PureSubstanceTable table;
  // Eight more than the file holds. The names equal their keys, so S31 is the last one written and
  // S32 must be absent.
  for (int n = 0; n < 40; ++n) table.History.push_back("S" + std::to_string(n));
  CalculatorView view;
  // Switched on so that the empty result below shows the effect of the settings file, not of a
  // view without a source.
  view.Source = true;
  const std::string text = Save("Test.usr", table, view);
  EXPECT_NE(text.find("  S31=S31\r\n"), std::string::npos);
  EXPECT_EQ(text.find("  S32="), std::string::npos);
  EXPECT_EQ(text.find("CopyMode"), std::string::npos);  // "Text and Tab" writes no key

  PureSubstanceTable back;
  const VindralFileRead read = Read("Test.usr", back, view);
  EXPECT_TRUE(read.File.Loaded);
  EXPECT_FALSE(read.File.IsDocument);
  EXPECT_FALSE(read.Source);
  EXPECT_EQ(back.History.size(), 32u);
  // The missing CopyMode key leaves the view at plain text.
  EXPECT_FALSE(view.HtmlCopy);

  // A file that cannot be read changes nothing.
  back.CbxSubst = "kept";
  EXPECT_FALSE(Read("missing.sub", back, view).File.Loaded);
  EXPECT_EQ(back.CbxSubst, "kept");
}

}  // namespace
}  // namespace kelmor
