// A StringGrid as a Qt table model: model row r and column c are grid row r and column
// c, row 0 and column 0 included (the view draws them as fixed cells). The model follows
// the grid through StringGrid::OnChanged, calling on whatever handler was set before it,
// and gives that handler back when it goes, in whatever order the grid's models go. A grid
// that went first is left alone. While a run holds the screen's pace, the views learn of
// the changes at its pace (ScreenPace).
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <memory>
#include <optional>

#include "common/data/string_grid.h"

namespace kelmor {

class StringGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit StringGridModel(StringGrid& grid, QObject* parent = nullptr);
  ~StringGridModel() override;

  StringGrid& Grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Through StringGrid::SetCell, which turns TAB, CR and LF into blanks.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The changes the views were not told of yet (the screen's pace held them), told now.
  void ShowChanges();

  bool Editable = false;
  // A fill for single cells (highlighted records); none draws the view's own.
  std::function<std::optional<QColor>(int col, int row)> CellBackground;

 signals:
  // Rows or columns moved, or columns came or went: the view takes the layout anew.
  void Reshaped();
  // Rows were added or removed at the end.
  void RowCountChanged();
  // Cells of the grid changed (told at once, whatever the pace): the rows from Change's
  // first new row on, and its cells.
  void GridCellsChanged(const GridChange& change);
  // Cells were set since the views were last told, but all read as they showed them.
  void CellsShownUnchanged();
  // The user edited a cell through a view.
  void CellEdited(int col, int row);

 private:
  void GridChanged(int col, int row);
  void ShowReshape();

  // The handler set in the grid's OnChanged, known again when the model leaves the chain.
  struct Hook {
    StringGridModel* model;
    void operator()(int col, int row) const { model->GridChanged(col, row); }
  };

  StringGrid& grid_;
  std::weak_ptr<const void> grid_lifetime_;
  // Changed since the views were last told.
  bool pending_ = false;
  GridChange change_;
  // The counts the views were last told of.
  int rows_ = 0;
  int cols_ = 0;
  std::function<void(int, int)> previous_;
};

}  // namespace kelmor
