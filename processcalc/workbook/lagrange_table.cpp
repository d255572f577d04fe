/*
 * Rebuilds the solver window's grid from the kernel's current element potentials, one column per
 * element after a label column, replacing whatever the grid showed.
 */
#include "processcalc/workbook/lagrange_table.h"

#include <algorithm>

#include "common/data/element_table.h"
#include "common/data/text_tools.h"

namespace kelmor {

void ShowLagrangeTable(const TEqlKernel& kernel, TLSolver& solver) {
  solver.Caption = "Lagrange";
  StringGrid& grid = solver.SGLge;
  GridUpdate update(grid);
  const int elements = kernel.ElementCount();
  grid.SetRowCount(2);
  // Three elements give four columns; with none, two remain, and column 1 stays blank because the
  // loop below never reaches it.
  grid.SetColCount(std::max(elements + 1, 2));
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) grid.SetCell(c, r, "");
  grid.SetCell(0, 0, "Element");
  grid.SetCell(0, 1, "Lagrange Coef.");
  for (int k = 1; k <= elements; ++k) {
    grid.SetCell(k, 0, Periodica().ElementSymbol(kernel.ColumnElement(k)));
    grid.SetCell(k, 1, FloatToText8(kernel.ElementPotential(k)));
  }
}

}  // namespace kelmor
