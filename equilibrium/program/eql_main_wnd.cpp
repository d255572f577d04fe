/*
 * Builds the main window's frame, brings the program to its opening state and handles closing and
 * resizing. The constructor creates the widgets while program_ is still null; Startup then
 * receives the program, connects its shared windows and goes through settings, phase windows,
 * chart, start document and arrangement in that order. Optional steps live in Entries and are
 * tested before the call. RefreshEntryPoints matches the commands to those bindings and to
 * State.Calculating.
 */
#include "equilibrium/program/eql_main_wnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/data/element_selection.h"
#include "common/ui/file_drops.h"
#include "common/ui/program_close.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

// On Cancel getFont returns a font as well, so only the flag tells a choice from a refusal.
std::optional<QFont> FontBox(QWidget* parent, const QFont& start) {
  bool chosen = false;
  const QFont font = QFontDialog::getFont(&chosen, start, parent);
  if (!chosen) return std::nullopt;
  return font;
}

}  // namespace

TEqlMainWnd::TEqlMainWnd(QWidget* parent)
    : DocumentMainWindow(QStringLiteral("Equilibrium"), State.Document, Entries, parent) {
  setObjectName(QStringLiteral("EqlMainWnd"));
  setWindowTitle(QStringLiteral("Equilibrium"));
  ExecDialog = [](QDialog& dialog) { return dialog.exec(); };
  ChooseFont = FontBox;
  BuildDocumentCommands();

  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(MdiArea);
  // Activating the chart or leaving no window active fails the cast, so CurrentSlot keeps the last
  // phase window's slot.
  connect(MdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
    if (auto* phase = qobject_cast<TPhaseWnd*>(window)) Slots.CurrentSlot = phase->Slot();
  });

  BuildMenus();
  BuildToolBar();
  BuildInputBar();
  BuildStatusBar();
  ShowInputBar();
  AcceptFileDrops(*this, [this](const QStringList& paths) { OpenDroppedFiles(paths); });
  setWindowState(Qt::WindowMaximized);
  // Dereferences BtnCalc, so the widgets must have been built before.
  RefreshEntryPoints();
}

// The phase windows are children of the MDI area and go with it.
TEqlMainWnd::~TEqlMainWnd() = default;

void TEqlMainWnd::Startup(BrantelProgram& program, const QStringList& arguments) {
  // Set first: ReadUserSettings and LoadPhaseLayout skip the message filter and the compound
  // lists' font while program_ is null.
  program_ = &program;
  // Step 1: the behaviour started with the shared windows; the element table it built
  // is shown now.
  program.ElementsDlg->RefreshButtons();

  program.Shared->AplMsgWnd->setWindowTitle(QStringLiteral("Equilibrium - Messages"));
  program.ElementsDlg->Selection().SelectedCount = 0;

  TTablOprtWnd& table = *program.TablOprtWnd;
  table.OnTableChanged = [this](int row) { UpdateGraphicFromRecords(row); };
  table.BtnFieldDef->setVisible(true);
  connect(table.BtnFieldDef, &QAction::triggered, this, &TEqlMainWnd::BtnRecordVarClick);
  table.BtnSearch->setVisible(true);
  connect(table.BtnSearch, &QAction::triggered, this, &TEqlMainWnd::BtnSearchClick);
  connect(program.Shared->AplStgsWnd->Memo, &QPlainTextEdit::textChanged, this,
          &TEqlMainWnd::MemoEdited);
  program.Shared->InfoDlg->SetReopenMenu(MnuReopen,
                                         [this](const std::string& path) { MnuHstClick(path); });

  ReadUserSettings();

  // CommonGridFont is normally still empty here, so slot 1 supplies the font from its section and
  // slots 3 and 6 take it over, keeping their own widths and colours.
  for (int slot : {1, 3, 6}) {
    OpenPhaseWindow(slot);
    if (TPhaseWnd* window = PhaseWindow(slot)) LoadPhaseLayout(*window, slot);
  }
  UpdatePhaseMenus();

  if (Entries.InitGraphic) Entries.InitGraphic();
  // Needed here too, because ReadUserSettings returns before its own layout calls when the file
  // does not load.
  MnuShowCaptionClick(false);
  MnuToolBarsClick(false);
  RefreshEntryPoints();
  OpenStartDocument(arguments);
  // Follows the document, whose curves decide whether the chart shows; the arrangement comes last,
  // when that is settled.
  if (Entries.ShowGraphicWithCurves) Entries.ShowGraphicWithCurves(true);
  ArrangeWindows();
}

void TEqlMainWnd::OpenStartDocument(const QStringList& arguments) {
  Documents->OpenStartDocument(arguments);
}

void TEqlMainWnd::RefreshEntryPoints() {
  Commands.Refresh();
  // The same button starts and cancels, so its entry changes with State.Calculating; call this
  // again after that flag changes.
  BtnCalc->setEnabled(State.Calculating ? static_cast<bool>(Entries.CancelCalculation)
                                        : static_cast<bool>(Entries.Calculation));
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (TPhaseWnd* window = PhaseWindow(slot)) window->RefreshEntryPoints();
}

void TEqlMainWnd::closeEvent(QCloseEvent* event) {
  // Only a negative answer counts as cancelled. The settings writer is handed over as a function,
  // not run here.
  const bool cancelled = AskSaveChanges() < 0;
  CloseProgram(event, this, QStringLiteral("Equilibrium"), cancelled, MnuSaveByExit->isChecked(),
               [this] { return MnuSaveNowClick(); });
}

void TEqlMainWnd::resizeEvent(QResizeEvent* event) {
  DocumentMainWindow::resizeEvent(event);
  FormResize();
  ArrangeWindows();
}

}  // namespace kelmor
