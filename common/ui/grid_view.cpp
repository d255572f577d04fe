/*
 * Shows a grid of text cells as one scrolling table view with three more table views laid over its
 * header strips, which draw the fixed rows, the fixed columns and their corner from the same model
 * and selection. LayOut copies sizes from the grid into all four views and sizes the strips;
 * updateGeometries then places the fixed views over them. Mouse events on the fixed views come
 * through eventFilter to FixedViewMouse, and drag_ with drag_start_ carries a drag from press to
 * release. Cell changes are noted in changes_ at once, but the widening of columns is queued, so
 * that a burst of writes is measured once.
 */
#include "common/ui/grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

#include "common/data/grid_clipboard.h"
#include "common/data/grid_operations.h"
#include "common/ui/grid_columns.h"
#include "common/ui/number_cell_delegate.h"
#include "common/ui/string_grid_model.h"
#include "common/ui/system_clipboard.h"

namespace kelmor {

namespace {

constexpr int kMinLength = 9;  // [px] row height and column 0 width the keys never go below
constexpr int kGrip = 3;       // [px] distance from a column border that grabs it

// Qt flags keys of the numeric pad, and on some systems the arrow keys, with KeypadModifier;
// without dropping it the exact comparisons of modifiers would fail for them.
Qt::KeyboardModifiers KeyModifiers(const QKeyEvent* event) {
  return event->modifiers() & ~Qt::KeypadModifier;
}

// Modifiers must match exactly: Alt+Up is taken, Alt+Shift+Up is not. Both event() and SGTKeyDown
// ask here, so a key kept from the window's shortcuts is one that SGTKeyDown then handles.
bool IsSharedKey(const QKeyEvent* event) {
  Qt::KeyboardModifiers modifiers = KeyModifiers(event);
  switch (event->key()) {
    case Qt::Key_Insert:
    case Qt::Key_H:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      return modifiers == Qt::AltModifier;
    case Qt::Key_C:
      return modifiers == Qt::ControlModifier;
    default:
      return event->matches(QKeySequence::Copy);
  }
}

}  // namespace

// One state for all grids of the process, made at the first call.
GridToolkitState& GridToolkit() {
  static GridToolkitState state;
  return state;
}

// The order matters: the fixed views take the model and the selection model from this view, so
// setModel comes before MakeFixedView, and ApplyOptions comes last because it lays out all four
// views.
GridView::GridView(StringGrid& grid, QWidget* parent) : QTableView(parent) {
  model_ = new StringGridModel(grid, this);
  setModel(model_);
  setCornerButtonEnabled(false);
  setItemDelegate(new NumberCellDelegate(this));
  setWordWrap(false);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    // The default minimum depends on the style and could be wider than a column the grid asks for.
    header->setMinimumSectionSize(1);
    header->setSectionsClickable(false);
  }

  // Children made later lie above earlier ones, so this order already gives the stacking that
  // FixedViewsOnTop looks for.
  fixed_rows_view_ = MakeFixedView("FixedRowsView");
  fixed_cols_view_ = MakeFixedView("FixedColumnsView");
  fixed_corner_view_ = MakeFixedView("FixedCornerView");
  auto follow = [](QScrollBar* leader, QScrollBar* follower) {
    connect(leader, &QScrollBar::valueChanged, follower, &QScrollBar::setValue);
    // A fixed view laid out after the scroll may have clamped the value.
    connect(follower, &QScrollBar::rangeChanged, leader,
            [leader, follower] { follower->setValue(leader->value()); });
  };
  for (QTableView* view :
       {static_cast<QTableView*>(this), fixed_rows_view_, fixed_cols_view_, fixed_corner_view_})
    DrawAppendedRowsOnly(*view);
  // The fixed rows follow only sideways and the fixed columns only up and down; the corner does
  // not scroll at all.
  follow(horizontalScrollBar(), fixed_rows_view_->horizontalScrollBar());
  follow(verticalScrollBar(), fixed_cols_view_->verticalScrollBar());

