/*
 * Fills the menus that list a process's phase sheets and carries out their commands: editing a
 * sheet's compounds, copying them to another sheet and choosing elements. MenuSheets and
 * ScanSheets hold the sheet names by menu position, and a click looks its name up there, so lists
 * and items must keep the same order. PopupEnvPopup settles Source when the menu opens, and
 * MnuSubstCopyClick relies on it. The commands first ask whether the loop is busy and, where a
 * sheet is needed, whether a workbook is selected.
 */
#include "processcalc/sheet_compounds_menus.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/window_front.h"
#include "equilibrium/kernel_window/compounds_dlg.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/sheet_lists.h"
#include "processcalc/calc_start_wnd.h"
#include "processcalc/workbook/process_run_loop.h"
#include "processcalc/workbook/process_sheets.h"
#include "processcalc/workbook/sheet_compounds.h"

namespace kelmor {

namespace {

constexpr int kNotice = 1;  // the level of a missing worksheet's message

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

// The main window becomes the QObject parent and so deletes this object. The other references are
// only borrowed and must live as long.
TSheetCompounds::TSheetCompounds(TCalcStartWnd& main, ProcessRunLoop& loop, TElementsDlg& elements,
                                 TCompoundsDlg& dialog)
    : QObject(&main), main_(main), loop_(loop), elements_(elements), dialog_(dialog) {
  // Held as a function so that the way of running the dialog can be replaced; by default it blocks
  // until the dialog closes.
  ExecDialog = [](QDialog& d) { return d.exec(); };
}

// True means there is no workbook and the message has been given, so callers simply return. An
// empty selection list and an empty book name both count.
bool TSheetCompounds::NoWorkbook(int number, const std::string& text) const {
  if (main_.CbxXls->count() > 0 && !loop_.Run.Xls.BookName.empty()) return false;
  AplMsg().AddMessage(mlError, number, text);
  return true;
}

void TSheetCompounds::FillCompoundMenus(QMenu* compounds, QMenu* export_into, int sheet) {
  // Connected on the first call only; a second connection would run each command twice per click.
  // The actions capture a position and not a name, so later fills need no new connection.
  if (!connected_) {
    connected_ = true;
    const QList<QAction*> items = compounds->actions();
    for (int i = 0; i < items.size(); ++i)
      connect(items[i], &QAction::triggered, this, [this, i] {
        if (static_cast<size_t>(i) < MenuSheets.size())
          MnusCompoundsClick(MenuSheets[static_cast<size_t>(i)]);
      });
    const QList<QAction*> targets = export_into->actions();
    for (int i = 0; i < targets.size(); ++i)
      connect(targets[i], &QAction::triggered, this, [this, i] {
        if (static_cast<size_t>(i) < ScanSheets.size())
          MnuSubstCopyClick(ScanSheets[static_cast<size_t>(i)]);
      });
    if (auto* popup = qobject_cast<QMenu*>(compounds->parent()))
      connect(popup, &QMenu::aboutToShow, this, [this] { PopupEnvPopup(); });
  }
  // Each call starts from the switched-off state, so a sheet number of 0 or less, or a failed
  // reading, leaves a hidden menu and no old names.
  compounds->setEnabled(false);
  compounds->menuAction()->setVisible(false);
  compounds->setTitle(QStringLiteral("Compounds off"));
  for (QAction* item : compounds->actions()) item->setVisible(false);
  MenuSheets.clear();
  if (sheet <= 0) return;
  compounds->setTitle(QStringLiteral("Compounds of ->"));
  SheetList names =
      ReadRowList(loop_.Run.Xls, sheet, kPhasesRow, kFirstPhaseColumn, kLastPhaseColumn);
  if (names.Failed) {
    AplMsg().AddMessage(mlError, 723, "Acces to spreadsheet file is inpossible");
    return;
  }
  // Blank cells are dropped and the rest moves up: "Gas", "", "Slag" become items 0 and 1.
  for (const std::string& name : names.Entries)
    if (!Trim(name).empty()) MenuSheets.push_back(Trim(name));
  compounds->setEnabled(true);
  compounds->menuAction()->setVisible(true);
  const QList<QAction*> items = compounds->actions();
  // Names beyond the prepared menu items get no entry but remain in MenuSheets, where the
  // collecting of elements still uses them.
  for (size_t i = 0; i < MenuSheets.size() && i < static_cast<size_t>(items.size()); ++i) {
    QAction* item = items[static_cast<int>(i)];
    // Doubling the ampersand makes Qt show it instead of underlining the next letter.
    item->setText(QString::fromStdString(MenuSheets[i]).replace('&', QStringLiteral("&&")));
    item->setVisible(true);
  }
}

void TSheetCompounds::SheetsScanned(const SheetScan& scan) {
  ScanSheets = scan.PhaseSheets;
}

void TSheetCompounds::PopupEnvPopup() {
  QMenu* export_into = main_.MnuExportCompounds;
  // Offered only while the compounds menu is disabled, that is, when the selected sheet gave no
  // phase list to FillCompoundMenus.
  const bool offered =
      main_.CbxCond->count() > 0 && !ScanSheets.empty() && !main_.MnuCompounds->isEnabled();
  export_into->menuAction()->setVisible(offered);
  // Cleared before the early return, so that no earlier source can be copied by mistake.
  Source.clear();
  if (!offered) return;
  const std::string chosen = main_.CbxCond->currentText().toStdString();
  const QList<QAction*> items = export_into->actions();
  for (int i = 0; i < items.size(); ++i) {
    QAction* item = items[i];
    const bool listed = static_cast<size_t>(i) < ScanSheets.size();
    const std::string name = listed ? ScanSheets[static_cast<size_t>(i)] : std::string();
    item->setText(QString::fromStdString(name).replace('&', QStringLiteral("&&")));
    // The chosen sheet is hidden as a target but keeps its position, so the others still match
    // ScanSheets. With "Gas", "Slag", "Metal" and "Slag" chosen, items 0 and 2 are shown and
    // Source is "Slag".
    item->setVisible(listed && name != chosen);
    if (listed && name == chosen) Source = name;
  }
  // Hidden again if the chosen sheet was not among the listed ones, since there is then nothing to
  // copy from.
  export_into->menuAction()->setVisible(!Source.empty());
  export_into->setEnabled(!Source.empty());
  export_into->setTitle(QString::fromStdString("Insert [" + Source + "] substances to")
                            .replace('&', QStringLiteral("&&")));
}

void TSheetCompounds::MnuElementsClick() {
  if (loop_.IsBusy(true)) return;
  if (NoWorkbook(712, "No any spreadsheet files selected, Please select or create a spreadsheet file!"))
    return;
  MnuElements1Click();
}

void TSheetCompounds::MnuElements1Click() {
  // With -1 no compound dialog opens; the call only collects elements. The selection is shown
  // afterwards in any case, because the call shows nothing when elements were already chosen.
  EditSheetCompounds(-1);
  elements_.ShowSelection();
  BringToFront(&elements_);
}

void TSheetCompounds::MnusCompoundsClick(const std::string& sheet) {
  if (loop_.IsBusy(true)) return;
  if (NoWorkbook(748, "No any spreadsheet files selected, Please select or cureate a spreadsheet file!"))
    return;
  SpreadsheetSession& xls = loop_.Run.Xls;
  // The sheet is looked up at the click, as it may have gone since the menu was filled; indices of
  // existing sheets start at 1.
  const int index = xls.FindWorksheet(sheet);
  if (index > 0) {
    EditSheetCompounds(index);
  } else {
    AplMsg().AddMessage(mlWarning, 757,
                        "Worksheet [" + sheet + "] does not exist in " + Quoted(xls.BookName));
  }
}

void TSheetCompounds::MnuSubstCopyClick(const std::string& target) {
  if (loop_.IsBusy(true)) return;
  if (NoWorkbook(748, "No any spreadsheet files selected, Please select or cureate a spreadsheet file!"))
    return;
  if (Source.empty()) return;
  SpreadsheetSession& xls = loop_.Run.Xls;
  const int from = xls.FindWorksheet(Source);
  const int into = xls.FindWorksheet(target);
  if (from < 1 || into < 1) {
    // If both sheets are missing, only the source is reported.
    const std::string& missing = from < 1 ? Source : target;
    AplMsg().AddMessage(kNotice, from < 1 ? 802 : 821,
                        "Worksheet [" + missing + "] does not exist in " + Quoted(xls.BookName));
    return;
  }
  EqlCalculation& calc = loop_.Run.Calc;
  CopySheetCompounds(xls, from, into, calc.StatusHook);
}

// Returns -1 when busy, without a sheet or when the dialog is not accepted, the result of the
// preparation if that is 0 or less, and otherwise what InsertNewCompounds gives.
int TSheetCompounds::EditSheetCompounds(int sheet) {
  if (loop_.IsBusy(true)) return -1;
  SpreadsheetSession& xls = loop_.Run.Xls;
  ElementSelection& selection = elements_.Selection();
  // Elements are collected only if none is marked, so a choice already made by the user is not
  // changed.
  const bool collect = std::none_of(selection.SelectedFlags.begin(), selection.SelectedFlags.end(),
                                    [](unsigned char flag) { return flag == 1; });
  if (collect) CollectSheetElements(xls, MenuSheets, sheet, selection);
  if (sheet <= 0) {
    if (collect) elements_.ShowSelection();
    return -1;
  }
  SheetCompoundsEdit edit;
  const int prepared = PrepareSheetCompounds(xls, sheet, edit);
  if (prepared <= 0) return prepared;
  if (collect) {
    // Adds the elements of the sheet being edited. Its name is taken from edit, so this can only
    // follow the preparation.
    CollectSheetElements(xls, {edit.Sheet}, 0, selection);
    elements_.ShowSelection();
  }
  dialog_.Compounds.ShowCelsius = loop_.Run.Calc.MnuTempC;
  // The dialog receives a pointer to the local edit.Work, so it must have finished with it before
  // this method returns.
  dialog_.OpenForPhase(xls.BookName, &edit.Work, edit.KindLetter);
  dialog_.EditName->setText(QString::fromStdString(edit.Sheet));
  // The name is fixed for this use only and released after the dialog, because the same dialog
  // object is used again.
  dialog_.EditName->setReadOnly(true);
  ExecDialog(dialog_);
  dialog_.EditName->setReadOnly(false);
  if (!dialog_.Compounds.Accepted) return -1;
  // The selection has to be in edit.Work before InsertNewCompounds takes edit and writes to the
  // sheet.
  dialog_.WriteSelectionToGrid(edit.Work);
  return InsertNewCompounds(xls, edit, dialog_.Compounds.SelectionCaptions(),
                            loop_.Run.Calc.StatusHook);
}

}  // namespace kelmor
