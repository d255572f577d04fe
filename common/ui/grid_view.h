// The view of every grid of the suite: a StringGrid shown cell for cell, its fixed rows
// (row 0, the headers) and fixed columns drawn as header cells that stay while the rest
// scrolls, with the keys and mouse actions that all grids share: copy to the clipboard,
// whole-column and whole-row selection by the header cells, column sizing in row 0 with
// the width passed on to the other selected columns, rows and columns moved by dragging
// their fixed cell where the grid allows it. Edits go through StringGrid::SetCell.
#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>

#include "common/data/string_grid.h"
#include "common/ui/changed_rows.h"

class QLabel;

namespace kelmor {

class StringGridModel;

struct GridOptions {
  int FixedRows = 1;  // rows at the top that stay while scrolling
  int FixedCols = 0;  // columns at the left that stay while scrolling
  bool Editing = false;
  bool RowSelect = false;   // a click selects the whole row
  bool RangeSelect = true;  // ranges of cells can be selected
  bool ColSizing = true;    // column borders in the fixed rows can be dragged
  bool RowMoving = false;   // a row is dragged by its fixed-column cell
  bool ColMoving = false;   // a column is dragged by its fixed-row cell
};

// What the shared grid keys change beyond the grid they act on.
struct GridToolkitState {
  // Set by Alt+Insert or Alt+H on any grid; enables pasting and undo in the table window.
  bool EditMode = false;
  // Alt+Insert on any grid: the table window shows or hides its editing tools.
  std::function<void()> OnToggleEditTools;
};
GridToolkitState& GridToolkit();

class GridView : public QTableView {
  Q_OBJECT

 public:
  // The grid must outlive the view.
  explicit GridView(StringGrid& grid, QWidget* parent = nullptr);
  ~GridView() override;

  StringGrid& Grid() const;
  StringGridModel* GridModel() const { return model_; }

  const GridOptions& Options() const { return options_; }
  void SetOptions(const GridOptions& options);
  void SetFixedCols(int count);

  // The selected range; the current cell when nothing is selected.
  GridRect Selection() const;
  // Whether the user may change the cell: the grid allows editing and the cell is not fixed.
  virtual bool CellEditable(int col, int row) const;
  // Delete and Backspace: the selected cells the user may change are emptied, each an edit.
  void ClearSelectedCells();
  // Clamped to the grid; the current cell stays.
  void SetSelection(GridRect range);
  void SelectAllCells();
  // The current cell and the selection, scrolled into view.
  void SelectCell(int col, int row);

  // The first scrolling row and column in view, and how many rows fit entirely.
  int TopRow() const;
  int LeftCol() const;
  int VisibleRowCount() const;
  enum class RowPlacement { KeepInside, InsideToTop };
  // A row above the rows in view becomes the top row, one below them the last row in
  // view; a row in view stays where it is or, with InsideToTop, becomes the top row.
  void ShowRow(int row, RowPlacement placement);

  // Status bar panels of the program: the header clicked last, and "HT" or "TXT" for
  // the clipboard mode. Either may be null.
  void SetStatusPanels(QLabel* header_panel, QLabel* mode_panel);

  // Column widths and row height from the grid, after a program changed them there; the
  // columns are measured anew.
  void ApplyLayout();
  // Column widths from the grid after they were widened to what the view measured.
  void ApplyWidths();
  // The rows changed since each column was last measured.
  ChangedRows& Changes() { return changes_; }
  // The size that shows every column and row without scrolling, frame included.
  QSize WholeSize() const;
  // The size Window, which holds this view among its bars, wants to show every column and
  // row, with room for a vertical scroll bar where the window gets less.
  QSize WindowSizeForWholeGrid(const QWidget& window) const;

  // The cell last clicked or selected.
  int CurCol = 0;
  int CurRow = 1;

  // The shared handlers; true when the key was used (it is then consumed).
  bool SGTKeyDown(QKeyEvent* event);
  void SGTMouseDown(int col, int row, Qt::KeyboardModifiers modifiers);
  void SGTMouseMove(int col, int row);
  void SGTMouseUp(int col, int row);

 signals:
  // The current cell moved (by mouse, keys or program).
  void CellSelected(int col, int row);
  // A left or right press on a cell, fixed cells included, before the shared handler.
  void CellPressed(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void RowMoved(int from, int to);
  void ColumnMoved(int from, int to);
  void CellEdited(int col, int row);

 protected:
  using QTableView::edit;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void updateGeometries() override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  enum class Drag { None, ColumnHeaders, RowHeaders, Sizing, MovingRow, MovingColumn };

  QTableView* MakeFixedView(const char* name);
  void DrawAppendedRowsOnly(QTableView& view);
  bool FixedViewsOnTop() const;
  // ApplyLayout without widening the columns afterwards.
  void LayOut();
  // Rows came or went at the end: only the fixed rows may need the layout.
  void RowCountChanged();
  // The columns follow their numbers and captions once events are processed.
  void WidenSoon();
  void ApplyOptions();
  void PlaceFixedViews();
  bool FixedViewMouse(QTableView* view, QMouseEvent* event);
  // The column whose right border lies at x of a fixed-row view, or -1.
  int ColumnBorderAt(QTableView* view, int x) const;
  void SetColumnWidth(int col, int width);
  void CopyWidthToSelectedColumns(int col);
  void ShowMode();

  StringGridModel* model_;
  GridOptions options_;
  QTableView* fixed_rows_view_ = nullptr;    // the fixed rows over the scrolling columns
  QTableView* fixed_cols_view_ = nullptr;    // the fixed columns beside the scrolling rows
  QTableView* fixed_corner_view_ = nullptr;  // where both meet
  QPointer<QLabel> header_panel_;
  QPointer<QLabel> mode_panel_;
  int hidden_rows_ = 0;  // fixed rows hidden in the scrolling part
  bool widen_pending_ = false;  // the columns follow their numbers once events are processed
  ChangedRows changes_;
  Drag drag_ = Drag::None;
  int drag_start_ = 0;     // column or row where the drag began
  int sizing_origin_ = 0;  // [px] mouse x at the start of a column sizing
  int sizing_width_ = 0;   // [px] width of the column then
};

}  // namespace kelmor