  connect(model_, &StringGridModel::Reshaped, this, &GridView::ApplyLayout);
  connect(model_, &StringGridModel::RowCountChanged, this, &GridView::RowCountChanged);
  // At once, also while the views learn of the change at the screen's pace: a text that
  // stood only between two showings still counts for the width of its column.
  connect(model_, &StringGridModel::GridCellsChanged, this,
          [this](const GridChange& change) { changes_.Note(change, Grid().RowCount()); });
  // An open, a calculation, a sort or a unit change writes many cells one by one: the
  // columns follow their numbers once all are written.
  connect(model_, &QAbstractItemModel::dataChanged, this, &GridView::WidenSoon);
  connect(model_, &StringGridModel::CellsShownUnchanged, this, &GridView::WidenSoon);
  connect(model_, &StringGridModel::CellEdited, this, &GridView::CellEdited);
  ApplyOptions();
}

GridView::~GridView() = default;

StringGrid& GridView::Grid() const {
  return model_->Grid();
}

// Qt lays a table view out anew and draws all it shows when rows are added. Rows added
// at the end below what the view shows change only its scroll range: the record table
// grows by a row a calculation, and its views drew every row they show each time.
void GridView::DrawAppendedRowsOnly(QTableView& view) {
  QHeaderView* rows = view.verticalHeader();
  // A disconnect finds only connections made in its own style, by member pointer or by name, so
  // both are tried for the one QTableView made itself.
  const bool taken =
      disconnect(rows, &QHeaderView::sectionCountChanged, &view, &GridView::rowCountChanged) ||
      disconnect(rows, SIGNAL(sectionCountChanged(int, int)), &view, SLOT(rowCountChanged(int, int)));
  // With Qt's own connection still in place the view keeps working as usual and just draws more.
  if (!taken) return;
  connect(rows, &QHeaderView::sectionCountChanged, &view, [&view, rows](int old_count, int new_count) {
    // The row at old_count is the first new one. With rows of 20 px, no scroll and a viewport 200
    // px high, a row added after 12 starts at 240 and is below; one added after 8 starts at 160
    // and needs the full path.
    const bool below = view.isVisible() && old_count > 0 && new_count > old_count &&
                       rows->sectionViewportPosition(old_count) >= view.viewport()->height();
    // Both slots are protected in QTableView, so they are called by name; for the main view this
    // still reaches the override that places the fixed views.
    if (below)
      QMetaObject::invokeMethod(&view, "updateGeometries", Qt::QueuedConnection);
    else
      QMetaObject::invokeMethod(&view, "rowCountChanged", Q_ARG(int, old_count),
                                Q_ARG(int, new_count));
  });
}

// The fixed views lie over the rest in their order, the corner on top; a scroll bar the
// scroll area raised beside them covers none of them. Raised again, a view is drawn again.
bool GridView::FixedViewsOnTop() const {
  // Child widgets are listed from the bottom of the stack to the top.
  QWidgetList stack;
  for (QObject* child : children())
    if (child->isWidgetType()) stack.push_back(static_cast<QWidget*>(child));
  const qsizetype first = stack.indexOf(fixed_rows_view_);
  if (first < 0 || stack.indexOf(fixed_cols_view_) != first + 1 ||
      stack.indexOf(fixed_corner_view_) != first + 2)
    return false;
  // Widgets higher in the stack matter only if they are visible and overlap a visible fixed view.
  for (qsizetype i = first + 3; i < stack.size(); ++i)
    for (QTableView* view : {fixed_rows_view_, fixed_cols_view_, fixed_corner_view_})
      if (stack[i]->isVisible() && view->isVisible() &&
          stack[i]->geometry().intersects(view->geometry()))
        return false;
  return true;
}

// The view is a child of this one and is owned by it. It starts hidden; PlaceFixedViews shows it
// when there is something fixed to show.
QTableView* GridView::MakeFixedView(const char* name) {
  auto* view = new QTableView(this);
  view->setObjectName(QString::fromLatin1(name));
  view->setModel(model_);
  view->setItemDelegate(new NumberCellDelegate(view));
  // Must follow setModel, which gives the view a selection model of its own. Sharing one lets a
  // selected row or column show as selected across fixed and scrolling parts.
  view->setSelectionModel(selectionModel());
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->horizontalHeader()->setMinimumSectionSize(1);
  view->verticalHeader()->setMinimumSectionSize(1);
  view->setFrameShape(QFrame::NoFrame);
  // Keys stay with the main view, which handles them for all four.
  view->setFocusPolicy(Qt::NoFocus);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setAutoScroll(false);  // the current cell must not scroll a fixed part
  view->setWordWrap(false);
  QPalette palette = view->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  view->setPalette(palette);
  // Moves without a pressed button must arrive too, for the sizing cursor over a column border.
  view->viewport()->setMouseTracking(true);
  view->viewport()->installEventFilter(this);
  view->hide();
  return view;
}

