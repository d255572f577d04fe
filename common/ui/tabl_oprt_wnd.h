// The record table of the programs: one grid SGT, to which every calculation,
// variation step or table row of a program appends a record (row 0 the column headers,
// column 0 the record number). The user browses, sorts, edits, copies, deletes and
// colours records, saves and opens them as table files and exports them. The programs
// fill SGT directly and learn of every change the window makes through OnTableChanged.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <functional>
#include <optional>
#include <vector>

#include "common/data/string_grid.h"
#include "common/ui/grid_view.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace kelmor {

class TTablOprtWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TTablOprtWnd(QWidget* parent = nullptr);
  ~TTablOprtWnd() override;

  // The records, and their view.
  StringGrid SGT{5, 2};
  GridView* SGTView = nullptr;
  // The table before the last command that changed it; Undo exchanges the two.
  StringGrid UndoGrid{5, 2};

  // Called with 0 after every change of SGT by the window.
  std::function<void(int row)> OnTableChanged;
  // Writes a grid into a new workbook (open a workbook with one sheet, write the grid to
  // sheet 1), reports its own failures and says whether it succeeded; the spreadsheet
  // layer's by default. The export commands stay disabled while it is not set.
  std::function<bool(const StringGrid& grid)> ExportToWorkbook;

  QString FileName;  // the table file last saved or opened
  QString OpenFilter = QStringLiteral("ASCII (*.asc)|*.asc|All Files (*.*)|*.*");
  bool Shown = false;  // true while the window is active
  int HighlightCol = -1;
  int HighlightRow = -1;
  QColor ColColor = Qt::white;  // white: no highlight
  QColor RowColor = Qt::white;

  // Bound by the programs: the record definition and the grid search.
  QAction* MnuRecordDefinitions = nullptr;
  QAction* MnuSearch = nullptr;
  QAction* BtnFieldDef = nullptr;
  QAction* BtnSearch = nullptr;

  // File commands. OpenTable and SaveTableAs take the file the dialogs chose.
  void ToolBtnOpenClick();
  int OpenTable(const QString& file_name);
  void ToolBtnSaveClick();
  bool SaveTableAs(const QString& file_name);
  void ToMsExcelClick();

  // Browsing: tags 1 First, 2 Previous, 3 Next, 4 Last.
  void BrowseClick(int tag);
  void GotoRecord();

  // Record commands; those that delete ask first.
  void DeleteRecordClick();
  void DeleteRangeClick();
  void DeleteAllClick();
  void RenewIndexClick();
  void SortAsStringClick();
  void SortUpwardsClick();
  void SortDownwardsClick();
  void CopyClick();
  void SelectAllClick();
  void ClearClick();
  void UndoClick();

  // Editing tools, shown by Alt+Insert on any grid.
  void ToggleEditTools();
  void InsertDataClick();
  void InsertColDataClick();
  void PasteClick();
  void InsertColumClick();
  void DelColumnClick();
  void SortManClick();
  void TransponClick();

  void FixColumnClick();
  void ColColorClick();
  void RowColorClick();
  void ToolBarsClick();

  // The current cell: status panels 1 to 3.
  void SGTSelectCell(int col, int row);

  QLabel* StatusPanel(int index) const { return panels_[index - 1]; }
  QToolBar* ToolBar() const { return tool_bar_; }
  QMenu* PopupSG() const { return popup_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Menus, tool bar, pop-up and status bar (tabl_oprt_wnd_menus.cpp).
  void BuildCommands();
  void BuildMenus();
  void BuildToolBar();
  void BuildPopup();
  void BuildStatusBar();
  // Enables and shows the commands for the current state.
  void RefreshCommands();

  void TableChanged();
  // After the records changed: once the events are handled, a column narrower than its
  // texts is widened (one pass for many changes).
  void WidenColumnsSoon();
  void SaveUndo();
  void SortBy(void (*sort)(StringGrid&, int));
  // Pastes the clipboard text at the cell after saving the undo copy; false, with the
  // table as it was, when the clipboard holds no text.
  bool PasteAt(int col, int row, bool empty_first);
  std::optional<QColor> PickColor();
  void Repaint();
  bool Ask(const QString& title, const QString& text);
  std::optional<QColor> HighlightOf(int col, int row) const;

  bool widen_pending_ = false;
  QToolBar* tool_bar_ = nullptr;
  QMenu* popup_ = nullptr;
  QLabel* panels_[4] = {};

  QAction* to_excel_menu_ = nullptr;
  QAction* to_excel_popup_ = nullptr;
  QAction* tool_bars_ = nullptr;
  QAction* sort_items_[3] = {};
  QAction* fix_column_ = nullptr;
  QAction* col_color_ = nullptr;
  QAction* row_color_ = nullptr;
  QAction* paste_ = nullptr;
  QAction* undo_ = nullptr;
  std::vector<QAction*> edit_tools_;  // shown and hidden by Alt+Insert
};

}  // namespace kelmor
