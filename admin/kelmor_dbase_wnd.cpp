/*
 * Builds the database window and handles its layout, key, resize and close events. Two GridView
 * widgets show the SGTable and SGDataSet grids that Table owns, so a handler here changes Table or
 * its grids first and then tells the view to apply the new layout. The constructor works in a
 * fixed order: grids, actions, menus, tool bars and status bar, then signals, then the first
 * headers and column widths. Other windows are reached through QPointer members or through the
 * callbacks in Link, which are tested before they are called.
 */
#include "admin/kelmor_dbase_wnd.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/ui/apl_msg_wnd.h"
#include "common/ui/apl_stgs_wnd.h"
#include "common/ui/grid_view.h"
#include "common/ui/info_dlg.h"
#include "common/ui/show_in_front.h"
#include "common/ui/status_panel.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

}  // namespace

TKelmorDBaseWnd::TKelmorDBaseWnd(QWidget* parent) : QMainWindow(parent), AskSave(AskSaveBox) {
  setObjectName(QStringLiteral("KelmorDBaseWnd"));
  setWindowTitle(QStringLiteral("Kelmor Database"));
  // Nothing in this constructor clears Busy again, so selection signals raised while the grids are
  // set up return early from SGTableSelectCell and ShowCurrentRow.
  Table.Busy = true;
  // Lets Table put a question without knowing about widgets. Capturing this is sound because Table
  // is a member and goes with the window.
  Table.Ask = [this](const std::string& title, const std::string& text) {
    return Dialogs().Ask(this, QString::fromStdString(title), QString::fromStdString(text), false);
  };

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("Splitter"));
  SGTableView = new GridView(Table.SGTable, splitter);
  SGTableView->setObjectName(QStringLiteral("SGTable"));
  GridOptions table_options;
  table_options.FixedCols = 1;
  table_options.RowSelect = true;
  table_options.RangeSelect = true;
  SGTableView->SetOptions(table_options);
  SGDataSetView = new GridView(Table.SGDataSet, splitter);
  SGDataSetView->setObjectName(QStringLiteral("SGDataSet"));
  GridOptions dataset_options;
  dataset_options.FixedCols = 1;
  dataset_options.Editing = true;
  SGDataSetView->SetOptions(dataset_options);

  QWidget* table_panel = ContentPanel(splitter, SGTableView);
  QWidget* dataset_panel = ContentPanel(splitter, SGDataSetView);
  dataset_panel->setObjectName(QStringLiteral("GbxDataset"));
  // The order of adding gives the table index 0 and the dataset panel index 1; the stretch factors
  // and setSizes below depend on it.
  splitter->addWidget(table_panel);
  splitter->addWidget(dataset_panel);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  setCentralWidget(splitter);

  BuildCommands();
  BuildMenus();
  BuildToolBars(table_panel, dataset_panel);
  // The panels_ pointers start as null and SetPanel dereferences them, so the status bar must be
  // built before ShowChangeState is called below.
  BuildStatusBar();

  SGTableView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SGTableView, &QWidget::customContextMenuRequested, this,
          [this] { PopupDB->popup(QCursor::pos()); });
  // Both this signal and the double click stay connected. MnuSelDblClk decides which one acts:
  // SGTableSelectCell returns when it is checked, SGTableDblClick when it is not.
  connect(SGTableView, &GridView::CellSelected, this, &TKelmorDBaseWnd::SGTableSelectCell);
  connect(SGTableView, &QAbstractItemView::doubleClicked, this, [this] { SGTableDblClick(); });
  connect(SGTableView, &GridView::RowMoved, this, &TKelmorDBaseWnd::SGTableRowMoved);
  connect(SGDataSetView, &GridView::CellSelected, this, &TKelmorDBaseWnd::SGDataSetSelectCell);
  SGTableView->installEventFilter(this);
  SGDataSetView->installEventFilter(this);
  // Room for the dataset tool bar beside the table.
  dataset_panel->setMinimumWidth(dataset_panel->sizeHint().width());
  // Starts in the same 3 to 1 ratio as the stretch factors: a size hint of 200 asks for 600 and
  // 200, which QSplitter scales to the room it has.
  splitter->setSizes({3 * dataset_panel->sizeHint().width(), dataset_panel->sizeHint().width()});

  SetHeaders();
  // Row 0 stands for no current dataset; SelectCurrentRow ignores rows below 1.
  Table.CurrentRow = 0;
  Table.Changed = false;
  ShowChangeState();
  GbxDatasetResize();
  ReferencesEditorReady = false;
}

TKelmorDBaseWnd::~TKelmorDBaseWnd() = default;

void TKelmorDBaseWnd::SetHeaders() {
  Table.SetHeaders();
  SGTableView->ApplyLayout();
}

void TKelmorDBaseWnd::ShowChangeState() {
  SetPanel(1, Table.ChangeState);
}

// index must be 0 to 2, since operator[] of std::array does no range check.
void TKelmorDBaseWnd::SetPanel(int index, const std::string& text) {
  panels_[static_cast<size_t>(index)]->setText(QString::fromStdString(text));
}