void GridView::SetOptions(const GridOptions& options) {
  options_ = options;
  ApplyOptions();
}

// A negative count becomes 0 here; a count too large for the grid is cut down in LayOut, so it
// takes effect once the grid has enough columns.
void GridView::SetFixedCols(int count) {
  options_.FixedCols = std::max(count, 0);
  ApplyLayout();
}

// Editing goes both to the model and to the edit triggers. The layout follows because the fixed
// counts may have changed with the options.
void GridView::ApplyOptions() {
  model_->Editable = options_.Editing;
  setEditTriggers(options_.Editing
                      ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed
                      : QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(options_.RowSelect ? SelectRows : SelectItems);
  setSelectionMode(options_.RangeSelect ? ContiguousSelection : SingleSelection);
  ApplyLayout();
}

// The flag folds many calls into one: 500 changed cells before the event loop runs again queue a
// single pass.
void GridView::WidenSoon() {
  if (widen_pending_) return;
  widen_pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the widening, so that a change arriving during it can queue another pass.
        widen_pending_ = false;
        WidenColumnsToNumbers(*this);
      },
      Qt::QueuedConnection);
}

// For changes that can make any width wrong: the widths at hand are shown at once and columns that
// are too narrow grow in the queued pass.
void GridView::ApplyLayout() {
  // Widths a program restores may be those of shorter numbers or captions.
  changes_.NoteAll();
  LayOut();
  WidenSoon();
}

// Called by the widening itself, hence LayOut and not ApplyLayout, which would note every column
// as changed and queue the next widening without end.
void GridView::ApplyWidths() {
  LayOut();
}

// Lays out only if the number of rows that can be fixed has changed. With FixedRows 2, a grid of 2
// rows hides 1; grown to 5 rows it must hide 2 and is laid out, while growing from 5 to 6 changes
// nothing here.
void GridView::RowCountChanged() {
  if (std::clamp(options_.FixedRows, 0, Grid().RowCount() - 1) != hidden_rows_) LayOut();
}

// All four views get the same row height and column widths, or the fixed parts would not line up
// with the scrolling one.
void GridView::LayOut() {
  const StringGrid& grid = Grid();
  const int rows = grid.RowCount();
  const int cols = grid.ColCount();
  // At least one row and one column scroll.
  const int fixed_rows = std::clamp(options_.FixedRows, 0, rows - 1);
  const int fixed_cols = std::clamp(options_.FixedCols, 0, std::max(cols - 1, 0));

  for (QTableView* view :
       {static_cast<QTableView*>(this), fixed_rows_view_, fixed_cols_view_, fixed_corner_view_}) {
    view->verticalHeader()->setDefaultSectionSize(grid.DefaultRowHeight);
    for (int c = 0; c < cols; ++c) view->setColumnWidth(c, grid.ColWidth(c));
  }
  // Fixed columns are hidden where the scrolling ones show. The fixed columns' view and the corner
  // hide none: they are only as wide as the fixed columns, and the rest is cut off.
  for (int c = 0; c < cols; ++c) {
    setColumnHidden(c, c < fixed_cols);
    fixed_rows_view_->setColumnHidden(c, c < fixed_cols);
  }
  // Rows are only ever added and removed at the end, so the hidden ones stay at the top.
  for (int r = 0; r < rows && r < std::max(fixed_rows, hidden_rows_); ++r) {
    // The loop covers the rows hidden before as well as those to hide now: going from 3 fixed rows
    // to 1, rows 1 and 2 are shown again.
    for (QTableView* view : {static_cast<QTableView*>(this), fixed_cols_view_}) {
      view->setRowHidden(r, r < fixed_rows);
      // A header keeps the size of a hidden row apart and gives it back when the row is shown, so
      // these rows get the current height explicitly.
      view->setRowHeight(r, grid.DefaultRowHeight);
    }
  }
  // Read by the next layout, to know which rows to show again, and by RowCountChanged.
  hidden_rows_ = fixed_rows;

  // The header strips of the view keep the room that the fixed views cover.
  horizontalHeader()->setHidden(fixed_rows == 0);
  // Two fixed rows of 18 px take a strip of 36 px.
  horizontalHeader()->setFixedHeight(fixed_rows * grid.DefaultRowHeight);
  int fixed_width = 0;
  for (int c = 0; c < fixed_cols; ++c) fixed_width += grid.ColWidth(c);
  verticalHeader()->setHidden(fixed_cols == 0);
  verticalHeader()->setFixedWidth(fixed_width);
  // Makes Qt move the headers to their new sizes, after which the override places the fixed views
  // on them.
  updateGeometries();
}

