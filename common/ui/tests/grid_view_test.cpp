/*
 * Checks the grid view against a live StringGrid: what is written to the grid must show in the
 * model and the views, and what the user does with mouse and keys must end in the grid, the
 * selection or the clipboard. The fixture builds a new view on a fresh grid for each test, and
 * again inside a test whenever Show is called, so spies and status panels have to be attached
 * after Show. The toolkit state and the table buffer are global and are reset before each test.
 * The last tests work without the fixture, because they are about the order in which grids and
 * views are destroyed.
 */
#include "common/ui/grid_view.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "common/data/grid_clipboard.h"
#include "common/ui/string_grid_model.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/tests/grid_view_helpers.h"

namespace kelmor {
namespace {

using testing::CellsOf;
using testing::ClickCell;
using testing::DragCells;
using testing::Text;

// 4 columns, a header row and 5 records.
StringGrid Records() {
  // Each cell tells its place, so a moved or copied row can be recognised: row 3 holds "3", "300",
  // "3.5" and "s3".
  StringGrid grid(4, 6);
  const char* headers[] = {"n", "T [K]", "p [bar]", "Name"};
  for (int c = 0; c < 4; ++c) grid.SetCell(c, 0, headers[c]);
  for (int r = 1; r < 6; ++r) {
    grid.SetCell(0, r, std::to_string(r));
    grid.SetCell(1, r, std::to_string(100 * r));
    grid.SetCell(2, r, std::to_string(r) + ".5");
    grid.SetCell(3, r, "s" + std::to_string(r));
  }
  return grid;
}

class GridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    // A test may leave edit mode or HTML mode on, or a hook that captured its local variables.
    // Fresh global state keeps all that out of the next test.
    GridToolkit() = GridToolkitState();
    TableBuffer().HtmlMode = false;
    TableBuffer().BufferClear();
    Show(Records(), GridOptions());
  }

  void Show(const StringGrid& cells, const GridOptions& options) {
    // The old view goes before the grid's contents are replaced, so it is no longer attached to
    // the grid while the new cells arrive.
    view_.reset();
    grid_ = cells;
    view_ = std::make_unique<GridView>(grid_);
    view_->SetOptions(options);
    view_->resize(400, 300);
    view_->show();
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // the failure recorded.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
  }

  // Cells named by their column and row, a fixed row and column.
  void ShowNumbered(int cols, int rows) {
    StringGrid cells(cols, rows);
    // Column 2 of row 7 reads "2:7".
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) cells.SetCell(c, r, std::to_string(c) + ":" + std::to_string(r));
    GridOptions options;
    options.FixedCols = 1;
    Show(cells, options);
  }

  void Key(int key, Qt::KeyboardModifiers modifiers) {
    // The cast picks the overload for key codes; QTest has another one that takes a character.
    QTest::keyClick(view_.get(), static_cast<Qt::Key>(key), modifiers);
  }

  // The view works on this very grid, so the grid is declared first and outlives it.
  StringGrid grid_;
  std::unique_ptr<GridView> view_;
};

TEST_F(GridViewTest, ModelFollowsTheGridAndEditsGoThroughSetCell) {
  StringGridModel* model = view_->GridModel();
  QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
  QSignalSpy edited(view_.get(), &GridView::CellEdited);
  // The grid names a cell by column and row, the model by row and column: SetCell(2, 3) is
  // index(3, 2).
  grid_.SetCell(2, 3, "7.25");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), model->index(3, 2));
  EXPECT_EQ(model->index(3, 2).data().toString(), "7.25");

  grid_.SetSize(6, 9);
  EXPECT_EQ(model->rowCount(), 9);
  EXPECT_EQ(model->columnCount(), 6);
  grid_.SetSize(2, 3);
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->columnCount(), 2);

  EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
  GridOptions editing;
  editing.Editing = true;
  view_->SetOptions(editing);
  EXPECT_TRUE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
  // The TAB becomes one blank and the CR LF pair one blank as well, so an edited text stays on one
  // line and cannot split a cell when it is copied. CellEdited counts this edit only: the direct
  // SetCell above changed the model but raised no CellEdited.
  EXPECT_TRUE(model->setData(model->index(1, 1), "a\tb\r\nc"));
  EXPECT_EQ(grid_.Cell(1, 1), "a b c");
  ASSERT_EQ(edited.count(), 1);
  EXPECT_EQ(edited[0][0].toInt(), 1);
}

