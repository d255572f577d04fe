// Main window of Zentrov: the MDI frame of the reference phases window, with the
// temperature and pressure bar, the menus and tool bar, the document commands, the
// question before a system is dropped and the user-settings writer "Save Now". It holds
// the results of the last inverse calculation and binds the shared windows (record
// table, chart, element dialog, settings) to the program.
// Its code is split by concern: zentrov_main_menus.cpp (menus, tool bar, input bar),
// zentrov_main_files.cpp (documents), zentrov_main_settings.cpp (user settings),
// zentrov_main_commands.cpp (the other commands and the chart hooks).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/data/conditions_input.h"
#include "common/ui/document_commands.h"
#include "common/ui/document_main_window.h"
#include "common/ui/menu_items.h"
#include "inverse/zentrov_entry_points.h"
#include "inverse/zentrov_system_state.h"

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

namespace kelmor {

class GridView;
class StringGrid;
class WorkbookWriter;
class TPhasesWnd;
class ZentrovProgram;

class TZentrovMainWnd : public DocumentMainWindow {
  Q_OBJECT

 public:
  explicit TZentrovMainWnd(QWidget* parent = nullptr);
  ~TZentrovMainWnd() override;

  // Set-up after every window of the program exists: binds the shared windows, reads the
  // user settings, lays out the chart and opens the ".zvr" document named by the first
  // argument.
  void SetupMainWnd(ZentrovProgram& program, const QStringList& arguments = {});
  ZentrovProgram* Program() const { return program_; }
  // The last step of the set-up.
  void OpenStartDocument(const QStringList& arguments);

  // ---- the system ----
  // Document, results of the last calculation, whether the records ask for the phase
  // totals.
  ZentrovSystemState State;

  ZentrovEntryPoints Entries;
  // Enables the commands whose entry is bound; after a unit bound its entries.
  void RefreshEntryPoints();

  // ---- the phase table: the grids of the reference phases window ----
  // The phases window hands over its gas, liquid and solid grid: they get their headers
  // and the fixed-column state, and the phase commands are enabled. Its pop-up
  // "&Compounds" calls MnuCompoundsClick with the grid's phase number.
  void BindPhaseTable(QWidget* phases_window, GridView* gas, GridView* liquid, GridView* solid);
  // The phases window into the MDI area, where closing it only minimizes it; bound by
  // the set-up.
  void AddPhasesWindow(TPhasesWnd* phases);
  // Phase 1..3; null while no phases window is bound.
  GridView* PhaseView(int phase) const;
  StringGrid* PhaseGrid(int phase) const;
  // Row 0 of the three grids.
  void SetPhaseHeaders();

  // ---- documents (zentrov_main_files.cpp) ----
  // Open, Reopen, Save, Save as, Close, the save question, reading and writing are
  // DocumentMainWindow's, over State.Document and Entries.
  // Captions of the main and record window after the document changed.
  void ShowDocumentCaption();
  // The system emptied without question.
  void CloseSystem();
  // "To LibreOffice Calc": the system as a process workbook for an inverse run.
  void MnuToExcelClick();
  // The export's way to the spreadsheet; the table window's writer when null.
  WorkbookWriter* ExportWriter = nullptr;

  // ---- user settings (zentrov_main_settings.cpp) ----
  // False, after the engine's error 241, when the file could not be written.
  bool MnuSaveNowClick();

  // ---- the other commands (zentrov_main_commands.cpp) ----
  void BtnElementsClick();
  // Phase 1..3 from a menu item or the phases window (the button then remembers it); 0
  // from the button itself, which works on the phase it remembers.
  void MnuCompoundsClick(int phase = 0);
  int BtnCompTag = 1;
  void RenameSpeciesRecords();
  void MnuExtrapolationClick();
  void MnuBehaviourClick();
  // The click on "Calculation".
  void BtnCalcClick();
  // zentrov_main_calculation.cpp: the inverse calculation of the three phase grids. With
  // a sender (a click) the messages are reset and the database checked first; the
  // variation runs it without. A success appends a record row unless without a record.
  void Calculate(bool with_sender, bool with_record = true);
  // "Set in last column ->" of the phases window for all three grids at the typed T and P.
  void SetStateProperties(int tag);
  // The temperature of the input bar [K]; a text that is no number reads as 0 in its unit.
  double TypedTemperatureKelvin() const;
  void MnuCalcVarClick();
  void MnuRecordVarClick();
  void RemapGraphColumns();
  void BtnRecordsClick();
  void BtnSearchClick();
  void BtnGrfVarClick();
  void BtnGraphicClick();
  void MnuSystemMatrixClick();
  void MnuCascadeClick();
  void MnuTileClick();
  void MnuTableClick();
  void MnuMemoClick();
  // The item toggled itself when from the menu; the phase grids follow its check.
  void MnuFixColClick();
  void MenHelpClick();
  void BtnMsgClick();
  void MnuAboutClick();
  // The record table's OnTableChanged: Row > 0 adds the newest record to the chart,
  // else the chart is drawn anew from all records.
  void UpdateGraphicFromRecords(int row);
  // The chart's OnAutoSizeChanged.
  void GraphicAutoFitHook(bool auto_size);

  // ---- widgets ----
  QMdiArea* MdiArea = nullptr;
  QToolBar* ToolBar = nullptr;
  QLabel* LabelPV = nullptr;
  QLineEdit* EditPsys = nullptr;
  QPushButton* BtnCalc = nullptr;
  std::array<QLabel*, 4> StatusPanels{};
  QMenu* MnuReopen = nullptr;
  QMenu* PopupPhase = nullptr;
  QToolButton* BtnComp = nullptr;
  QAction* MnuExtrapolation = nullptr;
  QAction* MnuFixCol = nullptr;
  QAction* MnuSaveByExit = nullptr;

  // ---- replaceable for tests: modal dialogs ----
  std::function<int(QDialog& dialog)> ExecDialog;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // zentrov_main_menus.cpp
  void BuildFileMenu() override;
  void BuildSystemMenu() override;
  void BuildMonitoringMenu() override;
  void BuildInformationMenu() override;
  void BuildWindowMenu() override;
  void BuildSettingsMenu() override;
  void BuildToolBar();
  void BuildInputBar();
  void BuildStatusBar();
  // zentrov_main_settings.cpp: step 8 of the set-up.
  void ReadUserSettings();
  // zentrov_main_files.cpp
  void BuildDocumentCommands();

  ZentrovProgram* program_ = nullptr;
  QPointer<QWidget> phases_window_;
  std::array<QPointer<GridView>, 3> phase_views_{};
};

}  // namespace kelmor