// The size at which every cell shows without scrolling, frame included: 10 rows of 18 px in a
// frame of 1 px are 182 px high.
QSize GridView::WholeSize() const {
  const StringGrid& grid = Grid();
  int width = 2 * frameWidth();
  // A fixed column is hidden here and shown by the fixed view.
  for (int c = 0; c < grid.ColCount(); ++c)
    width += isColumnHidden(c) ? fixed_cols_view_->columnWidth(c) : columnWidth(c);
  const int height = 2 * frameWidth() + grid.RowCount() * grid.DefaultRowHeight;
  return {width, height};
}

// What the window has around the grid is kept and the grid's own size replaced. A window of
// 400x300 with a grid of 380x250 whose whole size is 500x182, and a scroll bar 16 px wide, gives
// 536x232.
QSize GridView::WindowSizeForWholeGrid(const QWidget& window) const {
  return window.size() - size() + WholeSize() +
         QSize(verticalScrollBar()->sizeHint().width(), 0);
}

// The base class goes first because it sets the geometry of the headers, which the fixed views
// copy.
void GridView::updateGeometries() {
  QTableView::updateGeometries();
  PlaceFixedViews();
}

void GridView::PlaceFixedViews() {
  if (!fixed_corner_view_) return;  // still being built
  // The headers' hidden flags, set by LayOut, tell whether anything is fixed. isHidden is asked
  // because isVisible would be false for as long as the window is not shown.
  const bool rows = !horizontalHeader()->isHidden();
  const bool cols = !verticalHeader()->isHidden();
  fixed_rows_view_->setVisible(rows);
  fixed_cols_view_->setVisible(cols);
  fixed_corner_view_->setVisible(rows && cols);
  if (rows) fixed_rows_view_->setGeometry(horizontalHeader()->geometry());
  if (cols) fixed_cols_view_->setGeometry(verticalHeader()->geometry());
  if (rows && cols)
    fixed_corner_view_->setGeometry(verticalHeader()->x(), horizontalHeader()->y(),
                                    verticalHeader()->width(), horizontalHeader()->height());
  // Raised in the order rows, columns, corner, which leaves the corner on top, and only when
  // needed, as each raise costs a redraw.
  if (!FixedViewsOnTop())
    for (QTableView* view : {fixed_rows_view_, fixed_cols_view_, fixed_corner_view_}) view->raise();
  fixed_rows_view_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  fixed_cols_view_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

// The smallest rectangle around all selected ranges. With nothing selected it is the current cell,
// and without a current cell the one last kept in CurCol and CurRow, so that copying and clearing
// have a cell to work on.
GridRect GridView::Selection() const {
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) {
    QModelIndex current = currentIndex();
    if (current.isValid())
      return {current.column(), current.row(), current.column(), current.row()};
    return {CurCol, CurRow, CurCol, CurRow};
  }
  // Starts inside out, so that the first range replaces all four sides.
  GridRect rect{INT_MAX, INT_MAX, -1, -1};
  for (const QItemSelectionRange& range : selection) {
    rect.Left = std::min(rect.Left, range.left());
    rect.Top = std::min(rect.Top, range.top());
    rect.Right = std::max(rect.Right, range.right());
    rect.Bottom = std::max(rect.Bottom, range.bottom());
  }
  return rect;
}