TEST_F(GridViewTest, DeleteAndBackspaceEmptyTheSelectedEditableCells) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool editing;
    int fixed_cols;
    bool cleared;  // cells (1..2, 2..3) emptied
  } cases[] = {
      {"Delete", Qt::Key_Delete, {}, true, 0, true},
      {"Backspace", Qt::Key_Backspace, {}, true, 0, true},
      {"Delete on the keypad", Qt::Key_Delete, Qt::KeypadModifier, true, 0, true},
      {"read-only grid", Qt::Key_Delete, {}, false, 0, false},
      {"Alt+Backspace is no clear", Qt::Key_Backspace, Qt::AltModifier, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridOptions options;
    options.Editing = c.editing;
    options.FixedCols = c.fixed_cols;
    Show(Records(), options);
    // The rectangle is left, top, right, bottom: columns 0 to 2 in rows 2 and 3. That makes 3 x 2
    // = 6 cells, hence the six CellEdited signals expected below, one for each emptied cell.
    view_->SetSelection({0, 2, 2, 3});  // the name column and two value columns
    QSignalSpy edited(view_.get(), &GridView::CellEdited);
    Key(c.key, c.modifiers);
    EXPECT_EQ(grid_.Cell(1, 2).empty(), c.cleared);
    EXPECT_EQ(grid_.Cell(2, 3).empty(), c.cleared);
    EXPECT_EQ(grid_.Cell(0, 2).empty(), c.cleared);  // not fixed here, so it goes too
    EXPECT_EQ(grid_.Cell(3, 2), "s2");                // outside the selection
    EXPECT_EQ(grid_.Cell(1, 1), "100");
    EXPECT_EQ(edited.count(), c.cleared ? 6 : 0);
  }

  // Fixed columns and the header row stay whatever the selection holds.
  GridOptions fixed;
  fixed.Editing = true;
  fixed.FixedCols = 1;
  Show(Records(), fixed);
  // The selection takes in the header row and the fixed column, yet Delete empties just the cells
  // that can be edited: (2, 4) goes, while (0, 4) and (2, 0) stay.
  view_->SelectAllCells();
  Key(Qt::Key_Delete, {});
  EXPECT_EQ(grid_.Cell(0, 4), "4");
  EXPECT_EQ(grid_.Cell(2, 0), "p [bar]");
  EXPECT_EQ(grid_.Cell(2, 4), "");
}

TEST_F(GridViewTest, TheGridKeepsAHandlerSetBeforeTheView) {
  // The handler has to be on the grid before a view attaches, so the fixture's view is removed
  // first. The new view passes each change on to that handler, and the handler is still in place
  // when the view has gone.
  view_.reset();
  int calls = 0;
  grid_.OnChanged = [&calls](int, int) { ++calls; };
  view_ = std::make_unique<GridView>(grid_);
  grid_.SetCell(1, 1, "x");
  EXPECT_EQ(calls, 1);
  view_.reset();
  grid_.SetCell(1, 1, "y");  // no view left to call
  EXPECT_EQ(calls, 2);
}

