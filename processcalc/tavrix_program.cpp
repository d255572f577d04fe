/*
 * Builds the program's windows and joins them to one calculation, workbook run and run loop, by
 * references and by callbacks that capture this object. The constructor goes from Qt's message
 * handler through the windows and their hooks to StartUp, which comes last because it may start a
 * run that uses them. During a run the kernel calls Pump, which lets the windows handle events and
 * reports whether to stop. The destructor takes back the hooks that lead into this object.
 */
#include "processcalc/tavrix_program.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QtGlobal>

#include "common/data/about_text.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/element_selection.h"
#include "common/data/element_table.h"
#include "common/data/settings_file.h"
#include "common/sheet/office_use.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/user_dialogs.h"
#include "common/ui/window_front.h"
#include "equilibrium/inverse_solver/l_solver.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "processcalc/workbook/process_sheets.h"
#include "processcalc/workbook/system_document.h"
#include "processcalc/workbook/system_export.h"

namespace kelmor {

namespace {

// Stderr of an unattended run carries the run's messages only: Qt's notes about what the
// window system cannot do (raise, activate) mean nothing to its caller.
QtMessageHandler qt_handler = nullptr;  // the one before QuietQtNotes

// Critical and fatal messages still reach the earlier handler. The types are named one by one
// because QtInfoMsg has a higher value than QtFatalMsg, so a >= test would let info notes through.
void QuietQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if ((type == QtCriticalMsg || type == QtFatalMsg) && qt_handler) qt_handler(type, context, text);
}

}  // namespace