// The range is cut to the grid, and a right or bottom side before its opposite is moved up to it:
// columns 5 to 2 select column 5 alone. The current cell stays where it is, so CellSelected is not
// emitted.
void GridView::SetSelection(GridRect range) {
  const int last_col = model_->columnCount() - 1;
  const int last_row = model_->rowCount() - 1;
  range.Left = std::clamp(range.Left, 0, last_col);
  range.Right = std::clamp(range.Right, range.Left, last_col);
  range.Top = std::clamp(range.Top, 0, last_row);
  range.Bottom = std::clamp(range.Bottom, range.Top, last_row);
  selectionModel()->select(QItemSelection(model_->index(range.Top, range.Left),
                                          model_->index(range.Bottom, range.Right)),
                           QItemSelectionModel::ClearAndSelect);
}

void GridView::SelectAllCells() {
  SetSelection({0, 0, model_->columnCount() - 1, model_->rowCount() - 1});
}

// A new current cell reaches currentChanged, which updates CurCol and CurRow and emits
// CellSelected.
void GridView::SelectCell(int col, int row) {
  QModelIndex index = model_->index(row, col);
  if (!index.isValid()) return;
  setCurrentIndex(index);
  // A view not shown yet has no room: scrolling now would push the first columns away.
  if (isVisible()) scrollTo(index);
}

// The first row shown whole. With rows of 20 px and row 7 at -5, its lower edge is at 15, where
// rowAt finds row 8; if no row follows, the cut one is returned.
int GridView::TopRow() const {
  int row = rowAt(0);
  if (row < 0) return std::max(options_.FixedRows, 0);
  // Scrolled to the end, the last row sits on the bottom and the top one is cut.
  if (rowViewportPosition(row) < 0) {
    int next = rowAt(rowViewportPosition(row) + rowHeight(row));
    if (next >= 0) row = next;
  }
  return row;
}

// Unlike TopRow, this also returns a column cut at the left edge.
int GridView::LeftCol() const {
  int col = columnAt(0);
  return col >= 0 ? col : std::max(options_.FixedCols, 0);
}

// Whole rows only: 205 px with rows of 20 px hold 10. The result is at least 1 even for a view
// without height.
int GridView::VisibleRowCount() const {
  return std::max(viewport()->height() / std::max(Grid().DefaultRowHeight, 1), 1);
}

// With top row 10 and 5 rows visible, row 8 is scrolled to the top and row 15 to the bottom; row
// 12 stays unless InsideToTop asks for it at the top. Fixed rows are hidden here and need no
// scrolling.
void GridView::ShowRow(int row, RowPlacement placement) {
  if (row < 0 || row >= model_->rowCount() || isRowHidden(row)) return;
  QModelIndex index = model_->index(row, LeftCol());
  int top = TopRow();
  int count = VisibleRowCount();
  if (row < top || (placement == RowPlacement::InsideToTop && row < top + count))
    scrollTo(index, PositionAtTop);
  else if (row >= top + count)
    scrollTo(index, PositionAtBottom);
}

// Either panel may be null; its text is then not shown.
void GridView::SetStatusPanels(QLabel* header_panel, QLabel* mode_panel) {
  header_panel_ = header_panel;
  mode_panel_ = mode_panel;
}

void GridView::ShowMode() {
  if (mode_panel_)
    mode_panel_->setText(TableBuffer().HtmlMode ? QStringLiteral("HT") : QStringLiteral("TXT"));
}

// True means the key is used up, also when a size is already at its limit and nothing changes.
bool GridView::SGTKeyDown(QKeyEvent* event) {
  if (!IsSharedKey(event)) return false;
  StringGrid& grid = Grid();
  switch (event->key()) {
    case Qt::Key_Insert:
      if (KeyModifiers(event) != Qt::AltModifier) break;  // Ctrl+Insert: copy, below
      GridToolkit().EditMode = true;
      if (GridToolkit().OnToggleEditTools) GridToolkit().OnToggleEditTools();
      return true;
    case Qt::Key_H:
      GridToolkit().EditMode = true;
      TableBuffer().HtmlMode = !TableBuffer().HtmlMode;
      ShowMode();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // Alt+Up makes rows one pixel lower and Alt+Down one higher; at 9 px a further Alt+Up gives
      // 8 and is ignored.
      int height = grid.DefaultRowHeight + (event->key() == Qt::Key_Up ? -1 : 1);
      if (height >= kMinLength) {
        grid.DefaultRowHeight = height;
        ApplyLayout();
      }
      return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
      int width = grid.ColWidth(0) + (event->key() == Qt::Key_Left ? -1 : 1);
      if (width >= kMinLength) SetColumnWidth(0, width);
      return true;
    }
    default:
      break;
  }
  // Only the copy keys get this far; the other shared keys have returned above.
  CopyRangeToClipboard(grid, Selection());
  return true;
}

