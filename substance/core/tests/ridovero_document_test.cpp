// Ridovero's documents and user settings file, and the chart's curves beside the table.
#include "substance/core/ridovero_document.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/real_gas_models.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_encoding.h"
#include "substance/core/reaction_curves.h"
#include "substance/core/tests/example_data.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// Builds reaction tables, writes them as documents into the test folder and reads them back. The
// helpers keep each test to the settings that matter to it.
class RidoveroDocumentTest : public ExampleDataTest {
 protected:
  // The base set-up runs first, so the ideal gas set here is the model in force when a test body
  // starts.
  void SetUp() override {
    ExampleDataTest::SetUp();
    FluidModel = fmIdealGas;
  }
  // Types the equation, the constant and the range as a user would, then presses update. The mode
  // has to be set before: the constant is a pressure in a temperature table and a temperature in a
  // pressure table.
  void Build(ReactionTable& table, const std::string& equation, const std::string& constant,
             const std::string& first, const std::string& step, const std::string& last) {
    table.CbxRidovero = equation;
    table.ETP = constant;
    table.EditV1 = first;
    table.EditdV = step;
    table.EditV2 = last;
    table.ButtonUpdateClick();
  }
  // Returns the bytes of the written file, so that tests can search them or compare two saves. A
  // failed write is reported with EXPECT because ASSERT cannot be used in a function that returns
  // a value.
  std::string Save(const std::string& name, const ReactionTable& table) {
    EXPECT_TRUE(WriteCalculatorDocument(AplStgs(), folder_.Path(name),
                                        RidoveroDocument(table, {}, {})));
    return folder_.Read(name);
  }
  // The view is thrown away, as these tests look only at the table and at the result. The
  // extension in the name decides between document and settings file.
  RidoveroFileRead Read(const std::string& name, ReactionTable& table) {
    CalculatorView view;
    return ReadRidoveroDocument(AplStgs(), folder_.Path(name), table, view);
  }

};

TEST_F(RidoveroDocumentTest, OnlyADocumentRestoresBasisAndMass) {
  ReactionTable table;
  Build(table, "C + O2 = CO2", "1", "100", "100", "500");
  table.CbxRefChange(3);
  table.MassUnit = cmGram;
  const std::string text = Save("a.req", table);
  // Count and Index leave out the equation entry: three substances are counted, and index 3 is the
  // CO2 chosen above, while 0 stands for the equation.
  EXPECT_NE(text.find("[Items]\r\n  Count=3\r\n  Index=3\r\n   1=r: C(s)\r\n"), std::string::npos);
  // The same bytes under another extension, so any difference between the two reads comes from the
  // name alone.
  folder_.Write("a.usr", text);

  ReactionTable from_settings, from_document;
  EXPECT_FALSE(Read("a.usr", from_settings).File.IsDocument);
  EXPECT_EQ(from_settings.RefItems, Strings{"[equation]"});
  EXPECT_EQ(from_settings.MassUnit, cmMol);
  EXPECT_TRUE(Read("a.req", from_document).File.IsDocument);
  EXPECT_EQ(from_document.RefItems, (Strings{"[equation]", "r: C(s)", "r: O2(g)", "p: CO2(g)"}));
  EXPECT_EQ(from_document.CbxRef, 3);
  EXPECT_EQ(from_document.MassUnit, cmGram);
  // Checked before any update, so reading alone has to put the basis and the unit into the
  // heading.
  EXPECT_EQ(from_document.SGT.Cell(1, 0), "dH [J/g-CO2(g)]");
  // The next update finds the chosen substance again and keeps it.
  from_document.ButtonUpdateClick();
  EXPECT_EQ(from_document.CbxRef, 3);
  // The equation makes one CO2, so the value per mol of equation is also the value per mol of CO2,
  // and dividing by 44.0095 g/mol gives it per gram. The tolerance of 1e-5 of the molar value is
  // about 4.4e-4 of the value per gram.
  const double per_mol = TextToFloat(table.SGT.Cell(1, 1));
  EXPECT_NEAR(TextToFloat(from_document.SGT.Cell(1, 1)), per_mol / 44.0095,
              1e-5 * std::fabs(per_mol));
}

TEST_F(RidoveroDocumentTest, HandWrittenAndDamagedBasisLists) {
  struct Case {
    const char* name;
    Strings items;
    const char* mass;
    Strings expected;
    int chosen;
    int mass_unit;
  };
  // A mass unit counts only with a substance as basis. In the second case index 2 does point at an
  // item that is there, yet the list is shorter than its count, so the choice falls back to 0 and
  // kg to mol. The last case puts Count after the items: the order of the keys does not matter.
  const Case cases[] = {
      {"index 0: the equation chosen, per mol whatever the mass says",
       {"  Count=2", "  Index=0", "   1=r: H2(g)", "   2=p: H(g)"}, "g",
       {"[equation]", "r: H2(g)", "p: H(g)"}, 0, cmMol},
      {"fewer items than counted: none chosen",
       {"  Count=3", "  Index=2", "   1=r: H2(g)", "   2=p: H(g)"}, "kg",
       {"[equation]", "r: H2(g)", "p: H(g)"}, 0, cmMol},
      {"a damaged count",
       {"  Count=999999999", "  Index=1", "   1=r: H2(g)"}, "kg", {"[equation]", "r: H2(g)"}, 0,
       cmMol},
      {"a substance chosen", {"  Index=1", "   1=r: H2(g)", "  Count=1"}, "kg",
       {"[equation]", "r: H2(g)"}, 1, cmKilogram},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Strings lines = {"[System]", "  Ridovero= H2 (g) = 2 H (g)", "[Items]"};
    lines.insert(lines.end(), c.items.begin(), c.items.end());
    // The mass stands after the items in the file, so its unit is judged against the basis list
    // read before it or with it.
    lines.insert(lines.end(), {"[TableWnd]", std::string("  Mass=") + c.mass, "  ConstIdx=0"});
    folder_.Write("case.req", CrLfText(lines));
    ReactionTable table;
    Read("case.req", table);
    EXPECT_EQ(table.RefItems, c.expected);
    EXPECT_EQ(table.CbxRef, c.chosen);
    EXPECT_EQ(table.MassUnit, c.mass_unit);
    // The blank after the equals sign belongs to the value and is kept.
    EXPECT_EQ(table.StatusEquation, " H2 (g) = 2 H (g)");
  }
}

