// The "System Matrix" window: the inverse solver's table of references, element counts,
// observations and fitted element potentials, or the element potentials of an
// equilibrium ("Lagrange"). It only shows the solver's state; whoever fills the table
// calls Refresh.
#pragma once

#include <QWidget>

class QAction;
class QMenu;

namespace kelmor {

class GridView;
class TLSolver;

class TLSolverWnd : public QWidget {
  Q_OBJECT

 public:
  // The solver must outlive the window.
  explicit TLSolverWnd(TLSolver& solver, QWidget* parent = nullptr);
  ~TLSolverWnd() override;

  TLSolver& Solver() const { return solver_; }
  // The caption and the table as the solver holds them now.
  void Refresh();

  // Pop-up commands.
  void SelectAllClick();
  void CopyClick();

  GridView* SGLge = nullptr;
  QMenu* Popup = nullptr;

 private:
  TLSolver& solver_;
};

}  // namespace kelmor