// Presses in the main view and in the fixed ones both end here. Row 0 acts as the captions and
// column 0 as the row names, whether or not they are fixed; a press on another cell only records
// it and leaves no drag.
void GridView::SGTMouseDown(int col, int row, Qt::KeyboardModifiers modifiers) {
  CurCol = col;
  CurRow = row;
  drag_ = Drag::None;
  const int last_col = model_->columnCount() - 1;
  const int last_row = model_->rowCount() - 1;
  if (row == 0 && col > 0) {
    if (header_panel_) header_panel_->setText(QString::fromStdString(Grid().Cell(col, 0)));
    // The press is to start a move of the column, which FixedViewMouse sets up after this call, so
    // the selection is left alone.
    if (options_.ColMoving) return;
    SetSelection({col, 0, col, last_row});
    drag_ = Drag::ColumnHeaders;
    drag_start_ = col;
  } else if (col == 0 && row > 0) {
    // Without fixed columns in an editable grid, column 0 holds ordinary cells and a press there
    // must not select the row.
    if (options_.FixedCols == 0 && options_.Editing) return;
    SetSelection({0, row, last_col, row});
    drag_ = Drag::RowHeaders;
    drag_start_ = row;
  } else if (col == 0 && row == 0) {
    // In the corner, Ctrl selects row 0 and Shift column 0. A plain press selects the whole grid
    // if columns are fixed, otherwise column 0.
    if (modifiers & Qt::ControlModifier)
      SetSelection({0, 0, last_col, 0});
    else if (modifiers & Qt::ShiftModifier)
      SetSelection({0, 0, 0, last_row});
    else if (options_.FixedCols > 0)
      SelectAllCells();
    else
      SetSelection({0, 0, 0, last_row});
  }
}

// The selection spans from the header first pressed to the one reached, in either direction: from
// column 5 back to 3 it is 3 to 5. Column 0, row 0 and the -1 of a point off the cells leave it as
// it was.
void GridView::SGTMouseMove(int col, int row) {
  if (drag_ == Drag::ColumnHeaders && col >= 1) {
    SetSelection(
        {std::min(drag_start_, col), 0, std::max(drag_start_, col), model_->rowCount() - 1});
  } else if (drag_ == Drag::RowHeaders && row >= 1) {
    SetSelection(
        {0, std::min(drag_start_, row), model_->columnCount() - 1, std::max(drag_start_, row)});
  }
}

void GridView::SGTMouseUp(int, int) {
  drag_ = Drag::None;
}

void GridView::SetColumnWidth(int col, int width) {
  Grid().SetColWidth(col, width);
  // The user's width holds until the grid's numbers change.
  changes_.NoteColumn(col);
  // No widening is queued here: it would at once undo a width made smaller than the numbers.
  LayOut();
}

// After one column of a whole-column selection was sized, the others follow it.
void GridView::CopyWidthToSelectedColumns(int col) {
  // Only a selection from the first row to the last that includes the sized column counts: with
  // columns 2 to 4 selected, sizing 3 gives 2 and 4 its width.
  GridRect selection = Selection();
  if (selection.Top != 0 || selection.Bottom != model_->rowCount() - 1 || col < selection.Left ||
      col > selection.Right)
    return;
  int width = Grid().ColWidth(col);
  // Column 0 keeps its own width even when the whole grid is selected.
  for (int c = std::max(selection.Left, 1); c <= selection.Right; ++c) {
    Grid().SetColWidth(c, width);
    changes_.NoteColumn(c);
  }
  LayOut();
}

