/*
 * Sets up the record table's window and keeps it in step with its grid. User actions in the view
 * end in TableChanged, which informs the program, while any change of the grid reported by the
 * model leads to WidenColumnsSoon. Highlighting is computed on demand by HighlightOf, which the
 * model calls for each cell's background.
 */
#include "common/ui/tabl_oprt_wnd.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QTimer>

#include "common/sheet/workbook_writer.h"
#include "common/ui/grid_columns.h"
#include "common/ui/status_panel.h"
#include "common/ui/string_grid_model.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

TTablOprtWnd::TTablOprtWnd(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("TablOprtWnd"));
  // Only the main window decides when the program ends.
  setAttribute(Qt::WA_QuitOnClose, false);
  SGT.DefaultRowHeight = 16;
  ExportToWorkbook = ExportGridToWorkbook;

  SGTView = new GridView(SGT, this);
  SGTView->setObjectName(QStringLiteral("SGT"));
  GridOptions options;
  options.RowSelect = true;
  options.RowMoving = true;
  SGTView->SetOptions(options);
  SGTView->GridModel()->CellBackground = [this](int col, int row) { return HighlightOf(col, row); };
  setCentralWidget(SGTView);

  BuildCommands();
  // Must follow BuildCommands, as the panels are null until the status bar is built.
  SGTView->SetStatusPanels(panels_[2], panels_[3]);
  connect(SGTView, &GridView::CellSelected, this, &TTablOprtWnd::SGTSelectCell);
  connect(SGTView, &GridView::RowMoved, this, &TTablOprtWnd::TableChanged);
  connect(SGTView, &GridView::ColumnMoved, this, &TTablOprtWnd::TableChanged);
  connect(SGTView, &GridView::CellEdited, this, &TTablOprtWnd::TableChanged);
  // The programs write the records straight into SGT; the model tells of it.
  connect(SGTView->GridModel(), &StringGridModel::Reshaped, this, &TTablOprtWnd::WidenColumnsSoon);
  connect(SGTView->GridModel(), &QAbstractItemModel::dataChanged, this,
          &TTablOprtWnd::WidenColumnsSoon);
  GridToolkit().OnToggleEditTools = [this] { ToggleEditTools(); };
  resize(480, 320);
}

TTablOprtWnd::~TTablOprtWnd() {
  // The handler captures this window, so it has to go before the window does.
  GridToolkit().OnToggleEditTools = nullptr;
  // The view lets go of SGT before SGT goes.
  delete SGTView;
}

void TTablOprtWnd::TableChanged() {
  if (OnTableChanged) OnTableChanged(0);
}

void TTablOprtWnd::WidenColumnsSoon() {
  if (widen_pending_) return;
  // The flag lets the first of many changes queue the pass and the others return: 100 records
  // written in one go cost one pass over the columns.
  widen_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before widening, so a change that arrives during the pass queues another one.
    widen_pending_ = false;
    WidenColumnsToContents(*SGTView, 0, SGT.ColCount() - 1);
  });
}

std::optional<QColor> TTablOprtWnd::HighlightOf(int col, int row) const {
  // Where the highlighted row and column cross, the row's colour wins.
  if (row == HighlightRow && RowColor != QColor(Qt::white)) return RowColor;
  if (col == HighlightCol && ColColor != QColor(Qt::white)) return ColColor;
  return std::nullopt;
}

bool TTablOprtWnd::Ask(const QString& title, const QString& text) {
  return Dialogs().Ask(this, title, text, true);
}

void TTablOprtWnd::SGTSelectCell(int col, int row) {
  panels_[0]->setText(QStringLiteral("%1: %2").arg(col).arg(row));
  // Row 0 gives the field's name and, below, column 0 the record number.
  panels_[1]->setText(QString::fromStdString(SGT.Cell(col, 0)));
  panels_[2]->setText(QString::fromStdString(SGT.Cell(0, row)));
}

void TTablOprtWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // A quarter of the window less a small gap for each of the four panels: 480 wide gives 114.
  for (QLabel* panel : panels_) SetPanelWidth(panel, width() / 4 - 6);
}

void TTablOprtWnd::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) Shown = isActiveWindow();
}

}  // namespace kelmor
