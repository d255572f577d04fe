// The workbook and condition-sheet choosers: they mirror the wrapper's lists and are
// refilled whenever it lists workbooks or worksheets.
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"
#include "common/sheet/spreadsheet_session.h"
#include "equilibrium/workbook/condition_cells.h"
#include "processcalc/calc_start_wnd.h"
#include "processcalc/tavrix_program.h"
#include "processcalc/workbook/process_sheets.h"

namespace kelmor {

namespace {

// Refills a chooser without sending signals. An index outside the list falls back to the first
// item: with three items both -1 and 5 select 0, while an empty list selects -1. Callers can
// therefore pass "not found" as -1.
void Fill(QComboBox* box, const ChoiceList& list, int chosen) {
  const QSignalBlocker blocker(box);
  box->clear();
  for (const std::string& item : list.Items) box->addItem(QString::fromStdString(item));
  box->setCurrentIndex(chosen >= 0 && chosen < box->count() ? chosen : (box->count() ? 0 : -1));
}

}  // namespace

// Without a program nothing can be running, so the answer is false. User commands pass true for
// report; the refreshing code passes false.
bool TCalcStartWnd::Busy(bool report) const {
  return program_ && program_->EqlCalcWnd->IsRunning(report);
}

void TCalcStartWnd::BookSheetChanged(int kind) {
  const SpreadsheetSession& xls = SheetSession();
  StatusPanels[0]->setText(QString::fromStdString(xls.BookFullName));
  const size_t slash = xls.BookFullName.find_last_of("/\\");
  // The separator is kept: "/data/run.ods" gives "/data/". A name without a folder leaves
  // ProjectFolder as it was.
  if (slash != std::string::npos) ProjectFolder = xls.BookFullName.substr(0, slash + 1);
  if (kind == 1) {
    Fill(CbxXls, xls.CbxBook, 0);
    if (CbxXls->count() == 0) {
      CbxCond->clear();
      return;
    }
    // Fill selected the first workbook silently, so its handler is called by hand.
    CbxXlsChange();
  } else if (kind == 2) {
    Fill(CbxCond, xls.CbxSheet, 0);
  }
}

// Lists the worksheets, scans them, then sets the title and the sheet's kind. The chooser counts
// from 0 and the session from 1, hence the + 1.
void TCalcStartWnd::CbxXlsChange() {
  SpreadsheetSession& xls = SheetSession();
  if (CbxXls->currentIndex() >= 0) xls.ListWorksheets(CbxXls->currentIndex() + 1);
  if (!Busy(false)) ScanSheets();
  setWindowTitle(CbxCond->count() == 0
                     ? QStringLiteral("Kelmor Process Calculator")
                     : "Kelmor Process Calculator [" + QString::fromStdString(xls.BookName) + "]");
  // Comes last because ScanSheets may have moved the chooser to the condition sheet.
  CbxCondChange();
}

void TCalcStartWnd::ScanSheets() {
  if (Busy(false)) return;
  // The qualifier is needed: inside the class the plain name means this method.
  const SheetScan scan = kelmor::ScanSheets(SheetSession());
  if (scan.ConditionSheet > 0) {
    const QSignalBlocker blocker(CbxCond);
    CbxCond->setCurrentIndex(scan.ConditionSheet - 1);
    StatusPanels[1]->setText(QString::fromStdString(scan.ConditionKind));
  }
  // Called even when no condition sheet was found, so the receiver also learns of that.
  if (Entries.SheetsScanned) Entries.SheetsScanned(scan);
}

void TCalcStartWnd::CbxCondChange() {
  if (Busy(false)) return;
  SpreadsheetSession& xls = SheetSession();
  // No selection (-1) becomes sheet 0. Cell A1 then counts as empty and the compound menus get 0,
  // which clears them.
  const int sheet = CbxCond->currentIndex() + 1;
  std::string a1;
  if (sheet > 0) {
    std::vector<std::string> cells;
    if (xls.ReadRowValues(sheet, 1, 1, 1, cells) < 0) {
      // Reading A1 failed: the panel shows the mark and the compound menus stay as they are.
      StatusPanels[1]->setText(QStringLiteral("!"));
      return;
    }
    if (!cells.empty()) a1 = cells[0];
  }
  StatusPanels[1]->setText(QString::fromStdString(SheetKindText(a1)));
  if (Entries.CompoundMenus) {
    const bool condition = ConditionKindOf(LowerAscii(Trim(a1))) != ConditionKind::None;
    Entries.CompoundMenus(MnuCompounds, MnuExportCompounds, condition ? sheet : 0);
  }
}

// Matches the chooser to the session's workbook by name; if none matches, Fill takes the first. No
// change handler is called, so nothing is listed or scanned again.
void TCalcStartWnd::RefreshChoosers() {
  const SpreadsheetSession& xls = SheetSession();
  int book = -1;
  for (size_t i = 0; i < xls.CbxBook.Items.size(); ++i)
    if (xls.CbxBook.Items[i] == xls.BookName) book = static_cast<int>(i);
  Fill(CbxXls, xls.CbxBook, book);
  Fill(CbxCond, xls.CbxSheet, program_ ? program_->Run.ConditionSheetIndex - 1 : 0);
}

void TCalcStartWnd::ButtonXlsClick() {
  SpreadsheetSession& xls = SheetSession();
  // Listing the workbooks lists the first one's worksheets and scans them too.
  if (xls.ListWorkbooks(1) > 0) ScanSheets();
}

// Lists the worksheets again but, unlike CbxXlsChange, does not itself scan them or read the
// sheet's kind.
void TCalcStartWnd::ButtonUpdateClick() {
  if (CbxXls->currentIndex() >= 0) SheetSession().ListWorksheets(CbxXls->currentIndex() + 1);
}

void TCalcStartWnd::ChooseConditionSheet(int sheet) {
  const QSignalBlocker blocker(CbxCond);
  // Sheets count from 1: sheet 3 is index 2, and 0 clears the selection.
  CbxCond->setCurrentIndex(sheet - 1);
}

}  // namespace kelmor
