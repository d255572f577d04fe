// Record rows after every calculation, from the record definition of a document.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <fstream>

#include "common/data/text_tools.h"
#include "equilibrium/inverse_solver/l_solver.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

// Opens a small document with a five-line record definition, calculates at 1000 K and 1100 K, and
// compares recorded cells with the places their values come from: input field, window state, gas
// grid and solver. The steps build on each other: the save needs the records, and the reopening
// needs the saved file. The class adds only a suite name to ZentrovTest.
class ZentrovRecordsTest : public ZentrovTest {};

TEST_F(ZentrovRecordsTest, EveryCalculationAddsARecordOfTheDefinedQuantities) {
  const std::string path = home_.Path() + "/rec.zvr";
  // In the address of CO, 0x 01 01 03 04, the last two bytes are column 3 and row 4 of the gas
  // grid, the cell compared with the record below.
  std::ofstream(path, std::ios::binary)
      << "[System]\r\n  ne=.\r\n  T=1000 ;K \r\n  P=1\r\n"
         "[RefPhaseGas]\r\nGas\tf (m)\tRef.'s\tf (c)\tInfo.\tComment\r\n"
         "H2\t0.3\t1\r\nH2O\t0.2\t1\r\nCO2\t0.1\t1\r\nCO\r\n"
         "[RefPhaseSolid]\r\nSolid\ta (m)\tRef.'s\ta (c)\tInfo.\tComment\r\nC\r\n"
         "[RecordDefinition]\r\nID\tVariable\tAdr.\r\n"
         "1\tT \t0x 00 00 00 00\r\n"
         "2\tCorrelation\t0x 00 00 00 02\r\n"
         "3\tCO | f (c) - Gas\t0x 01 01 03 04\r\n"
         "4\tC | S [J/mol K] - Solid\t0x 01 03 07 01\r\n"
         "5\tC | Lagrange -\t0x 02 01 06 00\r\n";
  main_->Documents->OpenFile(QString::fromStdString(path));
  EXPECT_TRUE(main_->State.NeedPhaseTotals) << "a row-00 address asks for the phase totals";
  const StringGrid& records = program_->TablOprtWnd->SGT;
  ASSERT_EQ(records.ColCount(), 6);
  EXPECT_EQ(records.Cell(3, 0), "CO | f (c) - Gas");

  // One calculation comes from a real click and the next from a direct call of the handler; each
  // must add its row.
  QTest::mouseClick(main_->BtnCalc, Qt::LeftButton);
  ASSERT_EQ(main_->State.CalcResult, 1);
  main_->EditTsys->setText("1100");
  main_->BtnCalcClick();
  ASSERT_EQ(main_->State.CalcResult, 1);

  ASSERT_EQ(records.RowCount(), 3);
  EXPECT_EQ(records.Cell(0, 2), "2");
  EXPECT_EQ(records.Cell(1, 1), "1000");
  EXPECT_EQ(records.Cell(1, 2), "1100");
  // State.Corr belongs to the latest calculation, so only the second record can be compared with
  // it.
  EXPECT_EQ(records.Cell(2, 2), FloatToText8(main_->State.Corr));
  EXPECT_EQ(records.Cell(3, 2), grids_[0]->Cell(3, 4));
  // Graphite after the four gases: its own entropy in the mixture.
  const TLSolverCompound& graphite = LSolver().Compound(5);
  EXPECT_EQ(graphite.Name, "C");
  const double a = graphite.ComputedActivity;
  // The mixing term -R ln a vanishes at a = 1. The tolerance allows for the rounding of the cell's
  // text.
  EXPECT_NEAR(TextToFloat(records.Cell(4, 2)), graphite.S - kSolverGasConstant * std::log(a), 1e-5);
  EXPECT_EQ(records.Cell(5, 2), LSolver().LagrangeOf("C"));
  // Two empty texts would also pass as equal above.
  EXPECT_FALSE(records.Cell(5, 2).empty());

  // The definition goes back into the document.
  main_->findChild<QAction*>("MnuSave")->trigger();
  const std::string saved = ReadFileBytes(path).value_or("");
  EXPECT_NE(saved.find("3\tCO | f (c) - Gas\t0x 01 01 03 04\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[Records]\r\nC\tT\tCorrelation"), std::string::npos);

  // Closing drops definition and records; without a definition nothing is recorded.
  main_->MnuCloseClick(false);
  EXPECT_EQ(program_->Records->Definition.RecordVariableCount(), 0);
  // The header and one blank row remain when there are no records.
  EXPECT_EQ(records.RowCount(), 2);
  EXPECT_FALSE(main_->State.NeedPhaseTotals);
  main_->Documents->OpenFile(QString::fromStdString(path));
  // Reopening has loaded the saved definition again, so it is dropped here while the document
  // stays open for the calculation.
  program_->Records->ResetRecords();
  main_->BtnCalcClick();
  ASSERT_EQ(main_->State.CalcResult, 1);
  // A single record would also make two rows, so the blank number cell is what shows that none was
  // added.
  EXPECT_EQ(records.Cell(0, 1), "");
}

}  // namespace
}  // namespace kelmor
