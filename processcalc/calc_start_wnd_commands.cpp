// The main window's commands: calculation and break, empty and new processes, workbooks,
// exports, side windows, help and the other programs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/info_dlg.h"
#include "common/ui/program_launcher.h"
#include "common/ui/screen_pace.h"
#include "common/ui/user_dialogs.h"
#include "common/ui/window_front.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/workbook/new_process_workbook.h"
#include "processcalc/calc_start_wnd.h"
#include "processcalc/tavrix_program.h"
#include "processcalc/workbook/process_sheets.h"
#include "processcalc/workbook/system_export.h"

namespace kelmor {

namespace {

// Title of both the file dialog and the message about a file that does not exist.
const QString kOpenTitle = QStringLiteral("Open Spreadsheet Files");
// OpenDocument first: the office's own format, and the example workbooks'.
const QString kWorkbookFilter = QStringLiteral(
    "Spreadsheets (*.ods *.xlsx *.xls)|*.ods; *.xlsx; *.xls|"
    "OpenDocument Spreadsheet (*.ods)|*.ods|Excel Workbook (*.xlsx)|*.xlsx|"
    "Excel 97-2003 Workbook (*.xls)|*.xls|All Files (*)|*.*");

// Keeps the closing separator, so "/data/run.ods" gives "/data/". A bare file name gives an empty
// string, which callers take as "try the next folder".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void TCalcStartWnd::BtnCalculateClick() {
  if (!program_ || Busy(true)) return;
  ProcessRunLoop& loop = program_->Loop;
  program_->Run.ReadExtended = true;
  // Marks the whole chain of runs as active. MnuBreak1Click reads this flag to tell whether there
  // is a run to stop, so it has to be set before RunLoop.
  loop.Busy = true;
  AplMsg().Clear();
  // Without a selected sheet the workbook's name is left empty too.
  const std::string book = CbxCond->currentIndex() >= 0 ? CbxXls->currentText().toStdString() : "";
  // "-s:": a run from the window never saves, quits or closes.
  program_->Run.NextParameters =
      " -x: " + book + " -c: " + CbxCond->currentText().toStdString() + " -s: ";
  {
    // The windows follow the chain of runs at the screen's pace.
    const PaceHold pace;
    loop.RunLoop();
  }
  // Cleared only after the block above has released the pace hold.
  loop.Busy = false;
}

// Does not ask Busy, because it has to work during a run. The kernel's Cancel flag is raised in
// either case; what follows depends on whether a chain of runs is active.
void TCalcStartWnd::MnuBreak1Click() {
  PlaceMessageWindow();
  if (!program_) return;
  ProcessRunLoop& loop = program_->Loop;
  program_->Calc.Hourglass = false;
  program_->EqlCalcWnd->ShowState();
  EqlKernel().Cancel = true;
  if (loop.Busy) {
    // Clearing the flag and setting BreakByUser mark the whole chain as stopped, where Cancel
    // concerns the kernel.
    loop.Busy = false;
    program_->Calc.BreakByUser = true;
    program_->StartShowWnd->Label0->setText(QString());
    ShowStatus("Stop", 2);
  } else {
    StatusPanels[0]->setText(QStringLiteral("stop ok"));
    // Nothing was running, so the click only sets the shutdown countdown to 2 ticks.
    ShutdownTicks = 2;
  }
}

void TCalcStartWnd::BtnEmptyClick() {
  PlaceMessageWindow();
  if (Busy(true)) return;
  AplMsg().Clear();
  // The question is passed as a callback, so EmptyProcess can ask the user while the dialog and
  // its parent window stay here.
  EmptyProcess(SheetSession(), CbxCond->currentText().toStdString(),
               [this](const std::string& question) {
                 return Dialogs().Ask(this, QStringLiteral("Tavrix"),
                                      QString::fromStdString(question), false);
               });
}

void TCalcStartWnd::BtnNewXlsClick(bool ask) {
  // Dialogs() is reached only when ask is true; declining leaves everything unchanged.
  if (ask && !Dialogs().Ask(this, QStringLiteral("Tavrix"),
                            QStringLiteral("Create new process in LibreOffice Calc ?"), false))
    return;
  PlaceMessageWindow();
  if (!program_ || Busy(true)) return;
  AplMsg().Clear();
  const TEqlOptionEdits& options = program_->EqlKernelWnd->Edits();
  // The new workbook starts with the precision and iteration limit now set in the options window.
  // If it is not created, the choosers stay as they are.
  if (!CreateNewProcess(TableWorkbookWriter(), options.Precision(), options.IterLimit())) return;
  ButtonXlsClick();
  if (CbxXls->count() == 0) return;
  // The last workbook in the list is taken as the new one: of three, index 2. Setting the index
  // does not emit activated, so the handler is called next.
  CbxXls->setCurrentIndex(CbxXls->count() - 1);
  CbxXlsChange();
}

void TCalcStartWnd::MnuExportTherSys(int tag) {
  if (!program_ || Busy(true)) return;
  EqlWorkbookRun& run = program_->Run;
  // Looked up by name at the time of the command, so the run uses the sheet the chooser shows now.
  run.ConditionSheetIndex = SheetSession().FindWorksheet(CbxCond->currentText().toStdString());
  const bool read = ReadSystemForExport(run, tag == 0);
  // Comes before the test of the result, so the calculation window's state is updated after a
  // failed read too.
  program_->EqlCalcWnd->ShowState();
  if (!read) return;
  if (tag == 0)
    program_->EqlCalcWnd->MnuSaveAsEqlClick();
  else
    program_->EqlCalcWnd->MnuExportToExcelClick();
}

// The dialog starts in the first folder that is known: the open workbook's, the project's, the
// database's, then the application's.
void TCalcStartWnd::MnuXlsOpenClick() {
  std::string folder = FolderOf(SheetSession().BookFullName);
  if (folder.empty()) folder = ProjectFolder;
  if (folder.empty()) folder = FolderOf(TDynOprt().DatabaseFileName);
  if (folder.empty()) folder = ApplicationFolder();
  const FileDialogRequest request{
      kOpenTitle,
      kWorkbookFilter, QString(),
      QString::fromStdString(folder)};
  const QString chosen = AppOpenDialog()(this, request);
  // An empty name means that the dialog was cancelled.
  if (!chosen.isEmpty()) OpenWorkbookFile(chosen.toStdString());
}

// Checks, opens, lists and selects, in that order. A missing file is reported in a box and in the
// log, and does not enter the history.
void TCalcStartWnd::OpenWorkbookFile(const std::string& path) {
  if (!QFileInfo::exists(QString::fromStdString(path))) {
    const std::string text = path + ": file does not exist";
    Dialogs().Inform(this, kOpenTitle, QString::fromStdString(text), BoxKind::Information);
    AplMsg().AddMessage(mlError, 473, text);
    return;
  }
  // Added before the file is opened, so a workbook that then fails to open is in the history all
  // the same.
  History().AddToHistory(path);
  SpreadsheetSession& xls = SheetSession();
  if (xls.OpenWorkbook(path) <= 0) return;
  // The new list selects its first workbook, so the opened one has to be found again by its file
  // name without the folder.
  ButtonXlsClick();
  const QString name = QFileInfo(QString::fromStdString(path)).fileName();
  // MatchFixedString compares the whole name but ignores case: Run.ODS finds run.ods. If nothing
  // matches, the selection stays.
  const int index = CbxXls->findText(name, Qt::MatchFixedString);
  if (index >= 0) CbxXls->setCurrentIndex(index);
  // Its sheets listed and scanned, so the chooser shows its condition sheet.
  CbxXlsChange();
  BringToFront(this);
}

void TCalcStartWnd::ShowExcelClick() {
  SheetSession().ShowExcel(0);
}

void TCalcStartWnd::MnuExtOptionsClick() {
  // program_ is null until it has been set, and there is no options window to show before that.
  if (program_) BringToFront(program_->EqlKernelWnd.get());
}

void TCalcStartWnd::MnuExtrapolationClick() {
  // The check mark has already changed when this runs, so it is the new state.
  const bool on = MnuExtrapolation->isChecked();
  TDynOprt().Extrapolation = on;
  // Keeps the check box in the behaviour window equal to the menu's mark.
  if (program_) program_->Shared->TDynOprtWnd->CBExtrapolation->setChecked(on);
  if (on)
    AplMsg().AddMessage(mlInformation, 821, "Extrapolation enabled");
  else
    AplMsg().AddMessage(mlInformation, 823, "Extrapolation disabled");
}

void TCalcStartWnd::MnuBehaviourClick() {
  if (program_) BringToFront(program_->Shared->TDynOprtWnd.get());
}

void TCalcStartWnd::BtnLagrangeClick() {
  if (program_) BringToFront(program_->LSolverWnd.get());
}

void TCalcStartWnd::BtnStateFuncClick() {
  PlaceMessageWindow();
  // The entry is tested first, so an unbound command ends quietly without a report that a
  // calculation is running.
  if (!Entries.StateFunctions || Busy(true)) return;
  // A negative result means that the chosen sheet cannot be used, and the window is not opened.
  if (CheckConditionSheet(SheetSession(), CbxCond->currentText().toStdString()) < 0) return;
  Entries.StateFunctions();
}

void TCalcStartWnd::BtnElBalaceClick() {
  PlaceMessageWindow();
  if (!Entries.ElementBalance || Busy(true)) return;
  Entries.ElementBalance();
}

// Does not ask Busy, so the view can be called up during a calculation.
void TCalcStartWnd::MnuVisualisationClick(bool setup) {
  if (Entries.Visualisation) Entries.Visualisation(setup);
}

void TCalcStartWnd::BtnMessageClick() {
  PlaceMessageWindow();
  if (program_) BringToFront(program_->Shared->AplMsgWnd.get());
}

void TCalcStartWnd::BtnHelpClick() {
  TInfoDlg::ShowHelp(this);
}

void TCalcStartWnd::MnuAboutClick() {
  if (program_) BringToFront(program_->Shared->InfoDlg.get());
}

void TCalcStartWnd::MnuCalculationSystemClick() {
  if (program_) BringToFront(program_->EqlCalcWnd.get());
}

void TCalcStartWnd::MainWindowClick() {
  BringToFront(this);
}

void TCalcStartWnd::BtnExitClick() {
  // Goes through closeEvent, so the button, the notification icon's menu and the window frame all
  // take the same way out.
  close();
}

void TCalcStartWnd::StartProgram(const char* program) {
  StartSuiteProgram(QString::fromLatin1(program));
}

// Unlike the open dialog, this needs a folder that exists: isDir is false for a missing one. It
// tries the project folder, then the workbook's, and falls back to the application's.
void TCalcStartWnd::Projects1Click() {
  std::string folder = ProjectFolder;
  if (folder.empty() || !QFileInfo(QString::fromStdString(folder)).isDir())
    folder = FolderOf(SheetSession().BookFullName);
  if (folder.empty() || !QFileInfo(QString::fromStdString(folder)).isDir())
    folder = ApplicationFolder();
  // fromLocalFile turns the path into a valid file address, spaces included, which the desktop
  // opens in its file manager.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

}  // namespace kelmor
