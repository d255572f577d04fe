// Main window of Tavrix: a small tool window to choose an open workbook and a condition
// sheet, start its calculation or break it, empty a process, create a new process
// workbook, export the current system, open the side windows and start the other
// programs. An unattended run keeps it hidden and shows the splash window instead.
// Code by concern: calc_start_wnd.cpp (layout, menus, keys), calc_start_wnd_choosers.cpp,
// calc_start_wnd_commands.cpp, calc_start_wnd_startup.cpp (start-up, status, timer,
// notification icon, user settings, the end).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class QToolButton;

namespace kelmor {

class TavrixProgram;
struct SheetScan;

// Commands of other units that bind themselves into the main window; a command stays
// disabled while its entry is not bound.
struct TavrixEntryPoints {
  std::function<void()> Elements;  // select elements from the phase sheets, then the dialog
  // Rebuilds the "Compounds" and "Export compunds into" submenus for the chosen sheet;
  // Sheet 0 when it is no condition sheet (the menus are cleared).
  std::function<void(QMenu* compounds, QMenu* export_into, int sheet)> CompoundMenus;
  std::function<void()> StateFunctions;
  std::function<void()> ElementBalance;
  // Setup true: "Setup View", else "Visualisation".
  std::function<void(bool setup)> Visualisation;
  // The sheets of the chosen workbook were scanned (phase sheets, visual sheet).
  std::function<void(const SheetScan& scan)> SheetsScanned;
};

class TCalcStartWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TCalcStartWnd(QWidget* parent = nullptr);
  ~TCalcStartWnd() override;

  // ---- start-up and the end (calc_start_wnd_startup.cpp) ----
  // After every window exists: hooks, settings, the run of the command line and its end.
  void StartUp(TavrixProgram& program, const QStringList& arguments);
  // The status hook: the splash window in an unattended run, panel 0 otherwise.
  void ShowStatus(const std::string& text, int ticks);
  void Timer1Timer();
  void ReadUserSettings();
  // False, after the engine's error 241, when the file could not be written.
  bool MnuSaveSettingsClick();
  void PlaceMessageWindow();
  // The program ends with this exit status once the event loop runs.
  void EndProgram(int status);
  bool Ending() const { return closing_; }
  int ExitStatus = 0;
  int ShutdownTicks = 5;
  // "-t:" ends the program when the countdown runs out; armed only after the run.
  bool ForcedShutdown = false;
  bool TrayIcon = false;

  // ---- choosers (calc_start_wnd_choosers.cpp) ----
  void BookSheetChanged(int kind);
  void CbxXlsChange();
  void CbxCondChange();
  void ScanSheets();
  void RefreshChoosers();
  void ButtonXlsClick();
  void ButtonUpdateClick();
  // The chooser shows this worksheet of the chosen workbook.
  void ChooseConditionSheet(int sheet);

  // ---- commands (calc_start_wnd_commands.cpp) ----
  void BtnCalculateClick();
  void MnuBreak1Click();
  void BtnEmptyClick();
  // With Ask (Ctrl+N) the question comes first.
  void BtnNewXlsClick(bool ask = false);
  // Tag 0: save as equilibrium document; 1: export into a new workbook.
  void MnuExportTherSys(int tag);
  void MnuXlsOpenClick();
  void OpenWorkbookFile(const std::string& path);
  void ShowExcelClick();
  void MnuExtOptionsClick();
  void MnuExtrapolationClick();
  void MnuBehaviourClick();
  void BtnLagrangeClick();
  void BtnStateFuncClick();
  void BtnElBalaceClick();
  void MnuVisualisationClick(bool setup);
  void BtnMessageClick();
  void BtnHelpClick();
  void MnuAboutClick();
  void MnuCalculationSystemClick();
  void MainWindowClick();
  void BtnExitClick();
  void StartProgram(const char* program);
  void Projects1Click();
  // Ctrl, Ctrl+Alt and F1 keys of the window and its choosers; true when used.
  bool FormKeyDown(QKeyEvent* event);

  TavrixEntryPoints Entries;
  // Enables the commands whose entry is bound.
  void RefreshEntryPoints();
  TavrixProgram* Program() const { return program_; }

  // ---- widgets ----
  QComboBox* CbxXls = nullptr;
  QComboBox* CbxCond = nullptr;
  QPushButton* ButtonXls = nullptr;
  QPushButton* ButtonUpdate = nullptr;
  QPushButton* ButtonCalculate = nullptr;
  // 0 status texts and the workbook, 1 hints and the sheet's kind, 2 the fluid model in
  // use, which every run takes.
  std::array<QLabel*, 3> StatusPanels{};
  void ShowFluidModel();
  QTimer* Timer1 = nullptr;
  QMenu* MnuReopen = nullptr;
  QMenu* MnuCompounds = nullptr;
  QMenu* MnuExportCompounds = nullptr;
  QAction* MnuExtrapolation = nullptr;
  QAction* MnuSaveByExit = nullptr;
  QMenu* PopupMenu1 = nullptr;  // of the notification-area icon
  QPointer<QSystemTrayIcon> Tray;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolBar();
  void BuildChoosers();
  void BuildTrayMenu();
  void AddTrayIcon();
  void FormResize();
  bool Busy(bool report) const;

  TavrixProgram* program_ = nullptr;
  QToolButton* visual_button_ = nullptr;
  QToolButton* state_button_ = nullptr;
  std::vector<std::pair<QAction*, std::function<bool()>>> entry_actions_;
  bool closing_ = false;
};

}  // namespace kelmor
