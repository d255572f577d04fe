// The commands of the main window that show other windows or hand over to the units
// that do the work.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include "common/data/behaviour_of_system.h"
#include "common/ui/window_front.h"
#include "equilibrium/program/brantel_program.h"

namespace kelmor {

namespace {

// Also serves as a mark: ShowMemo and MemoEdited compare the window's title with it to tell the
// memo from a settings file shown in the same window. Under another title the window and
// State.Memo are not kept in step.
const QString kMemoCaption = QStringLiteral("Memo: Equilibrium");

// Horizontal: bands one below the other, each as wide as the area; vertical: columns
// side by side.
void TileSubWindows(QMdiArea& area, bool horizontal) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : area.subWindowList())
    if (window->isVisible() && !window->isMinimized()) windows << window;
  if (windows.isEmpty()) return;
  const QRect rect = area.viewport()->rect();
  const int count = static_cast<int>(windows.size());
  for (int i = 0; i < count; ++i) {
    if (windows[i]->isMaximized()) windows[i]->showNormal();
    if (horizontal) {
      // Both edges are computed from the full height instead of adding up rounded heights, so the
      // bands meet without gaps: height 100 and 3 windows give tops 0, 33 and 66 with heights 33,
      // 33 and 34.
      const int top = rect.height() * i / count;
      windows[i]->setGeometry(0, top, rect.width(), rect.height() * (i + 1) / count - top);
    } else {
      const int left = rect.width() * i / count;
      windows[i]->setGeometry(left, 0, rect.width() * (i + 1) / count - left, rect.height());
    }
  }
}

}  // namespace

void TEqlMainWnd::BtnElementsClick() {
  if (!program_) return;
  if (Entries.CloseElementBalance) Entries.CloseElementBalance();
  program_->ElementsDlg->ShowSelection();
  BringToFront(program_->ElementsDlg.get());
}

void TEqlMainWnd::BtnAfcClick() {
  if (Entries.ActivityCoefficients) Entries.ActivityCoefficients();
}

// With the program present the check box is set instead of the value, which keeps the options
// window in step with the menu; without it the value is written directly.
void TEqlMainWnd::MnuExtrapolationClick() {
  if (program_)
    program_->Shared->TDynOprtWnd->CBExtrapolation->setChecked(MnuExtrapolation->isChecked());
  else
    TDynOprt().Extrapolation = MnuExtrapolation->isChecked();
}

void TEqlMainWnd::MnuBehaviourClick() {
  if (!program_) return;
  TTDynOprtWnd& behaviour = *program_->Shared->TDynOprtWnd;
  // A model index without a matching button leaves the window's choice as it stands.
  if (FluidModel >= 0 && FluidModel < behaviour.RGgrl->buttons().size())
    behaviour.SetItemIndex(FluidModel);
  BringToFront(&behaviour);
}

// Tag 0 is isothermal and tag 1 adiabatic; setting both items on each call leaves exactly one of
// them checked for these tags.
void TEqlMainWnd::MnuEnvClick(int tag) {
  MnuIsotherm->setChecked(tag == 0);
  MnuAdiabatic->setChecked(tag == 1);
  ShowInputNotes();
  State.MarkModified();
}

void TEqlMainWnd::MnuExtOptionsClick() {
  if (program_) BringToFront(program_->EqlKernelWnd.get());
}

void TEqlMainWnd::BtnCalculationClick() {
  // The state is tested before the entries, so during a calculation a click with no cancel entry
  // bound does nothing rather than start a second one.
  if (State.Calculating) {
    if (Entries.CancelCalculation) Entries.CancelCalculation();
  } else if (Entries.Calculation) {
    Entries.Calculation();
  }
}

void TEqlMainWnd::MnuCalcVarClick() {
  if (Entries.CalculationByVariation) Entries.CalculationByVariation();
}

void TEqlMainWnd::BtnRecordVarClick() {
  // A dialog left without acceptance returns false, and then the document is not marked modified
  // and the chart's bindings are not renumbered.
  if (!Entries.RecordVariables || !Entries.RecordVariables()) return;
  State.MarkModified();
  if (Entries.RemapChartColumns) Entries.RemapChartColumns();
}

void TEqlMainWnd::BtnRecordsClick() {
  if (program_) BringToFront(program_->TablOprtWnd.get());
}

void TEqlMainWnd::BtnSearchClick() {
  if (!program_) return;
  program_->SearchRecordDlg->SetSearchGrid(program_->TablOprtWnd->SGTView);
  BringToFront(program_->SearchRecordDlg.get());
}

void TEqlMainWnd::BtnGrfVarClick() {
  if (Entries.GraphicVariables) Entries.GraphicVariables();
}

void TEqlMainWnd::BtnGraphicClick() {
  if (Entries.ShowGraphic) Entries.ShowGraphic();
}

void TEqlMainWnd::MnuElBalanceClick() {
  if (Entries.ElementBalance) Entries.ElementBalance();
}

void TEqlMainWnd::MnuCascadeClick() {
  MdiArea->cascadeSubWindows();
}

void TEqlMainWnd::MnuTileHorClick() {
  TileSubWindows(*MdiArea, true);
}

void TEqlMainWnd::MnuTileVerClick() {
  TileSubWindows(*MdiArea, false);
}

void TEqlMainWnd::MnuMemoClick() {
  if (!program_) return;
  TAplStgsWnd* memo = program_->Shared->AplStgsWnd.get();
  // The title must be set before ShowMemo, which returns early under any other title.
  memo->setWindowTitle(kMemoCaption);
  ShowMemo();
  BringToFront(memo);
}

void TEqlMainWnd::ShowMemo() {
  if (!program_) return;
  TAplStgsWnd& window = *program_->Shared->AplStgsWnd;
  // The window also shows settings files; only as the memo does it show the notes.
  if (window.windowTitle() != kMemoCaption) return;
  QStringList lines;
  for (const std::string& line : State.Memo) lines << QString::fromStdString(line);
  // Raised around setPlainText so that MemoEdited does not take the change for typing, which would
  // rewrite State.Memo and mark the document modified.
  showing_memo_ = true;
  window.Memo->setPlainText(lines.join('\n'));
  showing_memo_ = false;
}

void TEqlMainWnd::MemoEdited() {
  if (!program_ || showing_memo_) return;
  TAplStgsWnd& window = *program_->Shared->AplStgsWnd;
  if (window.windowTitle() != kMemoCaption) return;
  const QString text = window.Memo->toPlainText();
  State.Memo.clear();
  // Splitting an empty text would give one empty line, so an emptied memo is stored as no lines at
  // all. Blank lines between others are kept.
  if (!text.isEmpty())
    for (const QString& line : text.split('\n')) State.Memo.push_back(line.toStdString());
  State.MarkModified();
}

void TEqlMainWnd::MenHelpClick() {
  TInfoDlg::ShowHelp(this);
}

void TEqlMainWnd::BtnMsgClick() {
  if (program_) BringToFront(program_->Shared->AplMsgWnd.get());
}

void TEqlMainWnd::MnuAboutClick() {
  if (program_) BringToFront(program_->Shared->InfoDlg.get());
}

// Callers need not test for a chart: while the entry is unbound the call does nothing.
void TEqlMainWnd::UpdateGraphicFromRecords(int row) {
  if (Entries.GraphicFromRecords) Entries.GraphicFromRecords(row);
}

void TEqlMainWnd::GraphicAutoFitHook(bool auto_size) {
  if (Entries.GraphicAutoFit) Entries.GraphicAutoFit(auto_size);
}

}  // namespace kelmor
