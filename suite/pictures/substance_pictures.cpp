#include <QPushButton>

#include "common/ui/grid_view.h"

#include "substance/react_wnd.h"
#include "substance/ridovero_program.h"
#include "substance/vindral_program.h"
#include "suite/pictures/guide_pictures.h"

namespace kelmor {

// Vindral: water from its example document, tabulated, and the chart of the table.
void VindralPictures() {
  VindralProgram program({ExampleCopy("water.sub")});
  TPSubstWnd& table = *program.PSubstWnd;
  table.BtnUpdate->click();
  // The rows where the liquid turns into steam.
  QAbstractItemModel& rows = *table.SGTView->model();
  for (int row = 1; row < rows.rowCount(); ++row)
    if (rows.index(row, 0).data().toString().contains(QStringLiteral("change")))
      table.SGTView->scrollTo(rows.index(row, 0), QAbstractItemView::PositionAtCenter);
  Save(program.MdiMainWnd.get(), "vindral-table");
}

// Ridovero: the water-gas shift from its example document, tabulated and plotted.
void RidoveroPictures() {
  RidoveroProgram program({ExampleCopy("water-gas-shift.req")});
  program.ReactWnd->BtnUpdate->click();
  Save(program.MdiMainWnd.get(), "ridovero-table");
}

}  // namespace kelmor
