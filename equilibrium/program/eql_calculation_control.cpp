/*
 * Ties the main window's controls to the calculation driver and keeps other commands locked while
 * it works. A press on the button reaches Calculate, which either cancels or hands the driver's
 * click to RunLocked. During the run the driver reports through the hooks bound in the
 * constructor, and Pump lets events in and answers whether to stop. Two flags carry the state:
 * State.Calculating spans the whole locked work, and cancelled_ remembers a Cancel until the next
 * RunLocked.
 */
#include "equilibrium/program/eql_calculation_control.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "common/ui/grid_columns.h"
#include "common/ui/screen_pace.h"
#include "common/ui/status_panel.h"
#include "common/ui/text_in_place.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

// Driver is declared before program_ and so is initialised first; its arguments must come from the
// parameter, not the member. It holds references into the main window and the elements dialog,
// which therefore have to exist already and outlive this object.
EqlCalculationControl::EqlCalculationControl(BrantelProgram& program, ActivityRelations& relations)
    : Driver(EqlKernel(), program.EqlMainWnd->InputBar, relations, program.ElementsDlg->Selection(),
             program.EqlMainWnd->State),
      program_(program) {
  TEqlMainWnd& main = *program.EqlMainWnd;

  Driver.PhaseAt = [&main](int slot) {
    TPhaseWnd* window = main.PhaseWindow(slot);
    // A phase without a grid tells the driver that the slot is empty, and it reads no rows there.
    if (!window) return CalcPhase{};
    return CalcPhase{&window->Core, window->Caption().toStdString()};
  };
  // The driver writes through this pointer: true after a failed calculation, false after a
  // successful one.
  Driver.CompoundsChanged = &program.CompoundsDlg->Compounds.Changed;
  // A box lets events through: the windows show the lock and the state before it.
  Driver.ErrorBox = [this, &main](const std::string& caption, const std::string& text) {
    ShowBeforeEvents();
    Dialogs().Inform(&main, QString::fromStdString(caption), QString::fromStdString(text),
                     BoxKind::Error);
  };
  Driver.AskContinue = [this, &main](const std::string& caption, const std::string& text) {
    ShowBeforeEvents();
    return Dialogs().AskOkCancel(&main, QString::fromStdString(caption),
                                 QString::fromStdString(text));
  };
  Driver.OnViewChanged = [this] { ShowState(); };
  Driver.OnPhaseWritten = [this](int slot, bool with_sums) { PhaseWritten(slot, with_sums); };
  Driver.OnElementsSelected = [&program] { program.ElementsDlg->ShowSelection(); };
  Driver.OnModified = [&main] { main.State.MarkModified(); };

  main.Entries.Calculation = [this] { Calculate(); };
  main.Entries.CancelCalculation = [this] { Cancel(); };
  main.Entries.WritePhaseResults = [this](int slot) {
    // The sums and row counts are being rebuilt during a calculation, so a rewrite in the middle
    // would use half-filled values.
    if (Driver.Calculating()) return;
    Driver.WritePhaseResults(slot);
  };
  main.Entries.ForgetResults = [this] { Driver.ForgetResults(); };
  main.Entries.LastResultPV = [this](int pv_mode) { return Driver.LastResultPV(pv_mode); };
  EqlKernel().Pump = [this] { return Pump(); };
  calculation_item_ = main.findChild<QAction*>(QStringLiteral("MnuCalculation"));
  main.RefreshEntryPoints();
}

EqlCalculationControl::~EqlCalculationControl() {
  // The kernel does not belong to this object, so the lambda that captured it must not stay behind
  // there.
  EqlKernel().Pump = nullptr;
}

void EqlCalculationControl::Calculate() {
  // Asks the window's flag rather than the driver's, because the driver is idle between the steps
  // of a variation while the button still means Cancel.
  if (program_.EqlMainWnd->State.Calculating) {
    Cancel();
    return;
  }
  RunLocked([this] {
    PrepareDriver();
    Driver.BtnCalculationClick();
  });
}

void EqlCalculationControl::PrepareDriver() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  Driver.Adiabatic = main.MnuAdiabatic->isChecked();
  if (main.Entries.RecordsElementValues)
    Driver.ElementValuesRecorded = main.Entries.RecordsElementValues();
}

