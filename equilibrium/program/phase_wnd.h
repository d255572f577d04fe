// A phase window: an MDI child of the main window showing the grid of one phase slot
// (a PhaseGrid) with its tool bar for units and editing, its pop-up menu and a status
// bar of six panels. phase_wnd_menus.cpp builds the tool bar and the menus,
// phase_wnd_edits.cpp holds the editing, clipboard, unit and sort commands.
#pragma once

#include <QColor>
#include <QFont>
#include <QMdiSubWindow>
#include <array>
#include <string>
#include <vector>

#include "equilibrium/calculation/phase_grid.h"

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace kelmor {

class GridView;
class TEqlMainWnd;

class TPhaseWnd : public QMdiSubWindow {
  Q_OBJECT

 public:
  // A window of the slot with two rows and the first headers; the main window adds it
  // to its MDI area.
  TPhaseWnd(TEqlMainWnd& main_window, int slot, QWidget* parent = nullptr);
  ~TPhaseWnd() override;

  int Slot() const { return Core.Slot(); }
  StringGrid& Grid() { return Core.Grid; }
  QString Caption() const { return windowTitle(); }

  // The data commands enabled by the main window's entries.
  void RefreshEntryPoints();
  // Status panel of column 0 (the row count) or 1 to 4 (the column's sum).
  void ShowColumnSum(int col);
  // The sums of columns 1 to 3.
  void ShowSums();
  // The size that shows every column and row of the grid, with room for a vertical scroll
  // bar.
  QSize WantedSize() const;
  // The tool bar after the main window's "Tool Bars" and "Show Buttons Caption".
  void ApplyPhaseToolbarLayout(bool tool_bars, bool captions);
  // "Fix. Col.": from the menu item it toggles; otherwise its check applies.
  void PopupFixColClick(bool toggle);
  // "Edit Table Manually" := On, applied.
  void ToolBtnSgeEditClick(bool on);
  void PopupRowMovingClick();
  // A cell became current: selection, status panels.
  void SGsSelectCell(int col, int row);

  // Units (they act on this window's slot).
  void PopDimInClick(int unit);
  void ToolBtnInDimClick();
  void PopDimOutClick(int unit);
  void ToolBtnOutDimClick();
  void PopupConcClick(int conc_unit);
  void ToolBtnCDimClick();
  void ToolBtnIOClick();
  void ToolBtnEmptyClick();

  // Editing.
  void AddRow();
  void Remove1Click();
  void PopupSelectAll1Click();
  void PopupCopy1Click();
  void PopupPaste1Click();
  void PopupCut1Click();
  void PopupDelete1Click();
  void ToolBtnColorClick();
  void ToolBtnFontClick();
  void ToExcel1Click();
  void SortbyClick(int col);
  // On opening the pop-up: this slot current, sort captions from the headers.
  void PMPhasePopup();

  QColor GridColor() const;
  void SetGridColor(const QColor& color);
  // The grid's font, with the default row height = font height + Extra [px].
  void SetGridFont(const QFont& font, int extra);
  QFont GridFont() const;

  PhaseGrid Core;
  GridView* SGPhase = nullptr;
  QMainWindow* Frame = nullptr;  // holds tool bar, grid and status bar
  QToolBar* ToolBar1 = nullptr;
  QLabel* LabelPh = nullptr;  // "(g)", "(l)" or "(s)"
  QLineEdit* EditRel = nullptr;
  QLabel* PanelRel = nullptr;  // names the column "Set" acts on
  std::array<QLabel*, 6> StatusPanels{};
  QToolButton* ToolBtnCompounds = nullptr;
  QToolButton* ToolBtnInDim = nullptr;
  QToolButton* ToolBtnOutDim = nullptr;
  QToolButton* ToolBtnCDim = nullptr;
  QToolButton* ToolButtonRel = nullptr;
  QAction* ToolBtnIO = nullptr;
  QAction* ToolBtnEmpty = nullptr;
  QAction* ToolBtnSgeEdit = nullptr;
  QAction* ToolBtnAddRow = nullptr;
  QAction* ToolBtnDelRow = nullptr;
  QMenu* PMnuCopyTo = nullptr;
  QMenu* PopupMenuDimIn = nullptr;
  QMenu* PopupMenuDimOut = nullptr;
  QMenu* PopupConc = nullptr;
  QMenu* PopupMenuDefData1 = nullptr;
  QMenu* PMPhase = nullptr;
  QAction* PopupFixCol = nullptr;
  QAction* PopupRowMoving = nullptr;
  QAction* PopupCommAllChg = nullptr;     // "All Phases" of the property column
  std::array<QAction*, 8> DimInItems{};   // by unit
  std::array<QAction*, 8> DimOutItems{};  // by unit
  std::array<QAction*, 10> SortItems{};   // by column

  char PhaseLetter = 'g';
  QString PhaseKindName;
  bool EditMode = false;
  int SelCol = 1;
  int SelRow = 1;
  int SelRight = 1;
  int SelBottom = 1;
  int LastEditCol = 0;
  int LastEditRow = 0;
  // Column "Set" acts on (Rel. at start).
  int SetColumnTag = pcRel;
  // A column setting's undo: the column, then the former texts of rows 1.. .
  std::vector<std::string> UndoList;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // phase_wnd_menus.cpp
  void BuildToolBar();
  void BuildUnitMenus();
  void BuildCopyToMenu();
  void BuildDataMenu();
  void BuildPopup();
  void BuildStatusBar();
  void PMnuCopyToPopup();
  // phase_wnd.cpp
  void ConnectGrid();
  void CellPressed(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void CellEdited(int col, int row);
  void SubstancesChanged();
  void ResultUnitChanged(bool changed);

  TEqlMainWnd& main_;
  std::vector<QToolButton*> buttons_;  // sized by the layout settings
};

}  // namespace kelmor