// Run keeps to Calc, and Loop and InverseRun to Run, so the header must go on declaring them in
// this order: members are initialised as declared, not as listed here.
TavrixProgram::TavrixProgram(const QStringList& arguments)
    : Calc(EqlKernel(), ElementsSelection()),
      Run(Calc, SheetSession(), EqlKernel()),
      Loop(Run),
      InverseRun(Run, LSolver()) {
  if (!arguments.isEmpty()) {
    qt_handler = qInstallMessageHandler(QuietQtNotes);
    quiet_qt_ = true;
  }
  StartProgram(QStringLiteral("Kelmor Process Calculator for LibreOffice Calc"), "Tavrix");
  CalcStartWnd = std::make_unique<TCalcStartWnd>();
  StartShowWnd = std::make_unique<TStartShowWnd>();
  if (!arguments.isEmpty()) {
    StartShowWnd->PlaceBottomRight();
    StartShowWnd->show();
    // No event loop turns during the loading below, so the window gets its chance to paint here.
    QCoreApplication::processEvents();
  }
  // The settings, information and message windows and the behaviour, whose start-up
  // loads the element table, the system settings and the database.
  Shared = std::make_unique<SharedWindows>();
  EqlCalcWnd = std::make_unique<TEqlCalcWnd>(Loop, EqlKernel());
  ElementsDlg = std::make_unique<TElementsDlg>(ElementsSelection());
  EqlKernelWnd = std::make_unique<TEqlKernelWnd>(EqlKernel());
  LSolverWnd = std::make_unique<TLSolverWnd>(LSolver());
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  TablOprtWnd->ExportToWorkbook = ExportGridToWorkbook;
  TEqlCalcWnd& system = *EqlCalcWnd;
  system.ShowMessages = [this] { BringToFront(Shared->AplMsgWnd.get()); };
  system.ShowAbout = [this] { BringToFront(Shared->InfoDlg.get()); };
  system.ShowKernelOptions = [this] { BringToFront(EqlKernelWnd.get()); };
  system.ExportToWorkbook = [this] {
    const TEqlOptionEdits& options = EqlKernelWnd->Edits();
    // With no process sheet the export gets an empty sheet name instead of reading element 0 of an
    // empty list.
    ExportSystemToWorkbook(TableWorkbookWriter(), Calc,
                           Run.ProcessSheets.empty() ? std::string() : Run.ProcessSheets[0],
                           options.Precision(), options.IterLimit());
  };
  system.WriteSystemFile = [this](const std::string& path) {
    const TEqlOptionEdits& texts = EqlKernelWnd->Edits();
    const TEqlOptions& options = EqlKernel().Options;
    // The values are matched by position, so a field added to or moved in SystemDocumentSettings
    // must be changed here too.
    SystemDocumentSettings settings{texts.IterLimit(),
                                    texts.Precision(),
                                    texts.ApprFactor(),
                                    TDynOprt().Extrapolation,
                                    options.HighEntropy,
                                    options.AutoApprFactor,
                                    {},
                                    TDynOprt().DatabaseFileName,
                                    AboutFirstLine()};
    const ElementSelection& selection = ElementsSelection();
    // The last index is included and only a flag of exactly 1 counts: with SelectedFlags[6] alone
    // set to 1, Elements becomes {6}. The indices come out ascending.
    for (int i = 0; i <= Periodica().LastElementIndex(); ++i)
      if (selection.SelectedFlags[static_cast<size_t>(i)] == 1) settings.Elements.push_back(i);
    return kelmor::WriteSystemFile(AplStgs(), path, Calc, settings);
  };
  system.RefreshCommands();
  SetStFnDlg = std::make_unique<TSetStFnDlg>(Loop);
  // The combo box is read at each call, so a dialog that asks later gets the sheet chosen by then.
  SetStFnDlg->ChosenConditionSheet = [this] {
    return CalcStartWnd->CbxCond->currentText().toStdString();
  };
  SetStFnDlg->OnWritten = [this] { StartShowWnd->hide(); };
  TavrixEntryPoints& entries = CalcStartWnd->Entries;
  entries.StateFunctions = [this] { BringToFront(SetStFnDlg.get()); };
  XelBalDlg = std::make_unique<TXelBalDlg>(Loop, *ElementsDlg, TableWorkbookWriter());
  XelBalDlg->ChosenConditionSheet = SetStFnDlg->ChosenConditionSheet;
  entries.ElementBalance = [this] {
    XelBalDlg->PrepareBalance();
    XelBalDlg->BtnBalanceClick(false);
    BringToFront(XelBalDlg.get());
  };
  CompoundsDlg = std::make_unique<TCompoundsDlg>();
  // Freed with the main window, which is destroyed after ElementsDlg and CompoundsDlg; its
  // destructor must not use either of them.
  SheetCompounds = new TSheetCompounds(*CalcStartWnd, Loop, *ElementsDlg, *CompoundsDlg);
  entries.Elements = [this] { SheetCompounds->MnuElementsClick(); };
  entries.CompoundMenus = [this](QMenu* compounds, QMenu* export_into, int sheet) {
    SheetCompounds->FillCompoundMenus(compounds, export_into, sheet);
  };
  PresViewWnd = std::make_unique<TPresViewWnd>(SheetSession());
  PresViewWnd->ShowMessages = system.ShowMessages;
  entries.SheetsScanned = [this](const SheetScan& scan) {
    SheetCompounds->SheetsScanned(scan);
    VisualPanel& panel = PresViewWnd->Panel;
    if (PresViewWnd->Shown) panel.ClearView();
    // The index is reset before the early return, so a workbook without a visual sheet does not
    // keep the index of the one before.
    panel.SheetIndex = 0;
    if (scan.VisualSheet.empty()) return;
    panel.SetVisualSheet(SheetSession(), scan.VisualSheet);
    PresViewWnd->MnuGetPos->setChecked(true);
    if (PresViewWnd->Shown) PresViewWnd->UpdateView();
  };
  entries.Visualisation = [this](bool) { ShowVisualisation(); };
  // After a window run whose B9 names a visual sheet: the values at their places, the
  // places as the user left them.
  Run.RefreshVisualisation = [this] {
    if (!PresViewWnd->Shown) return;
    PresViewWnd->Panel.SetVisualSheet(SheetSession(), Run.PresentationSheet);
    // MnuGetPos is off for this one UpdateView and on again afterwards, whatever it was before the
    // run.
    PresViewWnd->MnuGetPos->setChecked(false);
    PresViewWnd->UpdateView();
    PresViewWnd->MnuGetPos->setChecked(true);
  };
  system.Elements = [this] { SheetCompounds->MnuElements1Click(); };
  // The Elements hook was not yet set at the first RefreshCommands call, so the call is repeated.
  system.RefreshCommands();
  Loop.InverseRun = [this] {
    // The result is held back until the solver window is refreshed, which happens after a failed
    // run as well.
    const int r = InverseRun.RunInverseCalculation();
    LSolverWnd->Refresh();
    return r;
  };
  // An unattended run answers No: the run stops rather than go on without the compound.
  InverseRun.Calculation.AskMissingDataset = [this](const std::string& caption,
                                                    const std::string& text) {
    return Dialogs().Ask(EqlCalcWnd.get(), QString::fromStdString(caption),
                         QString::fromStdString(text), false);
  };
  // Set before StartUp, as an unattended run takes place inside that call and needs the pump to
  // notice a stop.
  EqlKernel().Pump = [this] { return Pump(); };
  CalcStartWnd->StartUp(*this, arguments);
}

// The kernel and the sheet session outlive this object, so a hook left in them would call into
// freed windows. Calc is a member but is destroyed after the windows, hence its hook goes too.
TavrixProgram::~TavrixProgram() {
  // Restored only if it was replaced here: otherwise qt_handler may be null, and passing null
  // would put Qt's default handler in place of the current one.
  if (quiet_qt_) qInstallMessageHandler(qt_handler);
  EqlKernel().Pump = nullptr;
  Calc.StatusHook = nullptr;
  SheetSession().OnBookSheetChanged = nullptr;
}

void TavrixProgram::ShowVisualisation() {
  TPresViewWnd& window = *PresViewWnd;
  // Only a window that is not yet shown starts afresh; one already open keeps its MnuGetPos state
  // and image path.
  if (!window.Shown) {
    window.MnuGetPos->setChecked(true);
    window.Panel.ImagePath.clear();
  }
  BringToFront(&window);
  if (!Loop.IsBusy(false)) window.UpdateView();
}

bool TavrixProgram::Pump() {
  // Events are handled before the flags are read, so a break clicked during this turn counts at
  // once. The flags are read on every call, even when no turn is due.
  if (pump_.Due()) pump_.Turn();
  return Calc.BreakByUser || StopRequested();
}

}  // namespace kelmor