TEST_F(GridViewTest, HeaderCellsSelectWholeColumnsRowsOrTheirStrips) {
  // A start selection that none of the selecting clicks would give, so a click that leaves the
  // selection alone can be told from one that sets it.
  const GridRect before{1, 1, 1, 1};
  struct Case {
    const char* name;
    int fixed_cols;
    bool editing, col_moving;
    int col, row;
    Qt::KeyboardModifiers modifiers;
    // Columns 0 to 3 and rows 0 to 5 are the whole grid. A header click gives the full column, a
    // click on a row name the full row. With movable columns the header click leaves the selection
    // as it was. In an editable grid without a fixed column, the cell in column 0 is an ordinary
    // cell and selects only itself.
    GridRect selection;
  } cases[] = {
      {"column header", 0, false, false, 2, 0, {}, {2, 0, 2, 5}},
      {"column header, columns movable", 0, false, true, 2, 0, {}, before},
      {"row name", 0, false, false, 0, 3, {}, {0, 3, 3, 3}},
      {"row name of an editable grid", 0, true, false, 0, 3, {}, {0, 3, 0, 3}},
      {"fixed row name of an editable grid", 1, true, false, 0, 3, {}, {0, 3, 3, 3}},
      {"corner with Ctrl", 0, false, false, 0, 0, Qt::ControlModifier, {0, 0, 3, 0}},
      {"corner with Shift", 0, false, false, 0, 0, Qt::ShiftModifier, {0, 0, 0, 5}},
      {"corner, a fixed column", 1, false, false, 0, 0, {}, {0, 0, 3, 5}},
      {"corner, no fixed column", 0, false, false, 0, 0, {}, {0, 0, 0, 5}},
  };
  QLabel header_panel;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridOptions options;
    options.FixedCols = c.fixed_cols;
    options.Editing = c.editing;
    options.ColMoving = c.col_moving;
    Show(Records(), options);
    view_->SetStatusPanels(&header_panel, nullptr);
    // The label is shared by the cases, so a caption left from the one before would spoil the
    // check for an empty panel.
    header_panel.clear();
    view_->SetSelection(before);
    ClickCell(view_.get(), c.col, c.row, c.modifiers);
    EXPECT_EQ(Text(view_->Selection()), Text(c.selection));
    // The current cell goes to the clicked one even in the case where the selection stays.
    EXPECT_EQ(view_->CurCol, c.col);
    EXPECT_EQ(view_->CurRow, c.row);
    // The panel gets the caption only for a header cell right of column 0; row names and the
    // corner leave it empty.
    EXPECT_EQ(header_panel.text().toStdString(),
              c.row == 0 && c.col > 0 ? grid_.Cell(c.col, 0) : "");
  }
}

TEST_F(GridViewTest, DraggingAlongTheHeadersWidensTheSelection) {
  DragCells(view_.get(), 1, 0, 3, 0);
  EXPECT_EQ(Text(view_->Selection()), Text(GridRect{1, 0, 3, 5}));
  // Dragged from right to left, the range still comes out with Left below Right: 3 to 2 gives
  // columns 2 to 3. It replaces the earlier 1 to 3 instead of extending it.
  DragCells(view_.get(), 3, 0, 2, 0);
  EXPECT_EQ(Text(view_->Selection()), Text(GridRect{2, 0, 3, 5}));

  GridOptions fixed_column;
  fixed_column.FixedCols = 1;
  Show(Records(), fixed_column);
  // The same upwards in the fixed column: from row 4 to row 2 gives rows 2 to 4 over the full
  // width.
  DragCells(view_.get(), 0, 4, 0, 2);
  EXPECT_EQ(Text(view_->Selection()), Text(GridRect{0, 2, 3, 4}));
  // Without a fixed column, column 0 scrolls with the rest: the same by the main part.
  Show(Records(), GridOptions());
  DragCells(view_.get(), 0, 2, 0, 5);
  EXPECT_EQ(Text(view_->Selection()), Text(GridRect{0, 2, 3, 5}));
}

