/*
 * Opens a copy of the example document, tiles its windows, then saves the compound dialog and the
 * calculated main window.
 */
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include "inverse/phases_wnd.h"
#include "inverse/zentrov_program.h"
#include "suite/pictures/guide_pictures.h"

namespace kelmor {

// Zentrov: the example document, its reference phases, the compound dialog, calculate.
void ZentrovPictures() {
  ZentrovProgram program({ExampleCopy("reforming.zvr")});
  TZentrovMainWnd& main = *program.ZentrovMainWnd;
  main.resize(900, 560);
  main.MnuTableClick();
  main.MnuTileClick();

  // Returning 0, the value of QDialog::Rejected, answers the dialog as cancelled once its picture
  // is saved.
  main.ExecDialog = [](QDialog& dialog) {
    dialog.show();
    Save(&dialog, "zentrov-compounds");
    dialog.hide();
    return 0;
  };
  main.MnuCompoundsClick(1);

  main.BtnCalc->click();
  Save(&main, "zentrov-results");
}

}  // namespace kelmor
