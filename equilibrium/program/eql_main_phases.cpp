// The phase slots: opening and closing phase windows, the menus that list them, the
// compound selection of a slot, and the commands that act on every phase window.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QStyle>
#include <QTreeWidget>

#include "common/data/text_tools.h"
#include "common/ui/grid_view.h"
#include "common/data/message_log.h"
#include "equilibrium/document/phase_slots.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

// Keeps up to eight phase windows in phase_windows_, indexed by slot, while Slots does the
// bookkeeping of which slots are taken. Both must change together, because the menus take captions
// from the windows but the limits from Slots. UpdatePhaseMenus carries a change on to the menus
// and the input bar. ClosePhaseSlot calls it itself; after OpenPhaseWindow the caller has to.
constexpr int kFontRowHeightExtra = 4;  // [px] above the font height of a chosen font

// A caption as a menu shows it: "&" doubled instead of marking an accelerator.
QString MenuText(const QString& caption) {
  QString text = caption;
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// "3" passes, while "0", "-2" and text that is no number fail.
bool IsPositiveInteger(const std::string& text) {
  int n = 0;
  return TryTextToInt(text, n) && n > 0;
}

}  // namespace

TPhaseWnd* TEqlMainWnd::PhaseWindow(int slot) const {
  // The slot is checked before it is used as an index, so callers may pass 0 or a number out of
  // range and need only test for null.
  return IsPhaseSlot(slot) ? phase_windows_[static_cast<size_t>(slot)].data() : nullptr;
}

StringGrid* TEqlMainWnd::PhaseGrid(int slot) const {
  TPhaseWnd* window = PhaseWindow(slot);
  return window ? &window->Grid() : nullptr;
}

// The slot comes back in every case, also when it is invalid or already open, so the result does
// not tell whether a window was created.
int TEqlMainWnd::OpenPhaseWindow(int slot) {
  if (!IsPhaseSlot(slot) || PhaseWindow(slot)) return slot;
  // Counted before the new window is stored, so the first one lands at 0. With two open and a
  // title bar of 24 pixels, the third goes to 48, 48.
  int open = 0;
  for (int other = kFirstPhaseSlot; other <= kLastPhaseSlot; ++other)
    if (PhaseWindow(other)) ++open;
  auto* window = new TPhaseWnd(*this, slot);
  MdiArea->addSubWindow(window);
  // Cascaded from the top left corner, each title bar below the one before. Placed by the
  // area itself, a window wider than the area (before the main window is maximized) would
  // start left of it, its names out of view.
  const int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  window->move(open * step, open * step);
  phase_windows_[static_cast<size_t>(slot)] = window;
  Slots.Opened(slot);
  window->ApplyPhaseToolbarLayout(MnuToolBars->isChecked(), MnuShowCaption->isChecked());
  window->RefreshEntryPoints();
  window->show();
  return slot;
}

void TEqlMainWnd::ClosePhaseSlot(int slot) {
  TPhaseWnd* window = PhaseWindow(slot);
  if (!window) return;
  Slots.Closed(slot);
  // The slot is emptied before the window is hidden, so a second call for it in the meantime ends
  // at the null test above.
  phase_windows_[static_cast<size_t>(slot)] = nullptr;
  window->hide();
  // It may be closing itself right now.
  window->deleteLater();
  UpdatePhaseMenus();
}

void TEqlMainWnd::UpdatePhaseMenus() {
  std::vector<ConditionsInput::GasWindow> gases;
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    TPhaseWnd* window = PhaseWindow(slot);
    PhaseWindowExists[static_cast<size_t>(slot)] = window ? 1 : 0;
    const QString caption = window ? MenuText(window->Caption()) : QStringLiteral(" ");
    for (QAction* item :
         {MnuWindowSlots[static_cast<size_t>(slot)], PopupPhaseSlots[static_cast<size_t>(slot)]}) {
      item->setVisible(window != nullptr);
      item->setText(caption);
    }
    if (window && IsGasSlot(slot)) gases.push_back({slot, window->Caption().toStdString()});
  }
  // The limits 2, 3 and 3 match the slots there are for gases, liquids and solids.
  MnuNewPhase[0]->setEnabled(Slots.CountOfKind(PhaseKind::Gas) < 2);
  MnuNewPhase[1]->setEnabled(Slots.CountOfKind(PhaseKind::Liquid) < 3);
  MnuNewPhase[2]->setEnabled(Slots.CountOfKind(PhaseKind::Solid) < 3);
  InputBar.SetGasWindows(std::move(gases));
  // The input bar is refilled after the gas windows are handed over, since its choice list is
  // built from InputBar.
  ShowInputBar();
}

void TEqlMainWnd::SetPhaseHeaders(int slot) {
  if (TPhaseWnd* window = PhaseWindow(slot)) window->Core.SetPhaseHeaders();
}