TEST_F(GridViewTest, SizingAColumnOfAWholeColumnSelectionSizesTheOthers) {
  view_->SetSelection({0, 0, 3, 5});  // column 0 included: it keeps its width
  const int width0 = grid_.ColWidth(0);
  QTableView* part = testing::PartShowing(view_.get(), 2, 0);
  QRect cell = part->visualRect(part->model()->index(0, 2));
  // The last pixel inside column 2, close enough to its right border for the press to start sizing
  // instead of selecting.
  QPoint border(cell.right(), cell.center().y());
  QTest::mousePress(part->viewport(), Qt::LeftButton, {}, border);
  QPoint wider = border + QPoint(20, 0);
  // The move is built by hand so that it carries the held left button; without it the view would
  // see a mere hover and not a drag.
  QMouseEvent move(QEvent::MouseMove, wider, part->viewport()->mapToGlobal(wider), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(part->viewport(), &move);
  QTest::mouseRelease(part->viewport(), Qt::LeftButton, {}, wider);

  const int width = grid_.ColWidth(2);
  EXPECT_GE(width, 64 + 18);
  EXPECT_EQ(grid_.ColWidth(1), width);
  EXPECT_EQ(grid_.ColWidth(3), width);
  EXPECT_EQ(grid_.ColWidth(0), width0);
  // The main view and the part with the fixed rows keep column widths of their own, so both are
  // checked against the grid; if they differed, captions would stand beside their columns.
  EXPECT_EQ(view_->columnWidth(3), width);
  EXPECT_EQ(part->columnWidth(3), width);
  EXPECT_EQ(Text(view_->Selection()), Text(GridRect{0, 0, 3, 5}));  // sizing selects nothing
}

TEST_F(GridViewTest, AltArrowsSizeRowsAndColumnZeroButNeverBelowNinePixels) {
  grid_.DefaultRowHeight = 10;
  grid_.SetColWidth(0, 10);
  // The row height was written straight into the grid's field, so the view is told to take it
  // over.
  view_->ApplyLayout();
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(grid_.DefaultRowHeight, 11);
  EXPECT_EQ(view_->rowHeight(2), 11);
  // From 11 the four presses give 10, 9, 9, 9: the last two meet the lower limit. Column 0 goes
  // the same way below, from 10 up to 11 and then down to 9.
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(grid_.DefaultRowHeight, 9);
  EXPECT_EQ(view_->rowHeight(2), 9);
  Key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(grid_.ColWidth(0), 11);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(grid_.ColWidth(0), 9);
  EXPECT_EQ(view_->columnWidth(0), 9);
  // Without Alt the arrow keys are the view's own: Down moves the current cell.
  view_->SelectCell(1, 1);
  Key(Qt::Key_Down, Qt::NoModifier);
  EXPECT_EQ(view_->CurRow, 2);
  EXPECT_EQ(grid_.DefaultRowHeight, 9);
}

TEST_F(GridViewTest, AltInsertAndAltHSetEditModeAndAltHTogglesHtml) {
  int toggles = 0;
  GridToolkit().OnToggleEditTools = [&toggles] { ++toggles; };
  QLabel mode_panel;
  view_->SetStatusPanels(nullptr, &mode_panel);
  Key(Qt::Key_Insert, Qt::AltModifier);
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(GridToolkit().EditMode);
  // Switched off by hand to show that Alt+H turns edit mode on by itself. It does so without the
  // hook, so toggles is still 1 at the end.
  GridToolkit().EditMode = false;
  Key(Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(GridToolkit().EditMode);
  EXPECT_TRUE(TableBuffer().HtmlMode);
  EXPECT_EQ(mode_panel.text(), "HT");
  Key(Qt::Key_H, Qt::AltModifier);
  EXPECT_FALSE(TableBuffer().HtmlMode);
  EXPECT_EQ(mode_panel.text(), "TXT");
  // HTML mode is off at this point, so an Alt+H that ignored the extra Shift would turn it on.
  Key(Qt::Key_H, Qt::AltModifier | Qt::ShiftModifier);  // not Alt alone
  EXPECT_FALSE(TableBuffer().HtmlMode);
  EXPECT_EQ(toggles, 1);
}

TEST_F(GridViewTest, CtrlCCopiesTheSelectionThatPastesBackIdentically) {
  grid_.SetCell(3, 2, "<b>&</b>");
  struct Case {
    const char* name;
    GridRect range;
    const char* text;  // nullptr: paste back and compare
  } cases[] = {
      {"one cell, no TAB", {2, 3, 2, 3}, "3.5\r\n"},
      {"a range", {1, 1, 3, 2}, "100\t1.5\ts1\r\n200\t2.5\t<b>&</b>\r\n"},
      {"the whole grid", {0, 0, 3, 5}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied first, so that a copy that did nothing cannot pass with the text of the case before.
    QGuiApplication::clipboard()->clear();
    view_->SetSelection(c.range);
    Key(Qt::Key_C, Qt::ControlModifier);
    std::optional<std::string> text = ClipboardText();
    ASSERT_TRUE(text.has_value());
    if (c.text) {
      EXPECT_EQ(*text, c.text);
    }
    // The paste widens and lengthens this small grid as needed but does not take its second row
    // away. For the one-cell range, 3 - 3 + 1 = 1 row is copied and the result still has 2, which
    // is why the expected grid has at least two rows.
    StringGrid pasted(1, 2);
    EXPECT_EQ(PasteClipboardToGrid(0, 0, pasted), 1);
    StringGrid expected(c.range.Right - c.range.Left + 1,
                        std::max(c.range.Bottom - c.range.Top + 1, 2));
    for (int r = c.range.Top; r <= c.range.Bottom; ++r)
      for (int col = c.range.Left; col <= c.range.Right; ++col)
        expected.SetCell(col - c.range.Left, r - c.range.Top, grid_.Cell(col, r));
    EXPECT_EQ(CellsOf(pasted), CellsOf(expected));
  }
  // A whole column by its header, the header included.
  ClickCell(view_.get(), 3, 0);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ClipboardText(), "Name\r\ns1\r\n<b>&</b>\r\ns3\r\ns4\r\ns5\r\n");
}

TEST_F(GridViewTest, HtmlModePutsTheTableSourceOnTheClipboardAsText) {
  grid_.SetCell(2, 1, "a<b");
  grid_.SetCell(3, 1, " ");
  // SetUp left HTML mode off, so one press turns it on.
  Key(Qt::Key_H, Qt::AltModifier);
  view_->SetSelection({2, 1, 3, 1});
  Key(Qt::Key_C, Qt::ControlModifier);
  // One selected row of two cells gives one table row. The "<" is escaped, and the cell holding a
  // blank becomes a non-breaking space. The CR LF after the closing tag comes on top of the
  // table's own line end.
  EXPECT_EQ(ClipboardText(),
            "<table style=\"width: 100%;\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\n"
            "  <tr>\n   <td>a&lt;b</td><td>&nbsp;</td>\n  </tr>\n</table>\n\r\n");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The source is offered as plain text alone, so a program that accepts both kinds pastes the
  // tags and not a rendered table.
  EXPECT_FALSE(data->hasHtml());
}

TEST_F(GridViewTest, FixedRowsAndColumnsStayWhileTheRestScrolls) {
  ShowNumbered(30, 60);
  auto* rows_part = view_->findChild<QTableView*>("FixedRowsView");
  auto* cols_part = view_->findChild<QTableView*>("FixedColumnsView");
  auto* corner = view_->findChild<QTableView*>("FixedCornerView");
  ASSERT_TRUE(rows_part && cols_part && corner);
  EXPECT_TRUE(rows_part->isVisible() && cols_part->isVisible() && corner->isVisible());

  view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->maximum());
  view_->verticalScrollBar()->setValue(20);
  QCoreApplication::processEvents();
  // Pixel 0 of the main viewport already lies right of the fixed column and below the fixed row,
  // so these are the first scrolled column and row.
  const int left = view_->columnAt(0);
  const int top = view_->rowAt(0);
  EXPECT_GT(left, 10);
  EXPECT_GE(top, 20);
  // Column 0 beside the scrolled rows, row 0 over the scrolled columns, cell (0, 0) in the corner.
  EXPECT_EQ(cols_part->columnAt(1), 0);
  EXPECT_EQ(cols_part->rowAt(1), top);
  EXPECT_EQ(rows_part->rowAt(1), 0);
  EXPECT_EQ(rows_part->columnAt(1), left);
  EXPECT_EQ(corner->indexAt(QPoint(1, 1)), view_->model()->index(0, 0));
  // QRect::right() is the last pixel inside the rectangle, so right() + 1 equal to the neighbour's
  // left means no gap and no overlap. The same holds for bottom() and top().
  EXPECT_EQ(cols_part->geometry().right() + 1, view_->viewport()->geometry().left());
  EXPECT_EQ(rows_part->geometry().bottom() + 1, view_->viewport()->geometry().top());
  // The scrolling part never shows the fixed cells again.
  view_->horizontalScrollBar()->setValue(0);
  view_->verticalScrollBar()->setValue(0);
  EXPECT_EQ(view_->columnAt(1), 1);
  EXPECT_EQ(view_->rowAt(1), 1);

  GridOptions options;
  options.FixedCols = 0;
  options.FixedRows = 2;
  // The parts are rearranged on the living view. With two fixed rows the scrolling part starts at
  // row 2, and with none at row 0.
  view_->SetOptions(options);
  EXPECT_FALSE(cols_part->isVisible());
  EXPECT_EQ(view_->columnAt(1), 0);
  EXPECT_EQ(view_->rowAt(1), 2);
  options.FixedRows = 0;
  view_->SetOptions(options);
  EXPECT_FALSE(rows_part->isVisible());
  EXPECT_EQ(view_->rowAt(1), 0);
  // Row 0 is one default height tall, so a point just past that height lies in row 1.
  EXPECT_EQ(view_->rowAt(grid_.DefaultRowHeight + 1), 1);
}

// Rows added below what the views show only lengthen the scroll range: none of the four
// views draws what it shows again. Rows added in view are drawn, and rows taken away
// shorten the range.
TEST_F(GridViewTest, RowsAddedBelowTheViewsOnlyLengthenTheScrollRange) {
  ShowNumbered(3, 60);
  struct PaintCount : QObject {
    std::string painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
      // Paint events go to a view's viewport, whose parent is the view with the name. The
      // semicolon makes a paint of a view without a name count as well. Returning false lets the
      // painting go on.
      if (event->type() == QEvent::Paint) painted += watched->parent()->objectName().toStdString() + ";";
      return false;
    }
  } count;
  std::vector<QTableView*> views = {view_.get()};
  for (const char* name : {"FixedRowsView", "FixedColumnsView", "FixedCornerView"})
    views.push_back(view_->findChild<QTableView*>(name));
  for (QTableView* view : views) {
    ASSERT_TRUE(view && view->isVisible());
    view->viewport()->installEventFilter(&count);
  }
  // Paints and layout work are posted, not done at once, so the event loop has to run before
  // anything is counted.
  const auto settle = [] { QTest::qWait(20); };
  const auto append = [this](const std::string& text) {
    // The old row count is the index of the row that is about to be added.
    const int row = grid_.RowCount();
    grid_.SetSize(grid_.ColCount(), row + 1);
    grid_.SetCell(1, row, text);
  };
  QScrollBar& bar = *view_->verticalScrollBar();
  settle();
  const int range = bar.maximum();
  // The paints from showing the window are dropped here; what is counted from now on comes from
  // the added row.
  count.painted.clear();
  append("below");
  settle();
  EXPECT_EQ(count.painted, "");
  // The scroll bar counts in rows, so one more row makes its maximum one larger.
  EXPECT_EQ(bar.maximum(), range + 1);

  // With the end of the grid in view, the next row lands next to rows that are showing. The paints
  // of this scroll are cleared before the row is added.
  bar.setValue(bar.maximum());
  settle();
  count.painted.clear();
  append("in view");
  settle();
  bar.setValue(bar.maximum());
  settle();
  EXPECT_NE(count.painted, "");
  const int last = view_->rowAt(view_->viewport()->height() - 1);
  EXPECT_EQ(last, grid_.RowCount() - 1);
  EXPECT_EQ(view_->model()->index(last, 1).data().toString(), "in view");

  grid_.SetSize(grid_.ColCount(), 10);
  settle();
  // Ten rows fit into the window: there is nothing to scroll, and the lowest pixel lies below the
  // last row, where rowAt gives -1.
  EXPECT_EQ(bar.maximum(), 0);
  EXPECT_EQ(view_->rowAt(view_->viewport()->height() - 1), -1);
}