// Gives the column whose right border is within reach of x, or -1. If column 2 spans 100 to 160, x
// = 158 gives 2, x = 102 gives 1 and x = 130 gives -1.
int GridView::ColumnBorderAt(QTableView* view, int x) const {
  auto right_edge = [view](int c) {
    return view->columnViewportPosition(c) + view->columnWidth(c);
  };
  int col = view->columnAt(x);
  if (col < 0) {  // right of the last column: its border may still be in reach
    for (int c = model_->columnCount() - 1; c >= 0 && col < 0; --c)
      if (!view->isColumnHidden(c)) col = c;
    if (col < 0 || x - right_edge(col) > kGrip) return -1;
  }
  if (std::abs(right_edge(col) - x) <= kGrip) return col;
  // A hidden left neighbour is a fixed column; its border belongs to the corner view, not to this
  // one.
  if (x - view->columnViewportPosition(col) <= kGrip && col > 0 && !view->isColumnHidden(col - 1))
    return col - 1;
  return -1;
}

// Returning true keeps the event from the fixed view, which would otherwise select by its own
// rules.
bool GridView::FixedViewMouse(QTableView* view, QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  const int col = view->columnAt(position.x());
  const int row = view->rowAt(position.y());
  // The corner counts as fixed rows too, so fixed columns can be sized and moved there.
  const bool in_fixed_rows = view != fixed_cols_view_;
  const int last_row = model_->rowCount() - 1;
  const int last_col = model_->columnCount() - 1;

  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      setFocus(Qt::MouseFocusReason);
      // The press before a double click has already done its work, so the second one emits nothing
      // and starts no drag.
      if (event->type() == QEvent::MouseButtonDblClick || col < 0 || row < 0) return true;
      emit CellPressed(col, row, event->button(), event->modifiers());
      if (event->button() != Qt::LeftButton) return true;
      // Borders are tried before selecting: the press must leave a selection of several columns as
      // it is, since on release they all take the new width.
      if (in_fixed_rows && options_.ColSizing) {
        int border = ColumnBorderAt(view, position.x());
        if (border >= 0) {
          drag_ = Drag::Sizing;
          drag_start_ = border;
          sizing_origin_ = position.x();
          sizing_width_ = Grid().ColWidth(border);
          return true;
        }
      }
      SGTMouseDown(col, row, event->modifiers());
      // Comes after SGTMouseDown, which resets drag_ and may have started a header selection; a
      // move takes its place.
      if (options_.RowMoving && view != fixed_rows_view_ && row >= options_.FixedRows) {
        drag_ = Drag::MovingRow;
        drag_start_ = row;
      } else if (options_.ColMoving && in_fixed_rows && col >= options_.FixedCols) {
        drag_ = Drag::MovingColumn;
        drag_start_ = col;
      }
      return true;
    }
    case QEvent::MouseMove:
      if (drag_ == Drag::Sizing) {
        // Reckoned from the press and not from the last move, so no error adds up: 60 px grabbed
        // at x = 158 and dragged to 170 become 72.
        SetColumnWidth(drag_start_, std::max(sizing_width_ + position.x() - sizing_origin_, 1));
      } else if (event->buttons() == Qt::NoButton) {
        if (in_fixed_rows && options_.ColSizing && ColumnBorderAt(view, position.x()) >= 0)
          view->viewport()->setCursor(Qt::SplitHCursor);
        else
          view->viewport()->unsetCursor();
      } else if (col >= 0 && row >= 0) {
        SGTMouseMove(col, row);
      }
      return true;
    case QEvent::MouseButtonRelease: {
      if (event->button() != Qt::LeftButton) return true;
      Drag drag = drag_;
      // Ended before the drop is carried out, so that slots of RowMoved and ColumnMoved find no
      // drag under way.
      drag_ = Drag::None;
      if (drag == Drag::Sizing) {
        CopyWidthToSelectedColumns(drag_start_);
      } else if (drag == Drag::MovingRow) {
        // Row -1 means a release off the rows: above goes to the first movable row, below to the
        // last. The clamp then keeps fixed rows and row 0 in place even when FixedRows is 0.
        int to = row >= 0 ? row : (position.y() < 0 ? options_.FixedRows : last_row);
        to = std::clamp(to, std::max(options_.FixedRows, 1), last_row);
        if (to != drag_start_) {
          // The grid is changed first, so slots of RowMoved already see the new order.
          MoveRow(drag_start_, to, Grid());
          emit RowMoved(drag_start_, to);
        }
      } else if (drag == Drag::MovingColumn) {
        int to = col >= 0 ? col : (position.x() < 0 ? options_.FixedCols : last_col);
        to = std::clamp(to, options_.FixedCols, last_col);
        if (to != drag_start_) {
          MoveColumn(drag_start_, to, Grid());
          emit ColumnMoved(drag_start_, to);
        }
      } else {
        SGTMouseUp(col, row);
      }
      return true;
    }
    default:
      return false;
  }
}

