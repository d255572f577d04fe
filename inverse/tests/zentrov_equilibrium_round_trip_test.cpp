// An equilibrium calculated by the equilibrium kernel (a Gibbs energy minimisation) and
// saved as an equilibrium document, opened in Zentrov: three of its gases as references
// give every other fugacity back, an independent check of the inverse calculation.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/eql_document.h"
#include "equilibrium/inverse_solver/l_solver.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"
#include "inverse/core/ref_phase_commands.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

const std::vector<std::string> kGases = {"CH4", "H2O", "CO", "CO2", "H2", "O2"};

class ZentrovEquilibriumRoundTripTest : public ZentrovTest {
 protected:
  void TearDown() override {
    FluidModel = saved_model_;
    ZentrovTest::TearDown();
  }

  // CH4 + H2O at 1000 K and 1 bar: the equilibrium's fugacities [bar], in kGases order.
  std::vector<double> Equilibrium() {
    std::vector<testing::SystemEntry> entries;
    for (const std::string& gas : kGases)
      entries.push_back({gas, "(g)", 1, gas == "CH4" || gas == "H2O" ? 1.0L : 0.0L});
    TEqlKernel kernel;
    kernel.Options.Precision = 1e-12;
    EXPECT_TRUE(testing::AssembleSystem(kernel, entries, cmConstantPressure, 1000, 1, 0));
    EXPECT_TRUE(kernel.Calculate().Succeeded()) << kernel.Result().Reason;
    std::vector<double> fugacities;
    for (size_t i = 0; i < kGases.size(); ++i)
      fugacities.push_back(static_cast<double>(kernel.MoleFraction(static_cast<int>(i) + 1)));
    return fugacities;
  }

  // CH4 + H2O at T [K] and P [bar] under the fluid model in use, solved by the kernel
  // with the G of the state functions: the mole fractions, and the fugacity coefficients
  // from the residuals of the model, in kGases order.
  void RealGasEquilibrium(double t, double p, std::vector<double>& x, std::vector<double>& phi) {
    TEqlKernel kernel;
    kernel.Options.Precision = 1e-12;
    std::array<unsigned char, kMaxElementCount> flags{};
    kernel.ResetSystem(flags);
    kernel.SetConditions(cmConstantPressure, t, p, 0);
    for (const std::string& gas : kGases) {
      const int index = TDynOprt().FindDatasetAnyPhase(gas, "(g)", t);
      TStateFnRec rec;
      ASSERT_TRUE(StateFunctions(index, FluidModel, rec, t, p)) << gas;
      const long double n = gas == "CH4" || gas == "H2O" ? 1 : 0;
      ASSERT_GT(kernel.AddSubstance(1, gas, "(g)", Database().DatabaseColumns[dfMolDef][index],
                                    rec.G, rec.H, n, 1, 1, 1),
                0);
      phi.push_back(std::exp(rec.GRes / (kSolverGasConstant * t)));
    }
    ASSERT_TRUE(kernel.Calculate().Succeeded()) << kernel.Result().Reason;
    for (size_t i = 0; i < kGases.size(); ++i)
      x.push_back(static_cast<double>(kernel.MoleFraction(static_cast<int>(i) + 1)));
  }

  // The equilibrium as Brantel's document holds it: the gas slot's grid with the
  // fugacity in column 4.
  std::string SaveEquilibrium(const std::vector<double>& fugacities, const std::string& t = "1000",
                              const std::string& p = "1") {
    EqlDocument document;
    document.System.ne = SelectedElementsValue({1, 6, 8});
    document.System.T = TemperatureValue(t, false);
    document.System.P = p;
    EqlPhaseSection gas{1, "Gas", StringGrid(10, static_cast<int>(kGases.size()) + 1)};
    const char* headers[] = {"Gas", "in", "out", "x", "f [bar]"};
    for (int c = 0; c < 5; ++c) gas.Grid.SetCell(c, 0, headers[c]);
    for (size_t i = 0; i < kGases.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      gas.Grid.SetCell(0, row, kGases[i] + " (g)");
      gas.Grid.SetCell(3, row, FloatToText(fugacities[i]));
      gas.Grid.SetCell(4, row, FloatToText(fugacities[i]));
    }
    document.Phases.push_back(gas);
    const std::string path = home_.Path() + "/reforming.eql";
    SettingsFile settings;
    settings.ProgramName = "Brantel";
    EXPECT_EQ(SaveEqlDocument(settings, path, document), 1);
    return path;
  }

