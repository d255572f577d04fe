// The calculation by variation: the dialog, then one inverse calculation and one record
// per step with every command but Cancel locked for the whole run.
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "common/chart/core/chart_assignment.h"
#include "common/data/grid_sorts.h"
#include "common/data/text_tools.h"
#include "common/ui/screen_pace.h"
#include "inverse/core/inverse_variation.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

void ZentrovRecords::SortByChartX() {
  StringGrid& records = program_.TablOprtWnd->SGT;
  const int x = GrfAssign().GrfXColumn();
  if (x > 0 && x < records.ColCount()) SortByValueUp(records, x);
}

void ZentrovRecords::MnuCalcVarClick() {
  TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  TCalcVarDlg& dialog = *CalcVarDlg;
  dialog.PrepareVariation(main.LabelT->text(), main.LabelPV->text());
  dialog.Started = false;
  main.ExecDialog(dialog);
  if (!dialog.Started) return;
  main.State.MarkModified();
  if (AddToRecordDefinition(Variation, Definition, program_.TablOprtWnd->SGT)) ParseAddresses();
  RunVariation();
  SortByChartX();
}

void ZentrovRecords::SetVariationInput(int phase, int row, int column, const std::string& text) {
  TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  if (phase == 0) {
    if (row == 0) main.EditTsys->setText(QString::fromStdString(text));
    if (row == 1) main.EditPsys->setText(QString::fromStdString(text));
    return;
  }
  StringGrid* grid = main.PhaseGrid(phase);
  if (!grid || row < 1 || row >= grid->RowCount() || column < 1 || column >= grid->ColCount())
    return;
  grid->SetCell(column, row, text);
}

int ZentrovRecords::RunVariation() {
  TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  if (Running()) return 0;
  const InverseVariationRead read = ReadInverseVariables(Variation);
  // "Start" refused these rows already; a document's rows come the same way.
  if (!read.Error.empty()) return 0;
  const int steps = InverseStepCount(read.Vars);
  main.StatusPanels[1]->setText(QString::number(steps));

  // Between the steps the calculation button is Cancel.
  cancelled_ = false;
  QObject::disconnect(main.BtnCalc, &QPushButton::clicked, &main, nullptr);
  const QMetaObject::Connection cancel =
      QObject::connect(main.BtnCalc, &QPushButton::clicked, [this] { cancelled_ = true; });
  // The windows follow the run at the screen's pace.
  const PaceHold pace;
  RunPump pump;
  pump.Restart();
  lock_.Lock({main.menuBar(), main.ToolBar, main.EditTsys, main.EditPsys, main.MdiArea}, &main,
             {program_.Shared->AplMsgWnd.get()});
  // The steps write their temperatures into the field; the user's own comes back after.
  const QString typed_temperature = main.EditTsys->text();
  int done = 0;
  for (int step = 1; step <= steps && !cancelled_; ++step) {
    const std::vector<double> values = InverseStepValues(read.Vars, step);
    for (size_t i = 0; i < read.Vars.size(); ++i) {
      const InverseVariationVar& var = read.Vars[i];
      SetVariationInput(var.WW, var.RR, var.CC, FloatToText8(values[i]));
    }
    // The first step is the button's whole calculation, the later ones only solve.
    main.Calculate(step == 1);
    main.BtnCalc->setText(QStringLiteral("Cancel"));
    if (main.State.CalcResult < 0) break;
    done = step;
    // Cancel and the screen get their turn at most once per interval.
    if (pump.Due()) {
      lock_.Grey();
      pump.Turn();
    }
    Pace().Defer(main.StatusPanels[0],
                 [&main, step] { main.StatusPanels[0]->setText(QString::number(step)); });
  }
  lock_.Unlock();
  // The user's temperature comes back, and results that belong to it with it: the last
  // step's would stand beside a temperature they were not calculated at. The variation
  // recorded its steps; this is no step of it.
  if (main.EditTsys->text() != typed_temperature) {
    main.EditTsys->setText(typed_temperature);
    main.Calculate(false, false);
  }
  QObject::disconnect(cancel);
  QObject::connect(main.BtnCalc, &QPushButton::clicked, &main, [&main] { main.BtnCalcClick(); });
  main.BtnCalc->setText(QStringLiteral("Calculation"));
  if (GrfAssign().GrfXColumn() > 0) {
    SortByChartX();
    TTablOprtWnd& table = *program_.TablOprtWnd;
    if (table.OnTableChanged) table.OnTableChanged(0);
  }
  return done;
}

}  // namespace kelmor