void TEqlMainWnd::MnuNewPhaseClick(PhaseKind kind) {
  const int slot = Slots.NewPhaseSlot(kind);
  // Slot 0 means that no slot of this kind is free.
  if (slot == 0) return;
  OpenPhaseWindow(slot);
  if (TPhaseWnd* window = PhaseWindow(slot)) LoadPhaseLayout(*window, slot);
  UpdatePhaseMenus();
}

void TEqlMainWnd::BtnCompClick() {
  if (!program_) return;
  if (Entries.CloseElementBalance) Entries.CloseElementBalance();
  TCompoundsDlg& dialog = *program_->CompoundsDlg;
  int slot = Slots.CurrentSlot;
  if (slot < 0 || slot > kLastPhaseSlot) return;
  // The current slot may belong to a window closed since. The first open phase then takes its
  // place, and with none open the command ends.
  if (!PhaseWindow(slot)) {
    slot = Slots.FirstExistingSlot();
    if (slot == 0) return;
    Slots.CurrentSlot = slot;
  }
  TPhaseWnd& window = *PhaseWindow(slot);
  StringGrid& grid = window.Grid();
  if (grid.Cell(pcSubstance, 1) == "-") grid.SetCell(pcSubstance, 1, "");
  dialog.Compounds.ShowCelsius = MnuTempC->isChecked();
  dialog.OpenForPhase(window.Caption().toStdString(), &grid, std::string(1, window.PhaseLetter));
  ExecDialog(dialog);
  if (!dialog.Compounds.Accepted) return;
  // The size is checked before anything is written, so a selection that is too large leaves the
  // names and the caption of the phase as they were.
  const std::string problem = PhaseSizeProblem(
      window.Caption().toStdString(), static_cast<int>(dialog.Compounds.SelectionCaptions().size()));
  if (!problem.empty()) {
    AplMsg().AddMessage(mlError, kMsgTooManySubstances, problem);
    return;
  }
  if (IsPositiveInteger(grid.Cell(pcSubstance, 0))) grid.SetCell(pcSubstance, 0, "");
  dialog.WriteSelectionToGrid(grid);
  // An empty selection leaves a blank in the first row, so that this cell is never empty
  // afterwards.
  if (grid.Cell(pcSubstance, 1).empty()) grid.SetCell(pcSubstance, 1, " ");
  window.setWindowTitle(dialog.EditName->text());
  // Runs after the new title is set, so that the menus and the list of gas windows take up a
  // renamed phase.
  UpdatePhaseMenus();
  if (Entries.CheckSubstanceAddresses) Entries.CheckSubstanceAddresses();
  State.MarkModified();
}

void TEqlMainWnd::MnuWndClick(int slot) {
  TPhaseWnd* window = PhaseWindow(slot);
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  window->show();
  MdiArea->setActiveSubWindow(window);
  window->raise();
  // The "Comp." button works on this slot from now on.
  Slots.CurrentSlot = slot;
}

void TEqlMainWnd::MnuClearInputClick() {
  const QString caption =
      FileName().isEmpty() ? QStringLiteral("Equilibrium")
                         : QStringLiteral("Equilibrium [") + QFileInfo(FileName()).fileName() + "]";
  if (!Dialogs().Ask(this, caption, QStringLiteral("Clear all input values in the phases ?"),
                     false))
    return;
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    if (TPhaseWnd* window = PhaseWindow(slot)) {
      window->Core.EmptyInput();
      // The sum is renewed after the input is emptied, or the old total would stay below the
      // column.
      window->ShowColumnSum(pcIn);
    }
  }
  State.MarkModified();
}

void TEqlMainWnd::MnuFixColClick() {
  const bool fixed = MnuFixCol->isChecked();
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    if (TPhaseWnd* window = PhaseWindow(slot)) {
      window->PopupFixCol->setChecked(fixed);
      // setChecked does not emit triggered, so the method behind the item is called here to apply
      // the setting.
      window->PopupFixColClick(false);
    }
  }
}

void TEqlMainWnd::MnuEditEnableClick() {
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (TPhaseWnd* window = PhaseWindow(slot))
      window->ToolBtnSgeEditClick(MnuEditEnable->isChecked());
}

void TEqlMainWnd::MnuFontClick() {
  if (!program_ || !ChooseFont) return;
  // The dialog starts from the font of the compound list. If no font comes back, nothing changes.
  if (std::optional<QFont> font = ChooseFont(this, program_->CompoundsDlg->LVSrc->font()))
    ApplyCommonGridFont(*font);
}

void TEqlMainWnd::ApplyCommonGridFont(const QFont& font) {
  CommonGridFont = font;
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (TPhaseWnd* window = PhaseWindow(slot)) window->SetGridFont(font, kFontRowHeightExtra);
  // The grids get the font even without program_; only the two lists of the compounds dialog need
  // it.
  if (program_) {
    program_->CompoundsDlg->LVSrc->setFont(font);
    program_->CompoundsDlg->LVDst->setFont(font);
  }
}

}  // namespace kelmor
