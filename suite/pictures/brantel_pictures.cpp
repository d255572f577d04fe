/*
 * Drives two separate runs of Brantel through its own dialogs and buttons and saves the windows on
 * the way. The first builds a gas equilibrium from an empty start, the second opens a copy of an
 * example document, varies it and charts the records. Commands that open a modal dialog call the
 * function held in ExecDialog, so each such function is set before its command. The steps build on
 * one another: elements before compounds, compounds before amounts, records before the chart.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>

#include "common/chart/chart_windows.h"
#include "common/chart/grf_wnd.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/calculation/phase_grid.h"
#include "equilibrium/kernel_window/compounds_dlg.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_main_wnd.h"
#include "equilibrium/program/phase_wnd.h"
#include "equilibrium/record_window/calc_var_dlg.h"
#include "equilibrium/record_window/rcrd_def_dlg.h"
#include "suite/pictures/guide_pictures.h"
#include "suite/program_windows.h"

namespace kelmor {

namespace {

// Brantel: elements, compounds, amounts, conditions, calculation.
void Brantel() {
  BrantelProgram program;
  TEqlMainWnd& main = *program.EqlMainWnd;
  main.resize(1000, 700);
  main.MdiArea->tileSubWindows();
  Save(&main, "brantel-start");

  TElementsDlg& elements = *program.ElementsDlg;
  elements.show();
  for (int index : {1, 6, 8})  // H, C, O
    elements.ElementClick(index);
  // Saved before Accept is pressed, while the choice is still open in the dialog.
  Save(&elements, "brantel-elements");
  elements.BtnAccept->click();
  elements.hide();

  // The compounds of the gas phase, picked in the dialog as a user picks them.
  const QStringList gases = {"CH4", "CO", "CO2", "H2", "H2O", "O2"};
  // The cast to the compounds dialog is unchecked, so only the command that opens that dialog may
  // run while this function is set. It holds gases by reference and must not be called after this
  // function has returned.
  main.ExecDialog = [&gases](QDialog& dialog) {
    auto& compounds = static_cast<TCompoundsDlg&>(dialog);
    compounds.show();
    compounds.LVSrc->clearSelection();
    for (int i = 0; i < compounds.LVSrc->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = compounds.LVSrc->topLevelItem(i);
      // The caption is cut at the first bracket and trimmed, so "H2O (g)" becomes "H2O". Whole
      // formulas are compared, which keeps "CO" from picking "CO2".
      QString formula = item->text(0).section('(', 0, 0).trimmed();
      if (gases.contains(formula)) item->setSelected(true);
    }
    compounds.IncludeBtn->click();
    Save(&compounds, "brantel-compounds");
    compounds.ButtonOk->click();
    compounds.hide();
    return 1;
  };
  // The slot is set before the command; the same number fetches the gas window afterwards.
  main.Slots.CurrentSlot = 1;
  main.BtnCompClick();

  TPhaseWnd& gas = *main.PhaseWindow(1);
  StringGrid& grid = gas.Grid();
  // Rows start at 1, and names are matched by their beginning, so "CO2" is not taken for "O2".
  for (int row = 1; row < grid.RowCount(); ++row) {
    const std::string name = grid.Cell(pcSubstance, row);
    if (name.starts_with("CH4")) grid.SetCell(pcIn, row, "1");
    if (name.starts_with("O2")) grid.SetCell(pcIn, row, "1.5");
  }
  main.EditTsys->setText("1200");
  main.EditPVsys->setText("1");
  main.MnuWndClick(1);
  Save(&main, "brantel-amounts");

  main.BtnCalc->click();
  Save(&main, "brantel-results");
  Save(&gas, "brantel-gas-results");
}

// Brantel: the calcite example's records, one more record variable, the variation over
// temperature and the chart of the records.
void BrantelRecords() {
  BrantelProgram program({ExampleCopy("limestone_decomposition.eql")});
  TEqlMainWnd& main = *program.EqlMainWnd;
  main.resize(1000, 700);
  main.MdiArea->tileSubWindows();

  // The lime's amount recorded as well.
  main.ExecDialog = [](QDialog& dialog) {
    auto& records = static_cast<TRcrdDefDlg&>(dialog);
    records.show();
    // Window, row and column are chosen in this order, with the handler called by hand after the
    // first two, because a combo box does not emit activated() for a choice made in code. Were
    // "Lime" not in the list, findText would give -1 and leave nothing chosen.
    records.CBWnd->setCurrentIndex(records.CBWnd->findText(QStringLiteral("Lime")));
    records.CBWndChange();
    records.CBRow->setCurrentIndex(1);  // CaO (s)
    records.CBRowChange();
    records.CBCol->setCurrentIndex(1);  // out
    records.ButtonAdd1->click();
    Save(&records, "brantel-record-variables");
    records.ButtonAccept->click();
    records.hide();
    return static_cast<int>(QDialog::Accepted);
  };
  main.BtnRecordVarClick();

  // The document's records emptied, then the variation fills them again.
  Dialogs().Ask = [](QWidget*, const QString&, const QString&, bool) { return true; };
  // Ask is replaced beforehand so that a question is answered with yes and the run does not wait
  // for a user. The action is looked up by object name, which has to stay the same in the record
  // window.
  program.TablOprtWnd->findChild<QAction*>(QStringLiteral("ToolBtnDelAll"))->trigger();
  ResetDialogs();
  main.ExecDialog = [](QDialog& dialog) {
    auto& variation = static_cast<TCalcVarDlg&>(dialog);
    variation.show();
    Save(&variation, "brantel-variation");
    variation.hide();
    // Started only after the picture is saved and the dialog hidden, so the picture shows the
    // settings before the run.
    variation.ButtonStart->click();
    return static_cast<int>(QDialog::Accepted);
  };
  main.MnuCalcVarClick();
  // Cleared so that a later dialog is not cast to TCalcVarDlg.
  main.ExecDialog = nullptr;

  program.TablOprtWnd->resize(640, 360);
  ShownWindow(program.TablOprtWnd.get());
  Save(program.TablOprtWnd.get(), "brantel-records");
  main.BtnGraphicClick();
  Save(program.Charts->GrfWnd.get(), "brantel-chart");
}

}  // namespace

// The first program is destroyed before the second starts, so two never run side by side.
void BrantelPictures() {
  Brantel();
  BrantelRecords();
}

}  // namespace kelmor
