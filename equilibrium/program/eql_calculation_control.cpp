#include "equilibrium/program/eql_calculation_control.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

#include "common/ui/user_dialogs.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

bool OkCancelBox(QWidget* parent, const QString& title, const QString& text) {
  return QMessageBox::information(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

}  // namespace

EqlCalculationControl::EqlCalculationControl(BrantelProgram& program, ActivityRelations& relations)
    : Driver(EqlKernel(), program.EqlMainWnd->InputBar, relations,
             program.ElementsDlg->Selection()),
      program_(program) {
  AskOkCancel = OkCancelBox;
  TEqlMainWnd& main = *program.EqlMainWnd;

  Driver.PhaseAt = [&main](int slot) {
    TPhaseWnd* window = main.PhaseWindow(slot);
    if (!window) return CalcPhase{};
    return CalcPhase{&window->Core, window->Caption().toStdString()};
  };
  Driver.CompoundsChanged = &program.CompoundsDlg->Compounds.Changed;
  Driver.ErrorBox = [&main](const std::string& caption, const std::string& text) {
    Dialogs().Inform(&main, QString::fromStdString(caption), QString::fromStdString(text),
                     BoxKind::Error);
  };
  Driver.AskContinue = [this, &main](const std::string& caption, const std::string& text) {
    return AskOkCancel(&main, QString::fromStdString(caption), QString::fromStdString(text));
  };
  Driver.OnViewChanged = [this] { ShowState(); };
  Driver.OnPhaseWritten = [this](int slot, bool with_sums) { PhaseWritten(slot, with_sums); };
  Driver.OnElementsSelected = [&program] { program.ElementsDlg->ShowSelection(); };
  Driver.OnModified = [&main] { main.Modified = true; };

  main.Entries.Calculation = [this] { Calculate(); };
  main.Entries.CancelCalculation = [this] { Driver.CancelCalculation(); };
  main.Entries.WritePhaseResults = [this](int slot) {
    if (Driver.Calculating()) return;
    Driver.WritePhaseResults(slot);
  };
  EqlKernel().Pump = [this] { return Pump(); };
  main.installEventFilter(this);
  main.RefreshEntryPoints();
}

EqlCalculationControl::~EqlCalculationControl() {
  EqlKernel().Pump = nullptr;
  if (wait_cursor_) QApplication::restoreOverrideCursor();
}

void EqlCalculationControl::Calculate() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  if (Driver.Calculating()) {
    Driver.CancelCalculation();
    return;
  }
  Driver.Adiabatic = main.MnuAdiabatic->isChecked();
  Driver.ElementValuesRecorded = main.ElementValuesRecorded;
  main.Calculating = true;
  main.CalcSuccess = false;
  LockCommands(true);
  last_pump_ = std::chrono::steady_clock::now();
  Driver.BtnCalculationClick();
  main.Calculating = false;
  LockCommands(false);
  CopyResultState();
  ShowState();
}

bool EqlCalculationControl::Pump() {
  // Measured from the end of the last turn: the kernel gets the whole interval.
  if (std::chrono::steady_clock::now() - last_pump_ >= PumpInterval) {
    QCoreApplication::processEvents();
    last_pump_ = std::chrono::steady_clock::now();
  }
  return Driver.CancelRequested;
}

void EqlCalculationControl::CopyResultState() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  main.CalcSuccess = Driver.CalcSuccess;
  main.InputValid = Driver.InputValid;
  main.SubstanceCount = Driver.SubstanceCount;
  main.RowsRead = Driver.RowsRead;
  main.SystemT = Driver.SystemT;
  main.SystemP = Driver.SystemP;
  main.SystemV = Driver.SystemV;
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (main.Slots.Exists(slot)) main.Slots.SlotRowCount[slot] = Driver.SlotRowCount[slot];
}

void EqlCalculationControl::ShowState() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  main.BtnCalc->setText(QString::fromStdString(Driver.BtnCalcCaption));
  main.BtnCalc->setToolTip(QString::fromStdString(Driver.BtnCalcHint));
  // After Cancel the run still has to end; the button must not start another meanwhile.
  main.BtnCalc->setEnabled(Driver.Calculating() ? !Driver.CancelRequested
                                                : static_cast<bool>(main.Entries.Calculation));
  if (QAction* item = main.findChild<QAction*>(QStringLiteral("MnuCalculation")))
    item->setText(QString::fromStdString(Driver.CalcMenuCaption));
  main.StatusPanels[3]->setText(QString::fromStdString(Driver.StatusPanel3));
  // The adiabatic search moves the system temperature.
  const QString t = QString::fromStdString(main.InputBar.TemperatureText);
  if (main.EditTsys->text() != t) main.EditTsys->setText(t);
  if (Driver.Hourglass != wait_cursor_) {
    if (Driver.Hourglass)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
    wait_cursor_ = Driver.Hourglass;
  }
}

void EqlCalculationControl::LockCommands(bool locked) {
  if (!locked) {
    for (const QPointer<QWidget>& widget : locked_)
      if (widget) widget->setEnabled(true);
    locked_.clear();
    return;
  }
  TEqlMainWnd& main = *program_.EqlMainWnd;
  auto lock = [this](QWidget* widget) {
    if (!widget || !widget->isEnabled()) return;
    widget->setEnabled(false);
    locked_.emplace_back(widget);
  };
  for (QWidget* widget : std::initializer_list<QWidget*>{
           main.menuBar(), main.ToolBar, main.EditTsys, main.CbxPV, main.EditPVsys, main.MdiArea})
    lock(widget);
  // The other windows of the program; the message window only shows what happens.
  QWidget* messages = program_.Shared->AplMsgWnd.get();
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget != &main && widget != messages && !widget->inherits("QMenu")) lock(widget);
}

void EqlCalculationControl::PhaseWritten(int slot, bool with_sums) {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  if (!window) return;
  if (!with_sums) {
    window->StatusPanels[3]->clear();
    return;
  }
  window->ShowColumnSum(pcIn);
  window->ShowColumnSum(pcOut);
}

bool EqlCalculationControl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && Driver.Calculating() &&
      watched == program_.EqlMainWnd.get()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kelmor
