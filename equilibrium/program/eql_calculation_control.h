// The calculation button of Brantel wired to the calculation driver: the main window's
// entries "Calculation", "Cancel" and the rewrite of a phase's results, the pump that
// lets events through while the kernel iterates, and the view of the running state.
// While a calculation or a whole variation runs the button reads "Cancel" and every
// other command is disabled, so nothing can change the grids, the conditions or the
// system under it, and no second calculation can start inside the first. Meanwhile the
// windows show the results at the screen's pace (ScreenPace) and whole at the end.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <vector>

#include "common/ui/command_lock.h"
#include "common/ui/screen_pace.h"
#include "common/ui/wait_cursor.h"
#include "equilibrium/program/eql_calculation_driver.h"

class QAction;
class QWidget;

namespace kelmor {

class BrantelProgram;

class EqlCalculationControl : public QObject {
  Q_OBJECT

 public:
  // Binds the entries of the program's main window and the kernel's Pump.
  EqlCalculationControl(BrantelProgram& program, ActivityRelations& relations);
  ~EqlCalculationControl() override;

  // The least time between two turns of the event loop inside a calculation.
  static constexpr std::chrono::milliseconds kPumpInterval = RunPump::kInterval;

  EqlCalculationDriver Driver;
  // Replaceable for tests.
  std::chrono::milliseconds PumpInterval = kPumpInterval;

  // Work that runs calculations (one, or the steps of a variation) with every command
  // but Cancel locked and the screen's pace held; the main window's Calculating is set
  // meanwhile.
  void RunLocked(const std::function<void()>& work);
  // The driver's settings from the main window (environment, recorded element values)
  // before a calculation.
  void PrepareDriver();
  // Cancel pressed since RunLocked began.
  bool Cancelled() const { return cancelled_; }
  // Cancel: the running calculation breaks, a variation stops after it.
  void Cancel();

 private:
  void Calculate();
  // Pending events processed at most once per PumpInterval; true once Cancel was pressed.
  bool Pump();
  // Before events are processed within a run: the lock greyed, what the pace held shown.
  void ShowBeforeEvents();
  // The commands at once (Cancel must answer), the status texts at the screen's pace.
  void ShowState();
  void ShowCommands();
  void ShowProgress();
  void LockCommands(bool locked);
  void PhaseWritten(int slot, bool with_sums);

  BrantelProgram& program_;
  QPointer<QAction> calculation_item_;  // the menu item "Calculation"
  RunPump pump_;
  CommandLock lock_;
  WaitCursorSwitch wait_cursor_;
  bool cancelled_ = false;
};

}  // namespace kelmor