TEST_F(GridViewTest, RowsMoveByTheirFixedCellOnlyWhereTheGridAllowsIt) {
  GridOptions options;
  options.FixedCols = 1;
  options.RowMoving = true;
  Show(Records(), options);
  QSignalSpy moved(view_.get(), &GridView::RowMoved);
  // Row 1 is taken out and put in at row 4; the rows between move up by one, so s1 ends after s4.
  // The signal carries the old and the new row.
  DragCells(view_.get(), 0, 1, 0, 4);
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved[0][0].toInt(), 1);
  EXPECT_EQ(moved[0][1].toInt(), 4);
  std::vector<std::string> names;
  for (int r = 0; r < 6; ++r) names.push_back(grid_.Cell(3, r));
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "s2", "s3", "s4", "s1", "s5"}));

  options.RowMoving = false;
  Show(Records(), options);
  QSignalSpy not_moved(view_.get(), &GridView::RowMoved);
  // Where rows may not move, the same drag selects rows 1 to 4 in full, and the grid keeps its
  // order.
  DragCells(view_.get(), 0, 1, 0, 4);
  EXPECT_EQ(not_moved.count(), 0);
  EXPECT_EQ(grid_.Cell(3, 1), "s1");
  EXPECT_EQ(Text(view_->Selection()), Text(GridRect{0, 1, 3, 4}));
}

