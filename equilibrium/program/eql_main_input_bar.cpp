// The input bar: temperature with its unit, the pressure/volume choice and the pop-up
// of both edits. The state is InputBar's; the widgets show it.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/data/grid_clipboard.h"
#include "common/data/text_tools.h"
#include "common/ui/system_clipboard.h"
#include "equilibrium/program/brantel_program.h"

namespace kelmor {

// Refreshes run from InputBar to the widgets, while ChangePVItem passes the user's choice back to
// InputBar. ShowInputBar is the full refresh: edits first, then the choice list, its label, the
// notes and finally the temperature unit. Call it after InputBar has been changed, since the
// widgets do not follow by themselves.
void TEqlMainWnd::EditTsysChange() {
  StatusPanels[0]->setText(QString::fromStdString(InputBar.OtherUnitText()));
}

void TEqlMainWnd::ShowTemperatureUnit() {
  PopMnuTempC->setChecked(InputBar.Celsius);
  PopMnuTempK->setChecked(!InputBar.Celsius);
  EditTsysChange();
}

void TEqlMainWnd::CbxPVChange(int item) {
  InputBar.ChoosePVItem(item);
  // InputBar has the last word: if it settles on an item other than the one passed in, the box is
  // moved to InputBar's item.
  if (CbxPV->currentIndex() != InputBar.PVItem()) CbxPV->setCurrentIndex(InputBar.PVItem());
  ShowPVLabel();
}

// A copy is asked for the mode because InputBar must still hold the old item when ChangePVItem
// runs. Without a LastResultPV entry, no earlier result is handed over.
void TEqlMainWnd::ChangePVItem(int item) {
  // The mode the item stands for, before the choice moves to it.
  ConditionsInput chosen = InputBar;
  chosen.ChoosePVItem(item);
  const int mode = chosen.PVMode();
  InputBar.ChangePVItem(item, Entries.LastResultPV ? Entries.LastResultPV(mode) : std::nullopt);
  ShowInputBar();
}

void TEqlMainWnd::ShowInputNotes() {
  const bool adiabatic = MnuAdiabatic && MnuAdiabatic->isChecked();
  LabelTNote->setText(adiabatic ? QStringLiteral("adiabatic") : QString());
  LabelTNote->setToolTip(adiabatic ? QStringLiteral("System > Environment \"Adiabatic\": the "
                                                    "calculation finds the temperature at which "
                                                    "the products carry the enthalpy of the "
                                                    "input; the one typed is where it starts")
                                   : QString());
  LabelPVNote->setText(QString::fromStdString(InputBar.PVNote));
}

void TEqlMainWnd::ShowPVLabel() {
  LabelPV->setText(QString::fromStdString(InputBar.LabelPV()));
  if (Entries.TitleGraphicAxes) Entries.TitleGraphicAxes();
}

void TEqlMainWnd::ShowInputEdits() {
  const QString t = QString::fromStdString(InputBar.TemperatureText);
  // setText moves the cursor to the end and drops the undo history, so a box that already shows
  // the text is left alone.
  if (EditTsys->text() != t) EditTsys->setText(t);
  const QString pv = QString::fromStdString(InputBar.PVText);
  if (EditPVsys->text() != pv) {
    EditPVsys->setText(pv);
    // A number longer than the box shows its first digits.
    EditPVsys->setCursorPosition(0);
  }
}

void TEqlMainWnd::ShowInputBar() {
  ShowInputEdits();
  QStringList items;
  for (const std::string& item : InputBar.PVItems()) items << QString::fromStdString(item);
  // Refilling the box moves its index but does not emit activated, so the handler for a user's
  // choice does not run and the document is not marked as modified.
  CbxPV->clear();
  CbxPV->addItems(items);
  CbxPV->setCurrentIndex(InputBar.PVItem());
  ShowPVLabel();
  ShowInputNotes();
  MnuTempClick();
}

void TEqlMainWnd::PopCopyClick(QLineEdit* edit) {
  if (!edit) return;
  const std::string text = Trim(edit->text().toStdString());
  if (text.empty()) return;
  TableBuffer().BufferClear();
  TableBuffer().BufferAddLine(text);
  BufferToClipboard();
}

void TEqlMainWnd::PopPasteClick(QLineEdit* edit) {
  // Only the first line of the clipboard is used. A blank one leaves the edit and the modified
  // state as they are.
  if (!edit || !ClipboardToBuffer(this)) return;
  const std::string line = Trim(TableBuffer().BufferLine(0));
  if (line.empty()) return;
  edit->setText(QString::fromStdString(line));
  State.MarkModified();
}

void TEqlMainWnd::PopConversionClick(QLineEdit* edit) {
  if (!edit || !program_) return;
  TUnitCnvDlg& dialog = *program_->UnitCnvDlg;
  dialog.Conversion().CelsiusTarget = InputBar.Celsius;
  dialog.Prepare(InputBar.ConversionKind(edit == EditTsys), edit->text());
  ExecDialog(dialog);
  if (!dialog.Conversion().UnitConversionDone) return;
  edit->setText(QString::fromStdString(FloatToText8(dialog.Conversion().Value)));
  // setText does not emit textEdited, so the change has to be marked here.
  State.MarkModified();
}

}  // namespace kelmor
