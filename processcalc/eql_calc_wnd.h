// The "Thermodynamic System" window of Tavrix: the system of the last workbook run in
// eight phase grids (one tab page per phase sheet), its input bar, and the commands that
// calculate it again, change units, sort, copy and edit the grids, save it as an
// equilibrium document and export it into a new workbook. The system itself is the
// EqlCalculation it shows; runs change it and this window follows through OnViewChanged.
// Code by concern: eql_calc_wnd.cpp (layout, menus, state), eql_calc_wnd_grids.cpp (the
// grids' pop-up), eql_calc_wnd_files.cpp (document and workbook export).
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>

#include "common/ui/wait_cursor.h"
#include "processcalc/workbook/eql_calculation.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace kelmor {

class GridView;
class ProcessRunLoop;
class TEqlKernel;

class TEqlCalcWnd : public QMainWindow {
  Q_OBJECT

 public:
  TEqlCalcWnd(ProcessRunLoop& loop, TEqlKernel& kernel, QWidget* parent = nullptr);
  ~TEqlCalcWnd() override;

  // The start-up's part of the window: the input bar from the user settings (T, P, the
  // temperature unit, the message filter), the default document, the debug menus.
  void Setup(bool debug_menus);
  // The system's state into the widgets: input bar, tabs, button, status panel; within a
  // run all but the button at the screen's pace.
  void ShowState();
  // Busy with a run started from the main window; with Report, warning 344 says so.
  bool IsRunning(bool report) const;

  // ---- commands ----
  void MnuSaveAsEqlClick();
  void MnuExportToExcelClick();
  void MnuExitClick();
  void MnuTempCClick(bool celsius);
  // The menu item: a calculation, or Break while one runs.
  void MnuCalculationClick();
  // The button: a calculation of the window's own.
  void BtnCalcClick();

  // ---- the grids' pop-up (eql_calc_wnd_grids.cpp) ----
  void PMPhasePopup(int slot);
  void PopDiminClick(int unit);
  void PopDimoutClick(int unit);
  void SortBySubstanceClick();
  void SortByValuesClick(int col);
  void FixCol1Click();
  void PopupSelectAll1Click();
  void PopupCopy1Click();
  void InsertfromClipboard1Click();
  void Remove1Click();

  EqlCalculation& Calc;
  // The default document path: the project folder's "new.eql", then the last saved.
  std::string DocumentPath;
  // The slot whose grid the pop-up serves.
  int PopupSlot = 1;

  // ---- hooks: other windows ----
  std::function<void()> ShowMessages;
  std::function<void()> ShowAbout;
  std::function<void()> ShowKernelOptions;
  // The Elements dialog after the elements of the phase sheets were selected.
  std::function<void()> Elements;
  // The system handed to the element-balance dialog.
  std::function<void()> ElementBalance;
  // The system as an equilibrium document; > 0 written.
  std::function<int(const std::string& path)> WriteSystemFile;
  // The system into a new workbook.
  std::function<void()> ExportToWorkbook;
  // The compound dialog's names of a slot follow the grid.
  std::function<void(int slot)> RefreshPhaseNames;
  // Enables the commands whose hook is bound.
  void RefreshCommands();

  // ---- widgets ----
  QTabWidget* Pages = nullptr;
  std::array<GridView*, kPhaseSlotCount + 1> Grids{};  // by slot; 0 unused
  QLineEdit* EditTsys = nullptr;
  QLabel* LabelT = nullptr;
  QComboBox* CbxPV = nullptr;
  QLabel* LabelPV = nullptr;
  QLineEdit* EditPVsys = nullptr;
  QLabel* LabelPVNote = nullptr;  // the pressure found at constant volume
  QPushButton* BtnCalc = nullptr;
  // 0 the cell, 1 its header, 2 its row's name, 3 the calculation, 4 the fluid model of
  // the results.
  std::array<QLabel*, 5> StatusPanels{};
  QMenu* PMPhase = nullptr;
  QMenu* MnuTemperature = nullptr;
  QMenu* MnuMass = nullptr;
  QAction* MnuTempC = nullptr;
  QAction* MnuTempK = nullptr;
  QAction* MnuFixCol = nullptr;
  std::array<QAction*, 4> SortItems{};  // "&In", "&Out", "&X", "&Activity"

 private:
  // ShowState but the button: input bar, tabs, grid layouts, status panels.
  void ShowSystem();
  void BuildMenus();
  void BuildInputBar();
  void BuildPages();
  void BuildPopup();
  void SGsSelectCell(int slot, int col, int row);
  void SGsMouseDown(int slot, int col, int row, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers);
  // The texts typed into the input bar go to the system.
  void TakeInputBar();
  GridView* PopupGrid() const { return Grids[static_cast<size_t>(PopupSlot)]; }

  ProcessRunLoop& loop_;
  TEqlKernel& kernel_;
  std::array<QAction*, 6> hooked_{};  // commands enabled while their hook is bound
  WaitCursorSwitch wait_cursor_;
};

}  // namespace kelmor