TEST_F(GridViewTest, ShowRowScrollsByThePlacementRules) {
  StringGrid many(3, 200);
  Show(many, GridOptions());
  const int count = view_->VisibleRowCount();
  // More than three rows must show, or top + 1 below might not lie inside the view.
  ASSERT_GT(count, 3);
  view_->ShowRow(150, GridView::RowPlacement::KeepInside);  // below: the last row in view
  // If 10 rows were visible, row 150 would be the last of them with row 141 on top.
  EXPECT_EQ(view_->TopRow() + count - 1, 150);
  const int top = view_->TopRow();
  // This row is already in view, so KeepInside does not scroll; InsideToTop on the same row then
  // moves it to the top.
  view_->ShowRow(top + 1, GridView::RowPlacement::KeepInside);
  EXPECT_EQ(view_->TopRow(), top);
  view_->ShowRow(top + 1, GridView::RowPlacement::InsideToTop);
  EXPECT_EQ(view_->TopRow(), top + 1);
  view_->ShowRow(10, GridView::RowPlacement::KeepInside);  // above: the top row
  EXPECT_EQ(view_->TopRow(), 10);
}

// A window's members go before its child widgets, so its grids go before their views.
class WindowOfGrids : public QWidget {
 public:
  WindowOfGrids() {
    // The loop takes each grid by reference, since a view has to be attached to the element in the
    // vector and not to a copy. The window owns the views as their parent.
    for (StringGrid& grid : Grids) new GridView(grid, this);
  }
  // Filled before the constructor's body runs and not resized in this test, so the grids keep
  // their addresses while the views use them.
  std::vector<StringGrid> Grids = std::vector<StringGrid>(3, Records());
};

