/*
 * Carries changes of a StringGrid to Qt views, at once or gathered until the screen's pace allows.
 * The hook in OnChanged leads to GridChanged, which merges the change into change_ and defers
 * ShowChanges. That turns the merged change into Qt's insert, remove and data signals, or hands
 * over to ShowReshape when the layout changed. Until then rows_ and cols_ hold the counts the
 * views know, which may differ from the grid's.
 */
#include "common/ui/string_grid_model.h"

#include <algorithm>
#include <utility>

#include "common/ui/screen_pace.h"

namespace kelmor {

StringGridModel::StringGridModel(StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      grid_lifetime_(grid.Lifetime()),
      rows_(grid.RowCount()),
      cols_(grid.ColCount()),
      previous_(std::move(grid.OnChanged)) {
  // The earlier handler was moved into previous_ by the initialisers, so it is kept before this
  // overwrites it.
  grid_.OnChanged = Hook{this};
  grid_.ShownTextsTaken(this);
}

// A model made later on the same grid holds this one's hook as its previous handler.
StringGridModel::~StringGridModel() {
  if (grid_lifetime_.expired()) return;
  std::function<void(int, int)>* link = &grid_.OnChanged;
  // Follows the chain from the newest model back. If A was made before B, OnChanged holds B's hook
  // and B's previous_ holds A's; when A goes first, B's previous_ takes over A's previous handler.
  // A handler that is no Hook ends the walk.
  while (const Hook* hook = link->target<Hook>()) {
    if (hook->model == this) {
      *link = std::move(previous_);
      return;
    }
    link = &hook->model->previous_;
  }
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
  // Cells of a table have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : rows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return QString::fromStdString(grid_.Cell(index.column(), index.row()));
  if (role == Qt::BackgroundRole && CellBackground) {
    if (auto color = CellBackground(index.column(), index.row())) return *color;
  }
  return {};
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  if (!grid_.SetCell(index.column(), index.row(), value.toString().toStdString())) return false;
  // Sent only for edits through a view; cells the program sets in the grid itself reach the views
  // by GridChanged alone.
  emit CellEdited(index.column(), index.row());
  return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (Editable && index.isValid()) flags |= Qt::ItemIsEditable;
  return flags;
}

// The grid has changed already when it reports: the counts the views know follow it
// when they are told, and until then a cell beyond the grid reads as empty.
void StringGridModel::GridChanged(int col, int row) {
  const GridChange& change = grid_.LastChange();
  // Changes not yet told are merged, so several of them cost the views one update.
  if (pending_) {
    change_.Add(change);
  } else {
    change_ = change;
    pending_ = true;
  }
  emit GridCellsChanged(change);
  // pending_ and change_ are set by now, so ShowChanges finds them however soon it is called.
  Pace().Defer(this, [this] { ShowChanges(); });
  if (previous_) previous_(col, row);
}

void StringGridModel::ShowChanges() {
  if (!pending_) return;
  // Cleared, with the change copied, before any signal goes out: a slot that changes the grid then
  // starts a new change instead of adding to this one.
  pending_ = false;
  const GridChange change = change_;
  const int rows = grid_.RowCount();
  if (change.Whole || grid_.ColCount() != cols_) {
    ShowReshape();
    return;
  }
  // Only the cells that read otherwise than the views showed them are drawn again.
  std::optional<GridRect> cells;
  // The comparison needs the texts the views showed last, so it comes before ShownTextsTaken.
  if (change.HasCells) cells = grid_.ShownTextsKnown() ? grid_.CellsUnlikeShown() : change.Cells;
  grid_.ShownTextsTaken(this);
  // Rows that stood before and are new now, then the rows added or removed.
  const int kept = std::min(rows_, rows);
  // With 10 rows known, 12 in the grid and the first new row 4, rows 4 to 9 are redrawn here and
  // rows 10 and 11 inserted below.
  if (change.FirstNewRow < kept)
    emit dataChanged(index(change.FirstNewRow, 0), index(kept - 1, cols_ - 1));
  if (rows != rows_) {
    if (rows > rows_) {
      beginInsertRows({}, rows_, rows - 1);
      // The count changes between begin and end, as Qt requires of rowCount.
      rows_ = rows;
      endInsertRows();
    } else {
      beginRemoveRows({}, rows, rows_ - 1);
      rows_ = rows;
      endRemoveRows();
    }
    emit RowCountChanged();
  }
  if (cells) {
    const GridRect& c = *cells;
    // Clipped to the counts just told, since a changed cell may lie in a row removed since.
    const int right = std::min(c.Right, cols_ - 1);
    const int bottom = std::min(c.Bottom, rows_ - 1);
    if (c.Left <= right && c.Top <= bottom)
      emit dataChanged(index(c.Top, c.Left), index(bottom, right));
  } else if (change.HasCells) {
    emit CellsShownUnchanged();
  }
}

void StringGridModel::ShowReshape() {
  int rows = grid_.RowCount();
  int cols = grid_.ColCount();
  if (rows > rows_) {
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
  if (cols > cols_) {
    beginInsertColumns({}, cols_, cols - 1);
    cols_ = cols;
    endInsertColumns();
  } else if (cols < cols_) {
    beginRemoveColumns({}, cols, cols_ - 1);
    cols_ = cols;
    endRemoveColumns();
  }
  grid_.ShownTextsTaken(this);
  // Rows or columns may have moved with the counts unchanged, so every cell is redrawn.
  emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
  emit Reshaped();
}

}  // namespace kelmor
