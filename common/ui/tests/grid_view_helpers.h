// Mouse and keys on a GridView as the user gives them, for the grid and window tests.
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/grid_view.h"
#include "common/ui/user_dialogs.h"

namespace kelmor::testing {

// The part of the view that shows the cell: a fixed part for fixed cells.
inline QTableView* PartShowing(GridView* view, int col, int row) {
  const bool fixed_row = row < view->Options().FixedRows;
  const bool fixed_col = col < view->Options().FixedCols;
  const char* name = fixed_row && fixed_col ? "FixedCornerView"
                     : fixed_row            ? "FixedRowsView"
                     : fixed_col            ? "FixedColumnsView"
                                            : nullptr;
  return name ? view->findChild<QTableView*>(QString::fromLatin1(name)) : view;
}

inline QPoint CellCentre(QTableView* part, int col, int row) {
  return part->visualRect(part->model()->index(row, col)).center();
}

inline void ClickCell(GridView* view, int col, int row, Qt::KeyboardModifiers modifiers = {}) {
  QTableView* part = PartShowing(view, col, row);
  QTest::mouseClick(part->viewport(), Qt::LeftButton, modifiers, CellCentre(part, col, row));
}

// A press on one cell, the mouse moved to another and released there, all in the part
// that shows the first cell (the mouse stays grabbed by it, as it does for the user).
inline void DragCells(GridView* view, int col, int row, int to_col, int to_row) {
  QTableView* part = PartShowing(view, col, row);
  QPoint from = CellCentre(part, col, row);
  QPoint to = CellCentre(part, to_col, to_row);
  QTest::mousePress(part->viewport(), Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, to, part->viewport()->mapToGlobal(to), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(part->viewport(), &move);
  QTest::mouseRelease(part->viewport(), Qt::LeftButton, {}, to);
}

inline std::vector<std::vector<std::string>> CellsOf(const StringGrid& grid) {
  std::vector<std::vector<std::string>> rows(grid.RowCount());
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) rows[r].push_back(grid.Cell(c, r));
  return rows;
}

// A range as text, so that a failed comparison shows both.
inline std::string Text(const GridRect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" +
         std::to_string(r.Right) + "," + std::to_string(r.Bottom) + ")";
}

// Dialogs that record what they were asked and never show a window.
struct ScriptedDialogs {
  ScriptedDialogs() {
    ResetDialogs();
    Dialogs().Ask = [this](QWidget*, const QString& title, const QString& text, bool no_default) {
      Questions.push_back((title + "|" + text).toStdString());
      EXPECT_TRUE(no_default) << text.toStdString();
      return Answer;
    };
    Dialogs().Inform = [this](QWidget*, const QString& title, const QString& text, BoxKind) {
      Notes.push_back((title + "|" + text).toStdString());
    };
    Dialogs().ChooseColor = [this](QWidget*, const QColor&) { return Color; };
    auto choose = [this](QWidget*, const FileDialogRequest& request) {
      Questions.push_back(
          (request.Title + "|" + request.FileName + "|" + request.Filter).toStdString());
      return ChosenFile;
    };
    AppOpenDialog() = choose;
    AppSaveDialog() = choose;
  }
  ~ScriptedDialogs() {
    ResetDialogs();
    AppOpenDialog() = open_dialog_;
    AppSaveDialog() = save_dialog_;
  }

  bool Answer = true;
  QString ChosenFile;
  std::optional<QColor> Color;
  std::vector<std::string> Questions;
  std::vector<std::string> Notes;

 private:
  FileDialogFunction open_dialog_ = AppOpenDialog();
  FileDialogFunction save_dialog_ = AppSaveDialog();
};

}  // namespace kelmor::testing