TEST(GridViewLifetime, AViewOutlivesItsGridUntouched) {
  TestApplication();
  auto window = std::make_unique<WindowOfGrids>();
  window->Grids[1].SetCell(1, 1, "x");
  // There is no value to compare: the test passes when the window with its grids and views is
  // destroyed without a crash.
  window.reset();
}

// Two views of one grid, made in turn, go in either order: the one left keeps following
// the grid, and at the end the grid calls only the handler it had before them.
TEST(GridViewLifetime, ViewsOfOneGridGoInAnyOrder) {
  TestApplication();
  for (const bool first_made_goes_first : {true, false}) {
    SCOPED_TRACE(first_made_goes_first ? "first made goes first" : "last made goes first");
    StringGrid grid = Records();
    int calls = 0;
    grid.OnChanged = [&calls](int, int) { ++calls; };
    auto first = std::make_unique<GridView>(grid);
    auto second = std::make_unique<GridView>(grid);
    (first_made_goes_first ? first : second).reset();
    // The pointer that was reset is null, so this picks the view that is left.
    GridView& left = first ? *first : *second;
    QSignalSpy told(left.GridModel(), &StringGridModel::GridCellsChanged);
    grid.SetCell(1, 1, "x");
    EXPECT_EQ(told.count(), 1);
    // One change reaches the earlier handler once, however many views have been attached on top of
    // it.
    EXPECT_EQ(calls, 1);
    // One of the two is already empty, and resetting it again does nothing.
    first.reset();
    second.reset();
    grid.SetCell(1, 1, "y");
    EXPECT_EQ(calls, 2);
  }
}

}  // namespace
}  // namespace kelmor
