/*
 * Checks FitHeatCapacity mostly by round trips: a table of Cp, H, S and G is generated from known
 * coefficients and fitted, and the coefficients in the dataset grid are compared with those put
 * in. The dataset is input and output at once: the fit takes the reference values from it, and the
 * critical data for a real gas, and writes coefficients, temperature range and quality into it.
 * Results also arrive through shared state, the solver LiGlSys() and the message log, and the
 * global FluidModel steers the fit, so the order of fits and checks within a test matters.
 */
#include "admin/correlation/heat_capacity_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "admin/correlation/tests/correlation_fixture.h"
#include "common/data/least_squares_system.h"
#include "common/data/real_gas_models.h"

namespace kelmor {
namespace {

using testing::CorrelationTest;
using testing::DataTable;
using testing::DatasetGrid;
using testing::Polynomial;

// Half a unit of the 8th significant digit: what FloatToText8 may have rounded away.
double EightDigits(double value) {
  // For 15.52125237 the logarithm 1.19 is floored to 1, so the tolerance is 0.5 * 10^(1-7) = 5e-7,
  // half a unit of the last digit in 15.521252. Zero has no logarithm to take and gets a bound
  // that in practice demands an exact zero.
  return value == 0 ? 1e-300 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 7);
}

class HeatCapacityFit : public CorrelationTest {
 protected:
  void SetUp() override {
    CorrelationTest::SetUp();
    }
  // All four kinds of data are fitted unless a test switches some off, so a call with a single
  // false after the form leaves out Cp alone. The dataset is changed in place.
  HeatCapacityFitResult Fit(const StringGrid& data, StringGrid& dataset, int form, bool cp = true,
                            bool h = true, bool s = true, bool g = true) {
    HeatCapacityFitOptions options;
    options.Form = form;
    options.UseCp = cp;
    options.UseH = h;
    options.UseS = s;
    options.UseG = g;
    options.TimeStamp = false;
    return FitHeatCapacity(data, dataset, options);
  }
};

// Sulphur (s), dataset 195 of the example database, has the form a + b t + c/t² + d t²;
// data generated from its coefficients over a wide range and fitted with form 8 (which
// adds f t³) give the printed coefficients back and f = 0.
TEST_F(HeatCapacityFit, DataOfAnExampleDatasetFittedWithForm8GiveItsCoefficientsBack) {
  Polynomial sulphur;
  sulphur.sr = 32.07;
  sulphur.a = 15.52125237;
  sulphur.b = 35.38772067;
  sulphur.c = -0.08611427629;
  sulphur.d = -27.14897265;
  // 49 temperatures, 300 to 1500 K in steps of 25, with row 0 as header: four kinds of data give
  // the 196 equations expected below.
  const StringGrid data = DataTable(sulphur, 300, 1500, 25);
  StringGrid dataset = DatasetGrid("(s)", sulphur);
  const HeatCapacityFitResult result = Fit(data, dataset, 8);
  ASSERT_TRUE(result.Done) << LiGlSys().StatusText;
  EXPECT_EQ(result.Equations, 4 * (data.RowCount() - 1));
  const double printed[] = {sulphur.a, sulphur.b, sulphur.c, sulphur.d, 0, 0};
  for (int term = kTermA; term <= kTermD; ++term) {
    // The solution to the printed digits, the grid to its own eight.
    EXPECT_NEAR(LiGlSys().Coefficient(term + 1), printed[term], 5e-11 * std::fabs(printed[term]))
        << "term " << term;
    EXPECT_NEAR(TextToFloat(dataset.Cell(1, dfCpA + term)), printed[term],
                EightDigits(printed[term]))
        << "term " << term;
  }
  // The unknowns are numbered from 1 through the terms the form has, not through all six. Form 8
  // has no e, so its fifth unknown is f.
  EXPECT_NEAR(LiGlSys().Coefficient(5), 0, 1e-9);
  EXPECT_EQ(dataset.Cell(1, dfCpE), "0");  // not fitted by form 8
  EXPECT_EQ(dataset.Cell(0, 0), "Corr.:");
  EXPECT_EQ(dataset.Cell(1, 0), " 1.000000000");
  EXPECT_EQ(dataset.Cell(1, dfTMin), "300");
  EXPECT_EQ(dataset.Cell(1, dfTMax), "1500");
  EXPECT_EQ(Logged("I:716"), std::vector<std::string>{"Correlation:  1.000000000"});
}

// All six coefficients of carbon dioxide (dataset 139) from its H, S and G alone.
TEST_F(HeatCapacityFit, TheFullFormFromHSAndGRows) {
  const Polynomial co2 = testing::CarbonDioxide();
  const StringGrid data = DataTable(co2, 298.15, 1000, 10);
  StringGrid dataset = DatasetGrid("(g)", co2);
  ASSERT_TRUE(Fit(data, dataset, 5, false).Done) << LiGlSys().StatusText;
  const double printed[] = {co2.a, co2.b, co2.c, co2.d, co2.e, co2.f};
  for (int term = kTermA; term < kCpTermCount; ++term)
    EXPECT_NEAR(TextToFloat(dataset.Cell(1, dfCpA + term)), printed[term],
                EightDigits(printed[term]))
        << "term " << term;
}

// A real gas: measured H, S and G hold the fluid model's residual at 1 bar, which the fit
// removes so that the coefficients are those of the ideal part. Without the model
// (ideal gas) the same data give other coefficients.
TEST_F(HeatCapacityFit, TheResidualOfARealGasIsRemovedBeforeTheFit) {
  Polynomial co2 = testing::CarbonDioxide();
  co2.e = co2.f = 0;  // form 3
  // The same two numbers are written into the dataset as text further down. They have to agree,
  // because the fit computes the residual to remove from the dataset's Tc and Pc, while the data
  // get theirs from these.
  const double tc = 304.12, pc = 73.74;  // [K], [bar]
  StringGrid data = DataTable(co2, 320, 1000, 20);
  RealGasModels model;
  for (int row = 1; row < data.RowCount(); ++row) {
    const double t = TextToFloat(data.Cell(kDataT, row));
    ASSERT_TRUE(model.VirialResiduals(fmGeneralizedRK, t, tc, 1, pc));
    // Written with 17 digits, enough to carry a double through text unchanged; fewer would add an
    // error of their own to the comparison at eight digits.
    data.SetCell(kDataH, row, FloatToTextF(co2.H(t) + model.HRes, 17, 0));
    data.SetCell(kDataS, row, FloatToTextF(co2.S(t) + model.SRes, 17, 0));
    data.SetCell(kDataG, row, FloatToTextF(co2.G(t) + model.GRes, 17, 0));
  }
  StringGrid dataset = DatasetGrid("(g)", co2);
  dataset.SetCell(1, dfTc, "304.12");
  dataset.SetCell(1, dfPc, "73.74");

  FluidModel = fmGeneralizedRK;
  ASSERT_TRUE(Fit(data, dataset, 3, false).Done);
  const double printed[] = {co2.a, co2.b, co2.c, co2.d};
  for (int term = kTermA; term <= kTermD; ++term)
    EXPECT_NEAR(TextToFloat(dataset.Cell(1, dfCpA + term)), printed[term],
                EightDigits(printed[term]))
        << "term " << term;

  // The second fit overwrites the coefficients in the same dataset. The residual now stays in the
  // data and moves a by more than 0.01, which shows that the first fit did not pass for lack of an
  // effect.
  FluidModel = fmIdealGas;
  ASSERT_TRUE(Fit(data, dataset, 3, false).Done);
  EXPECT_GT(std::fabs(TextToFloat(dataset.Cell(1, dfCpA)) - co2.a), 0.01);
}

// A monatomic gas has a constant Cp: every observation alike, a perfect fit, quality 1
// (the variance of equal observations is no failure).
TEST_F(HeatCapacityFit, AConstantCpIsAPerfectFit) {
  Polynomial argon;
  argon.sr = 154.846663;
  argon.a = 20.786275;
  const StringGrid data = DataTable(argon, 300, 3000, 100);
  StringGrid dataset = DatasetGrid("(g)", argon);
  // Form 0 has the constant alone. Form 3 adds b, c and d, which have nothing left to explain, and
  // must still solve and keep a.
  for (int form : {0, 3}) {
    SCOPED_TRACE("form " + std::to_string(form));
    const HeatCapacityFitResult cp_only = Fit(data, dataset, form, true, false, false, false);
    ASSERT_TRUE(cp_only.Done) << LiGlSys().StatusText;
    EXPECT_EQ(cp_only.Quality, 1);
    EXPECT_NEAR(TextToFloat(dataset.Cell(1, dfCpA)), 20.786275, 1e-6);
  }
  EXPECT_TRUE(Logged("E:729").empty());
}

TEST_F(HeatCapacityFit, CpAloneNeedsNoReferenceAndOneRowSolvesTheConstantForm) {
  StringGrid data(kDataColumnCount, 2);
  data.SetCell(kDataT, 1, "500");
  data.SetCell(kDataCp, 1, "37.5");
  data.SetCell(kDataH, 1, "not read");
  StringGrid dataset = DatasetGrid("(g)", Polynomial{});
  // Tr and Hr matter for the integrals H, S and G, so empty cells must not stop a fit of Cp alone.
  dataset.SetCell(1, dfTRef, "");
  dataset.SetCell(1, dfHRef, "");
  const HeatCapacityFitResult result = Fit(data, dataset, 0, true, false, false, false);
  ASSERT_TRUE(result.Done);
  EXPECT_EQ(result.Equations, 1);
  EXPECT_EQ(result.Quality, 1);
  EXPECT_EQ(dataset.Cell(1, dfCpA), "37.5");
  for (int field = dfCpB; field <= dfCpF; ++field)
    EXPECT_EQ(dataset.Cell(1, field), FloatToText8(0)) << field;
  EXPECT_TRUE(Logged("E:793").empty()) << "H is not fitted, so not read";
  EXPECT_TRUE(Logged("E:762").empty()) << "a correct fit of Cp alone needs no To";

  // A row whose Cp is no number: reported, and nothing is left to fit.
  data.SetCell(kDataCp, 1, "3x");
  EXPECT_FALSE(Fit(data, dataset, 0, true, false, false, false).Done);
  EXPECT_EQ(Logged("E:793"), std::vector<std::string>{"Cp (in row:1)-Value irregular !"});
  EXPECT_EQ(Logged("E:725"), std::vector<std::string>{"No any correlation "});
  // The quality cell turns to "-" while the old coefficient stays, so a caller has to go by Done
  // or by this cell, not by the coefficients.
  EXPECT_EQ(dataset.Cell(1, 0), "-");
  EXPECT_EQ(dataset.Cell(1, dfCpA), "37.5") << "a failed fit leaves the coefficients";
}

TEST_F(HeatCapacityFit, MissingReferencesStopTheFit) {
  Polynomial p;
  p.sr = 100;
  p.a = 30;
  const StringGrid data = DataTable(p, 300, 600, 100);
  // Each case spoils one cell of the dataset, row being the field, and switches on one of H, S and
  // G. H and G build on Hr, S and G on Sr, and all three on Tr.
  struct Case {
    const char* name;
    int row;
    const char* value;
    bool h, s, g;
    const char* id;
    const char* text;
  };
  const Case cases[] = {
      {"G needs Tr", dfTRef, "", false, false, true, "E:681",
       "Correlation using H, S or G requeres T(ref): Tr="},
      {"Tr not above 0", dfTRef, "-5", true, false, false, "E:681",
       "Correlation using H, S or G requeres T(ref): Tr=-5"},
      {"G needs Hr", dfHRef, "x", false, false, true, "E:690",
       "H(ref) irregular for correlation using H or G )"},
      {"S needs Sr", dfSRef, "", false, true, false, "E:698",
       "S(ref) irregular for correlation using S or G )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // E:681 comes up in two cases and the whole list of its messages is compared, so each case has
    // to start with an empty log.
    AplMsg().Clear();
    StringGrid dataset = DatasetGrid("(g)", p);
    dataset.SetCell(1, c.row, c.value);
    EXPECT_FALSE(Fit(data, dataset, 3, true, c.h, c.s, c.g).Done);
    EXPECT_EQ(Logged(c.id), std::vector<std::string>{c.text});
    EXPECT_EQ(dataset.Cell(1, dfCpA), "");
  }
  // Sr <= 0 is only doubtful.
  AplMsg().Clear();
  StringGrid dataset = DatasetGrid("(g)", p);
  dataset.SetCell(1, dfSRef, "0");
  EXPECT_TRUE(Fit(data, dataset, 0, true, false, false, false).Done);
  EXPECT_TRUE(Logged("E:774").empty()) << "Sr is not read for Cp alone";
  EXPECT_TRUE(Fit(data, dataset, 0, false, false, true, false).Done);
  EXPECT_EQ(Logged("E:774"), std::vector<std::string>{"S(ref), (S0), possible irregular "});
}

TEST_F(HeatCapacityFit, ExcludedSkippedAndBadRows) {
  Polynomial p;
  p.a = 30;
  p.b = 10;
  // Of the temperatures 300 to 700 K, row 1 is excluded by its mark, row 2 is skipped for its
  // blank T, which brings no E:938, and row 3 is reported. 600 and 700 K remain with Cp 36 and 37,
  // so b = 1 / 0.1 = 10, and two equations for two unknowns give quality 1.
  StringGrid data = DataTable(p, 300, 700, 100);  // rows 1 to 5
  data.SetCell(kDataMark, 1, "#5");
  data.SetCell(kDataCp, 1, "1000");  // would spoil the fit
  data.SetCell(kDataT, 2, " ");
  data.SetCell(kDataT, 3, "-20");
  StringGrid dataset = DatasetGrid("(g)", p);
  const HeatCapacityFitResult result = Fit(data, dataset, 1, true, false, false, false);
  ASSERT_TRUE(result.Done);
  EXPECT_EQ(result.Equations, 2);
  EXPECT_EQ(result.Quality, 1);
  EXPECT_NEAR(TextToFloat(dataset.Cell(1, dfCpB)), 10, 1e-6);
  EXPECT_EQ(Logged("E:938"), std::vector<std::string>{"T<=0 in row 3; data are ingnored"});
  EXPECT_EQ(dataset.Cell(1, dfTMin), "600") << "the smallest T of the rows used";
}

TEST_F(HeatCapacityFit, FormsThatSkipTermsWriteTheTextZero) {
  Polynomial p;
  p.a = 30;
  p.b = 10;
  p.d = 2;
  const StringGrid data = DataTable(p, 300, 1000, 50);
  StringGrid dataset = DatasetGrid("(g)", p);
  ASSERT_TRUE(Fit(data, dataset, 6, true, false, false, false).Done);
  EXPECT_NEAR(TextToFloat(dataset.Cell(1, dfCpD)), 2, 1e-6);
  for (int field : {dfCpC, dfCpE, dfCpF}) EXPECT_EQ(dataset.Cell(1, field), "0") << field;
}

TEST_F(HeatCapacityFit, ADependentDesignFailsAndLeavesTheCoefficients) {
  StringGrid data(kDataColumnCount, 3);
  // Both rows give 30 = a + 0.5 b, since t = 500/1000: one condition for two unknowns, so there is
  // no single solution.
  for (int row : {1, 2}) {
    data.SetCell(kDataT, row, "500");
    data.SetCell(kDataCp, row, "30");
  }
  StringGrid dataset = DatasetGrid("(g)", Polynomial{});
  dataset.SetCell(1, dfCpA, "1");
  EXPECT_FALSE(Fit(data, dataset, 1, true, false, false, false).Done);
  EXPECT_EQ(Logged("E:729"), std::vector<std::string>{"Linear dependence"});
  EXPECT_EQ(dataset.Cell(1, 0), "-");
  EXPECT_EQ(dataset.Cell(1, dfCpA), "1");
}

// The system holds 2048 equations: four kinds of data in 600 rows are 2400, and the fit
// warns instead of dropping the rest unseen.
TEST_F(HeatCapacityFit, EquationsBeyondTheSystemAreReported) {
  Polynomial p;
  p.sr = 100;
  p.a = 30;
  p.b = 5;
  const StringGrid data = DataTable(p, 300, 899, 1);  // 600 rows
  StringGrid dataset = DatasetGrid("(g)", p);
  const HeatCapacityFitResult result = Fit(data, dataset, 1);
  ASSERT_TRUE(result.Done);
  // Equations counts what the data offer, 600 * 4 = 2400, not the 2048 used; 352 are dropped and
  // the fit still counts as done.
  EXPECT_EQ(result.Equations, 2400);
  EXPECT_EQ(Logged("E:897"),
            std::vector<std::string>{"Only the first 2048 of 2400 equations are correlated; "
                                     "the data beyond are ignored"});
  EXPECT_TRUE(Logged("E:896").empty()) << "600 rows are within the table's limit";

  const StringGrid long_table = DataTable(p, 300, 2349, 1);  // 2050 rows
  EXPECT_TRUE(Fit(long_table, dataset, 1, true, false, false, false).Done);
  EXPECT_EQ(Logged("E:896"), std::vector<std::string>{"Max data row of a correlation is 2048"});
}

TEST_F(HeatCapacityFit, ChartRangeNeedsPositiveTemperatures) {
  StringGrid dataset = DatasetGrid("(g)", Polynomial{});
  dataset.SetCell(1, dfTMin, "300");
  dataset.SetCell(1, dfTMax, "0");
  EXPECT_FALSE(CheckChartRange(dataset));
  EXPECT_EQ(Logged("E:758"),
            std::vector<std::string>{
                "T[K]<=0: Temperature should be Tr>0, to show in grafik window"});
  dataset.SetCell(1, dfTMax, "1000");
  EXPECT_TRUE(CheckChartRange(dataset));
  // The sign is dropped, so the quality is shown as a magnitude with nine decimals behind a blank.
  EXPECT_EQ(QualityText(-0.99), " 0.990000000");
  EXPECT_EQ(QualityText(1), " 1.000000000");
}

}  // namespace
}  // namespace kelmor