void TKelmorDBaseWnd::PopFixCol1Click() {
  SGTableView->SetFixedCols(PopFixCol1->isChecked() ? 1 : 0);
}

// Keeps the menu item and its pop-up twin equal, whichever was clicked. The selection handlers
// read only MnuSelDblClk.
void TKelmorDBaseWnd::MnuSelDblClkClick(bool checked) {
  MnuSelDblClk->setChecked(checked);
  PopSelDblClk->setChecked(checked);
}

void TKelmorDBaseWnd::MnuRowMoving1Click(bool checked) {
  // Starts from the options in force, so the fixed column and row selection survive the change.
  GridOptions options = SGTableView->Options();
  options.RowMoving = checked;
  SGTableView->SetOptions(options);
  MnuRowMoving1->setChecked(checked);
  PopRowMoving1->setChecked(checked);
}

void TKelmorDBaseWnd::CbxTimeStampClick() {
  if (Link.TimeStampChanged) Link.TimeStampChanged(CbxTimeStamp->isChecked());
}

void TKelmorDBaseWnd::MnuSearchClick() {
  if (Link.ShowSearch) Link.ShowSearch();
}

void TKelmorDBaseWnd::BtnSyntaxChkClick() {
  if (Link.ShowSyntaxCheck) Link.ShowSyntaxCheck();
}

void TKelmorDBaseWnd::MnuCorrelationClick() {
  if (Link.ShowCorrelation) Link.ShowCorrelation();
}

void TKelmorDBaseWnd::MnuGrafClick() {
  ShowInFront(GrfWnd);
}

void TKelmorDBaseWnd::MnuMessagesClick() {
  ShowInFront(AplMsgWnd);
}

void TKelmorDBaseWnd::MnuAboutClick() {
  ShowInFront(InfoDlg);
}

void TKelmorDBaseWnd::MnuHelpClick() {
  TInfoDlg::ShowHelp(this);
}

void TKelmorDBaseWnd::MnuSaveNowClick() {
  if (Link.SaveNow) Link.SaveNow();
}

void TKelmorDBaseWnd::MnuDatabaseRefClick() {
  if (!AplStgsWnd) return;
  // The file is opened in the editor on the first call only; later calls just bring the window
  // forward and leave the editor's content alone. Clearing the flag makes the next call open the
  // file again.
  if (!ReferencesEditorReady) {
    AplStgsWnd->SetFileButtonsVisible(true);
    AplStgsWnd->OpenInEditor(QString::fromStdString(TDynOprt().ReferenceFileName),
                             QStringLiteral("Database Reference File (*.ref)|*.ref|") +
                                 QStringLiteral("System settings file    (*.sys)|*.sys|") +
                                 QStringLiteral("All Files               (*.*)  |*.*"));
    ReferencesEditorReady = true;
  }
  ShowInFront(AplStgsWnd);
}

void TKelmorDBaseWnd::GbxDatasetResize() {
  // The inner width of the whole grid, which the column widths do not change.
  const QScrollBar* bar = SGDataSetView->verticalScrollBar();
  const int width = SGDataSetView->width() - 2 * SGDataSetView->frameWidth() -
                    (bar->isVisible() ? bar->width() : 0);
  if (width <= 128) return;
  // The second column takes the remainder, not a rounded two thirds, so integer division loses no
  // pixel: 400 gives 133 and 267.
  Table.SGDataSet.SetColWidth(0, width / 3);
  Table.SGDataSet.SetColWidth(1, width - width / 3);
  SGDataSetView->ApplyLayout();
}

bool TKelmorDBaseWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SGTableView && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Dropping the keypad flag keeps it from spoiling the exact comparison with Ctrl. Ctrl+Shift+V
    // still differs and passes through.
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // The table takes no paste: a dataset changes only through Replace.
    if (key->key() == Qt::Key_V && modifiers == Qt::ControlModifier) return true;
    // Enter stands in for a double click. It is consumed even when SGTableDblClick declines
    // because double-click mode is off; while Busy it goes on to the grid.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !Table.Busy) {
      SGTableDblClick();
      return true;
    }
  } else if (watched == SGTableView && event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
      // Accepting the override stops a window shortcut from taking the keys. Qt then delivers them
      // as an ordinary KeyPress, where the branch above swallows Ctrl+V.
      event->accept();
      return true;
    }
  } else if (watched == SGDataSetView && event->type() == QEvent::Resize) {
    GbxDatasetResize();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TKelmorDBaseWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The first two panels follow the window: a width of 1000 gives 100 and 125.
  SetPanelWidth(panels_[0], width() / 10);
  SetPanelWidth(panels_[1], width() / 8);
}

// No question is asked and nothing is saved here; unsaved changes stay in Table. With a parent,
// the parent is hidden instead of this window.
void TKelmorDBaseWnd::closeEvent(QCloseEvent* event) {
  // The window lives until the program ends; closing only hides it.
  event->ignore();
  (parentWidget() ? parentWidget() : static_cast<QWidget*>(this))->hide();
}

}  // namespace kelmor
