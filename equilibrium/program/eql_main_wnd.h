// Main window of Brantel: the MDI frame of the phase windows, with the input bar for
// temperature and pressure or volume, the menus and tool bar, the document commands,
// the question before a system is dropped and the user-settings writer "Save Now".
// Its code is split by concern: eql_main_menus.cpp (menus, tool bar, layout),
// eql_main_files.cpp (documents), eql_main_input_bar.cpp, eql_main_settings.cpp
// (user settings), eql_main_phases.cpp (phase slots), eql_main_commands.cpp.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/data/conditions_input.h"
#include "common/ui/document_commands.h"
#include "common/ui/document_main_window.h"
#include "common/ui/menu_items.h"
#include "common/ui/placed_windows.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/program/eql_entry_points.h"
#include "equilibrium/program/eql_system_state.h"

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

namespace kelmor {

class BrantelProgram;
class StringGrid;
class TPhaseWnd;

class TEqlMainWnd : public DocumentMainWindow {
  Q_OBJECT

 public:
  explicit TEqlMainWnd(QWidget* parent = nullptr);
  ~TEqlMainWnd() override;

  // Set-up after every window of the program exists: binds the shared windows, reads
  // the user settings, opens Gas 1, Liquid 1 and Solid 1 and the document named by the
  // first argument.
  void Startup(BrantelProgram& program, const QStringList& arguments = {});
  BrantelProgram* Program() const { return program_; }
  // The last step of the set-up: a first argument naming an existing ".eql" file is
  // opened.
  void OpenStartDocument(const QStringList& arguments);

  // ---- the system ----
  // Document, calculation success, conditions of the last check, record-address
  // snapshot, memo. While State.Calculating the calculation button cancels and dropped
  // files are ignored.
  EqlSystemState State;
  PhaseSlotRegistry Slots;
  // Refreshed by UpdatePhaseMenus; a document reader compares against it.
  std::array<unsigned char, kLastPhaseSlot + 1> PhaseWindowExists{};
  // The font that a newly laid-out grid takes; none until a window read one or the
  // user chose one.
  std::optional<QFont> CommonGridFont;

  EqlEntryPoints Entries;
  // Enables the commands whose entry is bound; after a unit bound its entries.
  void RefreshEntryPoints();

  // ---- documents (eql_main_files.cpp) ----
  // Open, Reopen, Save, Save as, Close, the save question, reading and writing are
  // DocumentMainWindow's, over State.Document and Entries.
  // Dropped files: every ".eql" opened in turn.
  void OpenDroppedFiles(const QStringList& paths);
  // Captions of the main and table window and the application title after the
  // document changed.
  void ShowDocumentCaption();
  // The system emptied without question; the phase windows stay.
  void CloseSystem();
  // Environment, pressure/volume choice and the kernel's options as a new system has
  // them.
  void ResetCalculationSettings();

  // ---- input bar (eql_main_input_bar.cpp) ----
  // The temperature unit (MnuTempClick) is DocumentMainWindow's.
  void EditTsysChange();
  void CbxPVChange(int item);
  // The user's choice of another item: the number typed is carried over from the last
  // result or emptied, with a note (ConditionsInput::ChangePVItem).
  void ChangePVItem(int item);
  // The input bar's state into its widgets.
  void ShowInputBar();
  // Beside the temperature the environment when it is adiabatic (the calculation then
  // finds the temperature), beside the pressure or volume InputBar's note.
  void ShowInputNotes();
  // The temperature and pressure/volume texts into their edits, where they differ.
  void ShowInputEdits();
  // The pressure/volume label, and the chart's axes of "P" titled by it.
  void ShowPVLabel();
  void PopCopyClick(QLineEdit* edit);
  void PopPasteClick(QLineEdit* edit);
  void PopConversionClick(QLineEdit* edit);

  // ---- user settings (eql_main_settings.cpp) ----
  // False, after the engine's error 241, when the file could not be written.
  bool MnuSaveNowClick();
  void LoadPhaseLayout(TPhaseWnd& window, int slot);
  void SavePhaseLayout(TPhaseWnd& window, int slot);

  // ---- phase slots (eql_main_phases.cpp) ----
  int OpenPhaseWindow(int slot);
  void ClosePhaseSlot(int slot);
  void UpdatePhaseMenus();
  void SetPhaseHeaders(int slot);
  TPhaseWnd* PhaseWindow(int slot) const;
  StringGrid* PhaseGrid(int slot) const;
  void MnuNewPhaseClick(PhaseKind kind);
  void BtnCompClick();
  void MnuWndClick(int slot);
  void MnuClearInputClick();
  void MnuFixColClick();
  void MnuEditEnableClick();
  void MnuFontClick();
  // Every grid and the compound lists take the font.
  void ApplyCommonGridFont(const QFont& font);

