/*
 * Puts the solver's table on screen and copies it out as text. The constructor binds a GridView to
 * the solver's grid, and Refresh afterwards updates just the title and the layout, handing over no
 * cells. The selection travels both ways: Select All has the solver set it and passes it to the
 * view, while Copy passes the view's selection to the solver, which writes the clipboard text.
 */
#include "equilibrium/inverse_solver_window/l_solver_wnd.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

#include "common/ui/grid_view.h"
#include "common/ui/menu_items.h"
#include "common/ui/system_clipboard.h"
#include "equilibrium/inverse_solver/l_solver.h"

namespace kelmor {

TLSolverWnd::TLSolverWnd(TLSolver& solver, QWidget* parent)
    : QWidget(parent, Qt::Window), solver_(solver) {
  setObjectName(QStringLiteral("LSolverWnd"));
  resize(420, 220);
  SGLge = new GridView(solver_.SGLge, this);
  SGLge->setObjectName(QStringLiteral("SGLge"));
  GridOptions options;
  options.FixedRows = 1;
  options.FixedCols = 1;
  SGLge->SetOptions(options);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SGLge);

  Popup = new QMenu(this);
  AddItem(
      Popup, "Select All", this, [this] { SelectAllClick(); }, "PopSelectAll");
  AddItem(
      Popup, "Copy", this, [this] { CopyClick(); }, "PopCopy");
  SGLge->setContextMenuPolicy(Qt::CustomContextMenu);
  // Qt reports the position in viewport coordinates, but popup needs global ones.
  connect(SGLge, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { Popup->popup(SGLge->viewport()->mapToGlobal(at)); });
  Refresh();
}

TLSolverWnd::~TLSolverWnd() = default;

void TLSolverWnd::Refresh() {
  setWindowTitle(QString::fromStdString(solver_.Caption));
  SGLge->ApplyLayout();
}

void TLSolverWnd::SelectAllClick() {
  solver_.SelectAll();
  SGLge->SetSelection(solver_.Selection);
}

void TLSolverWnd::CopyClick() {
  // CopySelection receives just the buffer, so the solver must know the view's selection
  // beforehand.
  solver_.Selection = SGLge->Selection();
  solver_.CopySelection(TableBuffer());
  BufferToClipboard(TableBuffer());
}

}  // namespace kelmor