// Only mouse and wheel events of the three fixed viewports are taken over; painting and the rest
// go on to Qt.
bool GridView::eventFilter(QObject* watched, QEvent* event) {
  for (QTableView* view : {fixed_rows_view_, fixed_cols_view_, fixed_corner_view_}) {
    if (watched != view->viewport()) continue;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        return FixedViewMouse(view, static_cast<QMouseEvent*>(event));
      case QEvent::Wheel:  // the fixed parts scroll only with the rest
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
      default:
        return QTableView::eventFilter(watched, event);
    }
  }
  return QTableView::eventFilter(watched, event);
}

bool GridView::event(QEvent* event) {
  // Widths measured in the old font no longer hold, so all columns are measured whole at the next
  // widening.
  if (event->type() == QEvent::FontChange) changes_.NoteAll();
  // Keep the shared keys from menu mnemonics and shortcuts of the window.
  if (event->type() == QEvent::ShortcutOverride && IsSharedKey(static_cast<QKeyEvent*>(event))) {
    // An accepted override makes Qt send the key as a normal press, which keyPressEvent then gets.
    event->accept();
    return true;
  }
  return QTableView::event(event);
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (SGTKeyDown(event)) return;
  const bool clear_key = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
  if (clear_key && KeyModifiers(event) == Qt::NoModifier && options_.Editing) {
    ClearSelectedCells();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool GridView::CellEditable(int col, int row) const {
  return options_.Editing && col >= options_.FixedCols && row >= options_.FixedRows;
}

// Qt opens cell editors through here whatever the trigger, so refusing here guards fixed cells
// against all of them.
bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (index.isValid() && !CellEditable(index.column(), index.row())) return false;
  return QTableView::edit(index, trigger, event);
}

// Clears the rectangle around the selection but skips fixed cells, and also empty ones, so that no
// edit is made where nothing changes.
void GridView::ClearSelectedCells() {
  const GridRect range = Selection();
  for (int row = range.Top; row <= range.Bottom; ++row)
    for (int col = range.Left; col <= range.Right; ++col) {
      if (!CellEditable(col, row) || Grid().Cell(col, row).empty()) continue;
      model_->setData(model_->index(row, col), QString(), Qt::EditRole);
    }
}

void GridView::mousePressEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  const int col = columnAt(position.x());
  const int row = rowAt(position.y());
  // Emitted before Qt handles the press, so slots still see the old selection.
  if (col >= 0 && row >= 0) emit CellPressed(col, row, event->button(), event->modifiers());
  // Only the left button selects: a pop-up menu acts on the selection as it was.
  if (event->button() != Qt::LeftButton) return;
  QTableView::mousePressEvent(event);
  // Follows Qt's handling, which selects the one cell pressed; a press on a caption or row name
  // then replaces that with the whole column or row.
  if (col >= 0 && row >= 0) SGTMouseDown(col, row, event->modifiers());
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  // Qt is left out during a header drag, as its own drag selection would overwrite the whole
  // columns or rows.
  if (drag_ == Drag::ColumnHeaders || drag_ == Drag::RowHeaders) {
    const QPoint position = event->position().toPoint();
    SGTMouseMove(columnAt(position.x()), rowAt(position.y()));
    return;
  }
  QTableView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint position = event->position().toPoint();
  SGTMouseUp(columnAt(position.x()), rowAt(position.y()));
}

// When the current cell is lost, CurCol and CurRow keep the last one, which Selection() falls back
// on.
void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;
  CurCol = current.column();
  CurRow = current.row();
  emit CellSelected(CurCol, CurRow);
}

}  // namespace kelmor
