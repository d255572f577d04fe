#include "equilibrium/program/phase_wnd.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/ui/grid_view.h"
#include "common/ui/status_panel.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_main_wnd.h"

namespace kelmor {

namespace {

// The grid of a phase: outside "Edit Table Manually" the substance names cannot be
// edited (the headers never can: they are fixed).
class PhaseGridView : public GridView {
 public:
  PhaseGridView(StringGrid& grid, const bool& edit_mode, QWidget* parent)
      : GridView(grid, parent), edit_mode_(edit_mode) {}

  // Substance names change only in "Edit Table Manually", by typing or by Delete alike.
  bool CellEditable(int col, int row) const override {
    if (col == pcSubstance && !edit_mode_) return false;
    return GridView::CellEditable(col, row);
  }

 private:
  const bool& edit_mode_;
};

constexpr int kRowHeightExtra = 6;  // [px] above the font height of a new grid

}  // namespace

TPhaseWnd::TPhaseWnd(TEqlMainWnd& main_window, int slot, QWidget* parent)
    : QMdiSubWindow(parent), Core(slot), main_(main_window) {
  const PhaseSlotInfo& info = SlotInfo(slot);
  setObjectName(QString::fromLatin1(info.WindowName.data(), info.WindowName.size()));
  setWindowTitle(QString::fromLatin1(info.Caption.data(), info.Caption.size()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  PhaseLetter = info.Letter;
  PhaseKindName = QString::fromLatin1(info.KindWord.data(), info.KindWord.size());

  Frame = new QMainWindow(nullptr, Qt::Widget);
  Frame->setObjectName(QStringLiteral("PhaseFrame"));
  SGPhase = new PhaseGridView(Core.Grid, EditMode, Frame);
  SGPhase->setObjectName(QString::fromLatin1(info.GridName.data(), info.GridName.size()));
  GridOptions options;
  options.Editing = true;
  SGPhase->SetOptions(options);
  Core.Grid.DefaultRowHeight = QFontMetrics(SGPhase->font()).height() + kRowHeightExtra;
  SGPhase->ApplyLayout();
  Frame->setCentralWidget(SGPhase);
  setWidget(Frame);

  BuildToolBar();
  BuildPopup();
  BuildStatusBar();
  ConnectGrid();
  SGPhase->SelectCell(1, 1);
  resize(560, 260);
}

TPhaseWnd::~TPhaseWnd() {
  // The view lets go of the grid before the grid goes.
  delete Frame;
}

void TPhaseWnd::ConnectGrid() {
  connect(SGPhase, &GridView::CellSelected, this, &TPhaseWnd::SGsSelectCell);
  connect(SGPhase, &GridView::CellPressed, this, &TPhaseWnd::CellPressed);
  connect(SGPhase, &GridView::CellEdited, this, &TPhaseWnd::CellEdited);
  connect(SGPhase, &GridView::RowMoved, this, [this] {
    // Results are rewritten row by row in kernel order.
    main_.State.CalcSuccess = false;
    SubstancesChanged();
  });
  SGPhase->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SGPhase, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    PMPhasePopup();
    PMPhase->popup(SGPhase->viewport()->mapToGlobal(position));
  });
}

void TPhaseWnd::CellPressed(int col, int row, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers) {
  main_.Slots.CurrentSlot = Slot();
  const int from_col = SelCol;
  const int from_row = SelRow;
  SelCol = col;
  SelRow = row;
  if (row == 0 && col <= pcActivity) ShowColumnSum(col);
  // Ctrl and the left button: the selection reaches from the cell before to this one,
  // once the view has handled the press (cell 0, 0 is the view's: the header row).
  if (button != Qt::LeftButton || !(modifiers & Qt::ControlModifier) || (col == 0 && row == 0))
    return;
  QTimer::singleShot(0, this, [this, from_col, from_row, col, row] {
    SGPhase->SetSelection({std::min(from_col, col), std::min(from_row, row),
                           std::max(from_col, col), std::max(from_row, row)});
  });
}

void TPhaseWnd::CellEdited(int col, int row) {
  LastEditCol = col;
  LastEditRow = row;
  main_.State.MarkModified();
  if (col == pcIn || col == pcOut) ShowColumnSum(col);
  // A renamed substance may break record addresses.
  if (col == pcSubstance && row > 0 && main_.Entries.CheckSubstanceAddresses)
    main_.Entries.CheckSubstanceAddresses();
}

// Rows were moved, removed or reordered: results no longer stand where the kernel put
// them, and record addresses may point elsewhere.
void TPhaseWnd::SubstancesChanged() {
  main_.State.MarkModified();
  if (main_.Entries.CheckSubstanceAddresses) main_.Entries.CheckSubstanceAddresses();
}

void TPhaseWnd::RefreshEntryPoints() {
  ToolButtonRel->setEnabled(static_cast<bool>(main_.Entries.SetColumn));
}

void TPhaseWnd::ShowColumnSum(int col) {
  if (col < 0 || col > pcActivity) return;
  SetPanelText(StatusPanels[static_cast<size_t>(col)],
               QString::fromStdString(Core.ColumnSumText(col)));
}

void TPhaseWnd::ShowSums() {
  for (int col = pcIn; col <= pcConc; ++col) ShowColumnSum(col);
}

void TPhaseWnd::SGsSelectCell(int col, int row) {
  SelCol = col;
  SelRow = row;
  const GridRect selection = SGPhase->Selection();
  SelRight = selection.Right;
  SelBottom = selection.Bottom;
  StatusPanels[0]->setText(QString::fromStdString(Core.CellStatus(col, row)));
  if (row <= 0) return;
  std::string formula, phase;
  if (!SplitFormulaPhase(Core.Grid.Cell(pcSubstance, row), formula, phase)) return;
  if (phase == "(u)") phase = PhaseTag(Slot());
  const KelmorDatabase& database = Database();
  const int index = database.FirstDataset(formula, phase);
  const auto& descr = database.DatabaseColumns[dfDescr];
  const auto& comment = database.DatabaseColumns[dfComment];
  const bool found = index > 0;
  auto text = [found, index](const std::vector<std::string>& column) {
    const size_t i = static_cast<size_t>(index);
    return found && i < column.size() ? QString::fromStdString(column[i]) : QString();
  };
  StatusPanels[4]->setText(text(descr));
  StatusPanels[5]->setText(text(comment));
}

void TPhaseWnd::ApplyPhaseToolbarLayout(bool tool_bars, bool captions) {
  ToolBar1->setVisible(tool_bars);
  const QSize size = captions ? QSize(64, 36) : QSize(32, 24);
  ToolBar1->setToolButtonStyle(captions ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  // The classic button size is the least; a caption longer than it widens its button.
  for (QToolButton* button : buttons_) {
    button->setFixedHeight(size.height());
    // A tool bar too short for its buttons squeezes them down to their least width before
    // it moves the last ones behind its extension button.
    button->setFixedWidth(std::max(size.width(), button->sizeHint().width()));
  }
  EditRel->setFixedHeight(24);
  ToolBar1->setFixedHeight(size.height() + 2);
}

QSize TPhaseWnd::WantedSize() const {
  QSize wanted = SGPhase->WindowSizeForWholeGrid(*this);
  // The tool bar whole, without its extension button.
  if (ToolBar1->isVisible())
    wanted.setWidth(
        std::max(wanted.width(), width() - Frame->width() + ToolBar1->sizeHint().width()));
  return wanted;
}

void TPhaseWnd::PopupFixColClick(bool toggle) {
  if (toggle) PopupFixCol->setChecked(!PopupFixCol->isChecked());
  const bool fixed = PopupFixCol->isChecked();
  const int top = SGPhase->TopRow();
  GridOptions options = SGPhase->Options();
  options.FixedCols = fixed ? 1 : 0;
  PopupRowMoving->setEnabled(fixed);
  if (!fixed) PopupRowMoving->setChecked(false);
  options.RowMoving = PopupRowMoving->isChecked();
  SGPhase->SetOptions(options);
  SGPhase->SelectCell(1, std::max(SelRow, 1));
  SGPhase->ShowRow(top, GridView::RowPlacement::InsideToTop);
}

void TPhaseWnd::PopupRowMovingClick() {
  GridOptions options = SGPhase->Options();
  options.RowMoving = PopupRowMoving->isChecked();
  SGPhase->SetOptions(options);
}

void TPhaseWnd::ToolBtnSgeEditClick(bool on) {
  EditMode = on;
  ToolBtnSgeEdit->setChecked(on);
  ToolBtnAddRow->setEnabled(on);
  ToolBtnDelRow->setEnabled(on);
}

QColor TPhaseWnd::GridColor() const {
  return SGPhase->palette().color(QPalette::Base);
}

void TPhaseWnd::SetGridColor(const QColor& color) {
  if (!color.isValid()) return;
  QPalette palette = SGPhase->palette();
  palette.setColor(QPalette::Base, color);
  SGPhase->setPalette(palette);
}

QFont TPhaseWnd::GridFont() const {
  return SGPhase->font();
}

void TPhaseWnd::SetGridFont(const QFont& font, int extra) {
  SGPhase->setFont(font);
  Core.Grid.DefaultRowHeight = QFontMetrics(font).height() + extra;
  SGPhase->ApplyLayout();
}

void TPhaseWnd::closeEvent(QCloseEvent* event) {
  if (Core.HoldsSubstances()) {
    // The substances stay: the window only goes out of the way.
    event->ignore();
    showMinimized();
    return;
  }
  event->accept();
  main_.ClosePhaseSlot(Slot());
}

// Ctrl alone with R in the edit: its text as the reacting fraction of every row.
bool TPhaseWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditRel && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_R && key->modifiers() == Qt::ControlModifier) {
      if (main_.Entries.SetReactingFraction)
        main_.Entries.SetReactingFraction(Slot(), EditRel->text().toStdString());
      return true;
    }
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

void TPhaseWnd::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  if (!StatusPanels[0]) return;
  const int width = event->size().width();
  const int w = width < 500 ? 500 : width - 40;
  const int panel = w >= 1032 ? 128 : w / 8;
  for (size_t i = 0; i < 4; ++i) SetPanelWidth(StatusPanels[i], panel);
  SetPanelWidth(StatusPanels[4], 2 * (w / 8));
}

}  // namespace kelmor