  TFluidModel saved_model_ = FluidModel;
};

TEST_F(ZentrovEquilibriumRoundTripTest, ThreeReferencesGiveTheWholeEquilibriumBack) {
  FluidModel = fmIdealGas;  // the kernel's systems are ideal gases
  const std::vector<double> f = Equilibrium();
  main_->OpenSystemFile(QString::fromStdString(SaveEquilibrium(f)));
  ASSERT_EQ(grids_[0]->RowCount(), 7);
  EXPECT_EQ(main_->LabelT->text(), "T[ K ]");
  EXPECT_EQ(main_->EditTsys->text(), "1000");
  // The measured column holds the equilibrium's fugacities, nothing is marked yet.
  for (int row = 1; row <= 6; ++row) {
    EXPECT_NEAR(TextToFloat(grids_[0]->Cell(kRefMeasuredColumn, row)) / f[row - 1], 1, 1e-12);
    EXPECT_EQ(grids_[0]->Cell(kRefMarkColumn, row), "");
  }
  for (int row : {2, 4, 5}) {  // H2O, CO2, H2
    views_[0]->SelectCell(1, row);
    QTest::keyClick(views_[0], Qt::Key_X, Qt::ControlModifier);
  }
  QTest::mouseClick(main_->BtnCalc, Qt::LeftButton);
  ASSERT_EQ(main_->State.CalcResult, 1);
  EXPECT_NEAR(main_->State.Corr, 1, 1e-12);
  for (int row = 1; row <= 6; ++row)
    EXPECT_NEAR(TextToFloat(grids_[0]->Cell(kRefComputedColumn, row)) / f[row - 1], 1, 1e-6)
        << kGases[static_cast<size_t>(row - 1)];
  // G + R T ln a = R T times the sum of n times the potentials, for every gas.
  const TLSolver& solver = LSolver();
  const double rt = kSolverGasConstant * 1000;
  for (int c = 1; c <= solver.CompoundCount(); ++c) {
    const TLSolverCompound& compound = solver.Compound(c);
    double potential = 0;
    for (int k = 1; k <= solver.ElementColumnCount(); ++k)
      potential += compound.ElementCount[static_cast<size_t>(k)] * solver.Lagrange(k);
    EXPECT_NEAR(compound.G + rt * std::log(f[static_cast<size_t>(c - 1)]), rt * potential,
                1e-5 * rt)
        << compound.Name;
  }
}

// At 100 bar a real gas's fugacity is far from its partial pressure. Brantel's document
// holds fugacities, phi x P; three of them as references give the other gases'
// fugacities, and with them the kernel's composition, back.
TEST_F(ZentrovEquilibriumRoundTripTest, RealGasFugacitiesAtHighPressureGiveTheCompositionBack) {
  const double t = 700, p = 100;
  TDynOprt().SetFluidModel(fmPengRobinson);
  std::vector<double> x, phi, f;
  ASSERT_NO_FATAL_FAILURE(RealGasEquilibrium(t, p, x, phi));
  for (size_t i = 0; i < kGases.size(); ++i) f.push_back(x[i] * p * phi[i]);
  EXPECT_GT(std::fabs(phi[0] - 1), 0.01) << "methane at 100 bar";
  main_->OpenSystemFile(QString::fromStdString(SaveEquilibrium(f, "700", "100")));
  ASSERT_EQ(FluidModel, fmPengRobinson);
  ASSERT_EQ(main_->EditPsys->text(), "100");
  for (int row : {1, 2, 5}) {  // CH4, H2O, H2
    views_[0]->SelectCell(1, row);
    QTest::keyClick(views_[0], Qt::Key_X, Qt::ControlModifier);
  }
  QTest::mouseClick(main_->BtnCalc, Qt::LeftButton);
  ASSERT_EQ(main_->State.CalcResult, 1);
  for (int row = 1; row <= 6; ++row) {
    const size_t i = static_cast<size_t>(row - 1);
    if (x[i] < 1e-30) continue;  // the oxygen
    const double computed = TextToFloat(grids_[0]->Cell(kRefComputedColumn, row));
    EXPECT_NEAR(computed / (p * phi[i]) / x[i], 1, 1e-6) << kGases[i];
  }
  // The gas phase's total is its pressure, the sum of the partial pressures.
  double partial = 0;
  for (size_t i = 0; i < kGases.size(); ++i) partial += x[i] * p;
  EXPECT_NEAR(main_->State.PhaseSum[1], partial, 1e-6 * p);
}

}  // namespace
}  // namespace kelmor
