#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "admin/morvane_program.h"
#include "common/ui/grid_view.h"
#include "suite/pictures/guide_pictures.h"

namespace kelmor {

namespace {

// The first dataset of a gaseous substance in the database window's table; 1 when none.
int GasDataset(const StringGrid& table, const std::string& substance) {
  for (int row = 1; row < table.RowCount(); ++row)
    if (table.Cell(dfSubstance, row) == substance && table.Cell(dfPhase, row).find('g') != std::string::npos)
      return row;
  return 1;
}

}  // namespace

// Morvane: the example database and the heat capacity of carbon dioxide fitted anew to
// tabulated values.
void MorvanePictures() {
  MorvaneProgram program;
  TAdmMainWnd& main = *program.AdmMainWnd;
  TKelmorDBaseWnd& database = *program.KelmorDBaseWnd;
  TCorrelWnd& correlation = *program.CorrelWnd;
  main.resize(1100, 720);
  database.GotoDataset(GasDataset(database.Table.SGTable, "CO2"));

  // The dataset into the correlation window, its range emptied for the fit to set.
  main.MnuCorrelationWnd->trigger();
  database.BtnCopy->trigger();
  correlation.BtnPasteDS->trigger();
  correlation.Data.SGCDataSet.SetCell(1, dfTMin, "");
  correlation.Data.SGCDataSet.SetCell(1, dfTMax, "");
  // Heat capacity of CO2 [J/(mol K)] at 300 to 1000 K as the published tables give it.
  QApplication::clipboard()->setText(
      "300\t37.22\r\n400\t41.33\r\n500\t44.63\r\n600\t47.32\r\n"
      "700\t49.56\r\n800\t51.43\r\n900\t53.00\r\n1000\t54.31\r\n");
  correlation.SGCDataView->SelectCell(kDataT, 1);
  correlation.BtnPaste->trigger();
  correlation.CBCp->setChecked(true);
  correlation.CBG->setChecked(false);
  correlation.MnuUpdate->trigger();
  correlation.BtnUpdateGrfClick();
  main.MnuTileClick();
  Save(&main, "morvane-correlation");
}

}  // namespace kelmor
