// The reference phases window of Zentrov: the gas, liquid and solid grid stacked with
// splitters, in which the user lists compounds, types measured fugacities and
// activities, marks references and reads the computed values; a pop-up for compound
// selection, sorting, the state-function column and the clipboard; a status bar of three
// panels.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "common/data/string_grid.h"
#include "common/ui/grid_view.h"

class QAction;
class QLabel;
class QMenu;
class QSplitter;

namespace kelmor {

// A phase grid as the window shows it: names and marks are not edited in place, and the
// window's own keys come before the shared ones.
class RefPhaseView : public GridView {
  Q_OBJECT

 public:
  RefPhaseView(StringGrid& grid, int phase, QWidget* parent = nullptr);
  bool CellEditable(int col, int row) const override;
  int Phase() const { return phase_; }

  // A key of the window's own (Shift+Insert, Ctrl+Enter, Ctrl+X); true when it was used.
  std::function<bool(QKeyEvent* event)> OwnKeys;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int phase_;
};

class TPhasesWnd : public QWidget {
  Q_OBJECT

 public:
  explicit TPhasesWnd(QWidget* parent = nullptr);
  ~TPhasesWnd() override;

  // Wide enough for every column of the grids, with room for a vertical scroll bar.
  QSize sizeHint() const override;

  // Phase 1..3.
  RefPhaseView* View(int phase) const;
  StringGrid& Grid(int phase);

  // Pop-up "&Compounds" (with the phase of the grid under the pop-up) and "Set in last
  // column ->" (with its tag); bound by the main window. A change to the compounds of a
  // grid (removed rows, a sort) also goes to OnChanged.
  std::function<void(int phase)> OnCompounds;
  std::function<void(int tag)> OnStateProperties;
  std::function<void()> OnChanged;

  // The grid the pop-up, the keys and the mouse last acted on.
  int CurrentPhase = 1;
  // Per grid: the cell last selected or pressed (both 1 at creation).
  std::array<int, 3> SelCol{1, 1, 1};
  std::array<int, 3> SelRow{1, 1, 1};

  // Pop-up commands on the current grid.
  void SortClick(int tag);
  void SelectAllClick();
  void CopyClick();
  void PopupPaste1Click();
  void Remove1Click();
  void PasteTableClick();
  // Status panel for a press on the header of Col.
  void UpdateStatus(int phase, int col);

  RefPhaseView* SGGas = nullptr;
  RefPhaseView* SGLiq = nullptr;
  RefPhaseView* SGSol = nullptr;
  QMenu* PMPhase = nullptr;
  QAction* MnuCompounds = nullptr;
  std::array<QLabel*, 3> StatusPanels{};

 private:
  void BuildPopup();
  void ConnectView(RefPhaseView* view);
  void CellPressed(RefPhaseView* view, int col, int row, Qt::MouseButton button);
  bool OwnKeys(RefPhaseView* view, QKeyEvent* event);
  void Changed();

  std::array<StringGrid, 3> grids_;
  QSplitter* splitter_ = nullptr;
};

}  // namespace kelmor
