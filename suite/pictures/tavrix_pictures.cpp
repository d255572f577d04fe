#include <QComboBox>

#include "processcalc/tavrix_program.h"
#include "suite/pictures/guide_pictures.h"

namespace kelmor {

// Tavrix: the example workbook opened in the spreadsheet, its condition sheet chosen and
// calculated from the window; the system of the run.
void TavrixPictures() {
  TavrixProgram program;
  TCalcStartWnd& main = *program.CalcStartWnd;
  main.OpenWorkbookFile(ExampleCopy("reforming.ods").toStdString());
  const int sheet = main.CbxCond->findText(QStringLiteral("System"));
  if (sheet >= 0) main.CbxCond->setCurrentIndex(sheet);
  main.CbxCondChange();
  main.BtnCalculateClick();
  Save(&main, "tavrix-calculated");
  main.MnuCalculationSystemClick();
  Save(program.EqlCalcWnd.get(), "tavrix-system");
}

}  // namespace kelmor