TEST_F(RidoveroDocumentTest, ModeConstantAndRangesComeBackAsStored) {
  ReactionTable table;
  table.CbxTP = cmPressureTable;
  table.CbxTPChange(true);
  Build(table, "H2 + 1/2O2 = H2O", "100", "1", "1", "5");  // 100 °C
  table.EditV2 = "7";  // typed, not tabulated
  const std::string first = Save("p.req", table);
  EXPECT_NE(first.find("  ConstIdx=1\r\n  Temp=C\r\n"), std::string::npos);
  EXPECT_NE(first.find("  T=100\r\n"), std::string::npos);

  ReactionTable back;
  // Starts in the other mode, so the pressure table can come only from the file.
  back.CbxTP = cmTemperatureTable;
  Read("p.req", back);
  EXPECT_TRUE(back.PressureTable());
  // 100 °C is 373.15 K: the edit keeps the typed text while the constant is held in kelvin.
  EXPECT_DOUBLE_EQ(back.ConstT, 373.15);
  EXPECT_EQ(back.ETP, "100");
  EXPECT_EQ(back.EditV2, "7");
  EXPECT_EQ(back.Label1, "P1 [bar]");
  // A second save from the table just read must give the same bytes, which covers the keys not
  // checked one by one.
  EXPECT_EQ(Save("q.req", back), first);

  // A temperature table's document opens in a temperature table.
  ReactionTable temperature;
  Build(temperature, "H2 + 1/2O2 = H2O", "2", "100", "50", "300");
  Save("t.req", temperature);
  // Reads into the table that is still in pressure mode, so the mode, label and range all have to
  // be switched back; the end of the range becomes 300 + 273.15 = 573.15 K.
  Read("t.req", back);
  EXPECT_FALSE(back.PressureTable());
  EXPECT_EQ(back.ETP, "2");
  EXPECT_EQ(back.Label1, "T1 [ C ]");
  EXPECT_DOUBLE_EQ(back.RangeT2, 573.15);
}

// ---- the curves ----

TEST_F(RidoveroDocumentTest, CurvesPassThroughTheTableCellsAndLeaveOutHugeK) {
  ReactionTable table;
  table.MnuTempC = false;
  table.CbxTPChange(false);
  table.MnuEkJ = true;
  Build(table, "CO + H2O = CO2 + H2", "3", "400", "100", "1500");
  ASSERT_EQ(table.ErrorCode, reNone);
  ReactionCurves curves;
  curves.BeforePlot(table);
  std::array<bool, kReactionCurves + 1> shown;
  shown.fill(true);
  // Leads from the curve number to the table quantity, and ColumnMap leads from there to the
  // column. Curves count from 1, so entry 0 is only a filler.
  constexpr int kQuantity[kReactionCurves + 1] = {0, rqDH, rqDS, rqDG, rqK, rqPdVg, rqTdS, rqDCp};
  for (int row = 1; row < table.SGT.RowCount(); ++row) {
    const std::string& tp = table.SGT.Cell(table.ColumnMap[rqTP], row);
    if (tp.starts_with("{")) continue;  // a phase-change mark
    const double t = TextToFloat(tp);
    ASSERT_EQ(curves.PlotColumn(t, shown).size(), 7u) << t;
    for (int curve = 1; curve <= kReactionCurves; ++curve) {
      const double cell = TextToFloat(table.SGT.Cell(table.ColumnMap[kQuantity[curve]], row));
      // The relative part allows for the rounding of the cell text, the absolute part for cells at
      // or near zero.
      EXPECT_NEAR(curves.Current[curve], cell, 2e-7 * std::fabs(cell) + 1e-9) << t << " " << curve;
    }
  }

  // A pressure table at 25 °C: the curves at 298.15 K, as the table's rows.
  ReactionTable pressure;
  pressure.CbxTP = cmPressureTable;
  pressure.CbxTPChange(true);
  Build(pressure, "H2 + 1/2O2 = H2O", "25", "1", "1", "3");
  curves.BeforePlot(pressure);
  curves.PlotColumn(2, shown);
  // Curve 3 is rqDG. Row 0 holds the headings and the pressures run 1, 2, 3, so row 2 is the row
  // for the 2 plotted above.
  EXPECT_NEAR(curves.Current[3], TextToFloat(pressure.SGT.Cell(3, 2)), 1e-3);
  // Where ln K reaches 400 the K curve leaves a gap; the others go on.
  ReactionTable huge;
  Build(huge, "4Al + 3O2 = 2Al2O3", "1", "25", "25", "100");
  curves.BeforePlot(huge);
  const std::vector<CurveSegment> segments = curves.PlotColumn(50, shown);
  // Seven curves less the one for K, which is number 4 in the order of kQuantity.
  EXPECT_EQ(segments.size(), 6u);
  EXPECT_FALSE(curves.HasValue[4]);
}

}  // namespace
}  // namespace kelmor
