// The "System Matrix" window over a solved system: caption, table, and the pop-up's copy
// of the whole matrix.
#include "equilibrium/inverse_solver_window/l_solver_wnd.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <cmath>

#include "common/data/element_table.h"
#include "common/data/text_tools.h"
#include "common/ui/grid_view.h"
#include "common/ui/testing/test_application.h"
#include "equilibrium/inverse_solver/l_solver.h"

namespace kelmor {
namespace {

// Solves a system of two gases and two elements, then checks the window against the solver's own
// grid, so the copy is compared with what is displayed and not with fixed text.
TEST(LSolverWndTest, ShowsTheSolvedMatrixAndCopiesItWhole) {
  // Qt needs an application object before a widget is built.
  TestApplication();
  TLeastSquaresSystem least_squares;
  TLSolver solver(Periodica(), least_squares);
  solver.ResetSystem();
  solver.SetConditions(1000, 1);
  // G = 0 makes the observations ln a: lambda(H) = ln 0.01 / 2, lambda(O) = ln 1e-8 / 2.
  solver.MarkReference(solver.AddCompound(1, "H2", "(g)", "H2", 0, 0, true, 0.01, true));
  solver.MarkReference(solver.AddCompound(1, "O2", "(g)", "O2", 0, 0, true, 1e-8, true));
  ASSERT_EQ(solver.SolveLagrange(), 1);

  TLSolverWnd window(solver);
  window.Refresh();
  EXPECT_EQ(window.windowTitle(), "System Matrix");
  const StringGrid& grid = window.SGLge->Grid();
  ASSERT_EQ(grid.RowCount(), 4);
  ASSERT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.Cell(0, 3), "Lagrange:");
  // ln 0.01 = -4.6052, so the potential of H is about -2.3026.
  EXPECT_NEAR(TextToFloat(solver.LagrangeOf("H")), std::log(0.01) / 2, 1e-6);

  window.SelectAllClick();
  window.CopyClick();
  QString expected;
  // The copy includes the fixed row and column, with tabs between cells and a line end after every
  // row, the last included.
  for (int r = 0; r < grid.RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid.ColCount(); ++c) cells << QString::fromStdString(grid.Cell(c, r));
    expected += cells.join('\t') + "\r\n";
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

  // The title follows a changed Caption once Refresh runs.
  solver.Caption = "Lagrange";
  window.Refresh();
  EXPECT_EQ(window.windowTitle(), "Lagrange");
}

}  // namespace
}  // namespace kelmor