  // ---- the other commands (eql_main_commands.cpp) ----
  void BtnElementsClick();
  void BtnAfcClick();
  void MnuExtrapolationClick();
  void MnuBehaviourClick();
  void MnuEnvClick(int tag);
  void MnuExtOptionsClick();
  void BtnCalculationClick();
  void MnuCalcVarClick();
  void BtnRecordVarClick();
  void BtnRecordsClick();
  void BtnSearchClick();
  void BtnGrfVarClick();
  void BtnGraphicClick();
  void MnuElBalanceClick();
  void MnuCascadeClick();
  void MnuTileHorClick();
  void MnuTileVerClick();
  void MnuMemoClick();
  // The memo window shows State.Memo when it is open as the memo.
  void ShowMemo();
  void MenHelpClick();
  void BtnMsgClick();
  void MnuAboutClick();
  void UpdateGraphicFromRecords(int row);
  void GraphicAutoFitHook(bool auto_size);

  // ---- layout (eql_main_menus.cpp) ----
  void MnuShowCaptionClick(bool with_sender = true);
  void MnuToolBarsClick(bool with_sender = true);
  void MnuSaveByExitClick();
  // Status panels after a change of the width.
  void FormResize();

  // ---- arrangement (eql_main_arrange.cpp) ----
  // The windows in the main window's area: the phase windows stacked at the left, each as
  // tall as its rows as far as the area allows; the chart beside them in the upper part,
  // the record table below it. A window the user moved or sized keeps the user's place.
  void ArrangeWindows();

  // ---- widgets ----
  QMdiArea* MdiArea = nullptr;
  QToolBar* ToolBar = nullptr;
  QComboBox* CbxPV = nullptr;
  QLabel* LabelPV = nullptr;
  QLineEdit* EditPVsys = nullptr;
  QLabel* LabelTNote = nullptr;
  QLabel* LabelPVNote = nullptr;
  QPushButton* BtnCalc = nullptr;
  std::array<QLabel*, 4> StatusPanels{};
  QMenu* MnuReopen = nullptr;
  QMenu* PopupEdits = nullptr;
  QMenu* PopupPhase = nullptr;
  QToolButton* BtnComp = nullptr;
  QAction* PopMnuTempC = nullptr;
  QAction* PopMnuTempK = nullptr;
  QAction* MnuIsotherm = nullptr;
  QAction* MnuAdiabatic = nullptr;
  QAction* MnuExtrapolation = nullptr;
  QAction* MnuShowCaption = nullptr;
  QAction* MnuToolBars = nullptr;
  QAction* MnuFixCol = nullptr;
  QAction* MnuEditEnable = nullptr;
  QAction* MnuSaveByExit = nullptr;
  std::array<QAction*, 3> MnuNewPhase{};  // Gas, Liquid, Solid
  // By slot (index 0 unused): the Window menu items and the items of PopupPhase.
  std::array<QAction*, kLastPhaseSlot + 1> MnuWindowSlots{};
  std::array<QAction*, kLastPhaseSlot + 1> PopupPhaseSlots{};

  // ---- replaceable for tests: modal dialogs ----
  std::function<int(QDialog& dialog)> ExecDialog;
  std::function<std::optional<QFont>(QWidget* parent, const QFont& start)> ChooseFont;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The input bar's pop-up items and the temperature in the other unit.
  void ShowTemperatureUnit() override;

 private:
  // eql_main_menus.cpp
  void BuildFileMenu() override;
  void BuildSystemMenu() override;
  void BuildMonitoringMenu() override;
  void BuildWindowMenu() override;
  void BuildSettingsMenu() override;
  void BuildInformationMenu() override;
  void BuildToolBar();
  void BuildInputBar();
  void BuildStatusBar();
  // eql_main_settings.cpp: step 5 of the set-up
  void ReadUserSettings();
  // eql_main_files.cpp
  void BuildDocumentCommands();

  // A user edit of the memo window while it shows the memo.
  void MemoEdited();

  BrantelProgram* program_ = nullptr;
  bool showing_memo_ = false;
  std::array<QPointer<TPhaseWnd>, kLastPhaseSlot + 1> phase_windows_{};
  QAction* to_excel_ = nullptr;
  PlacedWindows placed_;
};

}  // namespace kelmor