void EqlCalculationControl::RunLocked(const std::function<void()>& work) {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  // A nested call returns without running its work at all.
  if (main.State.Calculating) return;
  // Lives until the function returns, so the last ShowState below still falls under the hold.
  const PaceHold pace;
  main.State.Calculating = true;
  main.State.CalcSuccess = false;
  // A Cancel left from the run before would make the first Pump stop this one.
  cancelled_ = false;
  LockCommands(true);
  pump_.Restart();
  ShowState();
  work();
  // Cleared before the final ShowState, which then gives the button the driver's own caption and
  // enables it again.
  main.State.Calculating = false;
  LockCommands(false);
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (main.Slots.Exists(slot)) main.Slots.SlotRowCount[slot] = Driver.SlotRowCount[slot];
  ShowState();
}

void EqlCalculationControl::Cancel() {
  if (!program_.EqlMainWnd->State.Calculating) return;
  // The driver ignores a cancel when it is idle, as between two steps of a variation. The flag
  // keeps the wish, and the code running the steps can ask for it through Cancelled.
  cancelled_ = true;
  Driver.CancelCalculation();
  ShowState();
}

bool EqlCalculationControl::Pump() {
  // Events are handled only when the interval has passed, but the answer below is given on every
  // call.
  if (pump_.Due(PumpInterval)) {
    lock_.Grey();
    pump_.Turn();
  }
  // The driver clears CancelRequested at the start of each calculation. If Cancel is pressed
  // between steps 3 and 4, step 4 begins with it false, and cancelled_ is what stops that step.
  return Driver.CancelRequested || cancelled_;
}

void EqlCalculationControl::ShowBeforeEvents() {
  lock_.Grey();
  Pace().ShowNow();
}

void EqlCalculationControl::ShowState() {
  ShowCommands();
  Pace().Defer(this, [this] { ShowProgress(); });
}

void EqlCalculationControl::ShowCommands() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  // Between the steps of a variation the button stays "Cancel".
  const bool running = main.State.Calculating;
  // Once cancelled, the button shows the driver's caption although the run has not ended; it stays
  // disabled below until then.
  const QString caption = running && !cancelled_ ? QStringLiteral("Cancel")
                                                 : QString::fromStdString(Driver.BtnCalcCaption);
  // Where both captions fit the button's least width, their flip at each click lays out
  // nothing.
  if (main.BtnCalc->text() != caption)
    ChangeTextInPlace(*main.BtnCalc, [&] { main.BtnCalc->setText(caption); });
  const QString hint = QString::fromStdString(Driver.BtnCalcHint);
  if (main.BtnCalc->toolTip() != hint) main.BtnCalc->setToolTip(hint);
  // After Cancel the run still has to end; the button must not start another meanwhile.
  main.BtnCalc->setEnabled(running ? !cancelled_ && !Driver.CancelRequested
                                   : static_cast<bool>(main.Entries.Calculation));
  // Null if the menu item was not found or has been deleted since.
  if (calculation_item_) calculation_item_->setText(QString::fromStdString(Driver.CalcMenuCaption));
  wait_cursor_.Set(Driver.Hourglass);
}

void EqlCalculationControl::ShowProgress() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  SetPanelText(main.StatusPanels[3], QString::fromStdString(Driver.StatusPanel3));
  const QString model = QString::fromStdString(Driver.ModelPanel);
  SetPanelText(main.StatusPanels[2], model);
  if (main.StatusPanels[2]->toolTip() != model) main.StatusPanels[2]->setToolTip(model);
  // The adiabatic search moves the system temperature, a variation the conditions.
  main.ShowInputEdits();
  main.ShowInputNotes();
}

void EqlCalculationControl::LockCommands(bool locked) {
  if (!locked) {
    lock_.Unlock();
    return;
  }
  TEqlMainWnd& main = *program_.EqlMainWnd;
  // The message window only shows what happens.
  lock_.Lock(
      {main.menuBar(), main.ToolBar, main.EditTsys, main.CbxPV, main.EditPVsys, main.MdiArea},
      &main, {program_.Shared->AplMsgWnd.get()});
}

void EqlCalculationControl::PhaseWritten(int slot, bool with_sums) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  // The slot may have no window, and then there is nothing to show.
  if (!window) return;
  // Results show whole: a column narrower than its numbers is widened. At every step,
  // for what changed, so that a run leaves the widths its steps one by one would.
  WidenColumnsToContents(*window->SGPhase, pcIn, pcInfo);
  Pace().Defer(window, [window, with_sums] {
    window->ShowColumnSum(pcIn);
    window->ShowColumnSum(pcOut);
    // Results written without sums empty this panel, so that it does not go on showing figures
    // from an earlier result.
    if (!with_sums) window->StatusPanels[3]->clear();
  });
}

}  // namespace kelmor
