/*
 * Builds the main window and ties it to the program's other windows. The constructor makes only
 * what needs none of them; SetupMainWnd, run once they exist, binds the phase grids and the hooks,
 * reads the user settings and opens the start document last. The grids are reached by phase number
 * through PhaseView, which gives null until BindPhaseTable has run, so the header code may run
 * before that. Closing first asks about unsaved changes, then hands the answer and the settings
 * writer to CloseProgram.
 */
#include "inverse/zentrov_main_wnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/data/settings_file.h"
#include "common/ui/grid_view.h"
#include "common/ui/program_close.h"
#include "inverse/core/ref_phases.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

namespace {

constexpr int kPhaseGridMinimumHeight = 48;  // [px]

}  // namespace

TZentrovMainWnd::TZentrovMainWnd(QWidget* parent)
    : DocumentMainWindow(QStringLiteral("Zentrov"), State.Document, Entries, parent) {
  setObjectName(QStringLiteral("ZentrovMainWnd"));
  setWindowTitle(QStringLiteral("Zentrov"));
  ExecDialog = [](QDialog& dialog) { return dialog.exec(); };

  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(MdiArea);

  BuildMenus();
  BuildToolBar();
  BuildInputBar();
  BuildStatusBar();
  BuildDocumentCommands();
  // The screen is its own, as Brantel's: a first start placed a small frame anywhere.
  setWindowState(Qt::WindowMaximized);
  RefreshEntryPoints();
}

// The phases window is a child of the MDI area and goes with it.
TZentrovMainWnd::~TZentrovMainWnd() = default;

void TZentrovMainWnd::AddPhasesWindow(TPhasesWnd* phases) {
  QMdiSubWindow* frame = MdiArea->addSubWindow(phases);
  // The user closes the frame, not the phases window inside it, so the filter has to sit on the
  // frame.
  frame->installEventFilter(this);
  frame->show();
}

// Turns a close of the phases frame into minimizing: returning true keeps the event from the
// frame, and ignore() reports the close as refused. phases_window_ is a QPointer, so before
// BindPhaseTable or after the window is gone the test fails and the base class handles the event.
bool TZentrovMainWnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && phases_window_ &&
      watched == phases_window_->parentWidget()) {
    event->ignore();
    static_cast<QWidget*>(watched)->showMinimized();
    return true;
  }
  return DocumentMainWindow::eventFilter(watched, event);
}

void TZentrovMainWnd::SetupMainWnd(ZentrovProgram& program, const QStringList& arguments) {
  // Has to come before ReadUserSettings further down, which skips the chart and the message window
  // while program_ is null.
  program_ = &program;
  if (TPhasesWnd* phases = program.PhasesWnd) {
    BindPhaseTable(phases, phases->SGGas, phases->SGLiq, phases->SGSol);
    phases->OnCompounds = [this](int phase) { MnuCompoundsClick(phase); };
    phases->OnStateProperties = [this](int tag) { SetStateProperties(tag); };
    phases->OnChanged = [this] { State.MarkModified(); };
  }
  SetPhaseHeaders();
  program.Shared->AplMsgWnd->setWindowTitle(QStringLiteral("Zentrov - Messages"));
  // The behaviour started with the shared windows; the element table it built is shown
  // now.
  program.ElementsDlg->RefreshButtons();
  program.ElementsDlg->Selection().SelectedCount = 0;

  TTablOprtWnd& table = *program.TablOprtWnd;
  TGrfWnd& chart = *program.Charts->GrfWnd;
  table.OnTableChanged = [this](int row) { UpdateGraphicFromRecords(row); };
  chart.OnAutoSizeChanged = [this](bool auto_size) { GraphicAutoFitHook(auto_size); };

  table.BtnFieldDef->setVisible(true);
  connect(table.BtnFieldDef, &QAction::triggered, this, &TZentrovMainWnd::MnuRecordVarClick);
  // The action follows the entry, which ZentrovRecords binds in its constructor, before this
  // set-up runs.
  Commands.EnableWhen(table.BtnFieldDef,
                      [this] { return static_cast<bool>(Entries.RecordVariables); });
  table.BtnSearch->setVisible(true);
  connect(table.BtnSearch, &QAction::triggered, this, &TZentrovMainWnd::BtnSearchClick);
  for (QAction* item : {chart.MnuVarDef, chart.PopVarDef}) {
    item->setVisible(true);
    connect(item, &QAction::triggered, this, &TZentrovMainWnd::BtnGrfVarClick);
  }
  chart.ShowAbout = [this] { MnuAboutClick(); };
  chart.PictureFont = QFont(QStringLiteral("Arial"), 10);
  program.Shared->InfoDlg->SetReopenMenu(MnuReopen,
                                         [this](const std::string& path) { MnuHstClick(path); });

  // File and section are set before ReadUserSettings, which ends by calling the chart's
  // LoadGraphicSettings.
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  ReadUserSettings();
  chart.InitGraphic();
  chart.FormResize();
  RefreshEntryPoints();
  OpenStartDocument(arguments);
}

void TZentrovMainWnd::OpenStartDocument(const QStringList& arguments) {
  Documents->OpenStartDocument(arguments);
}

void TZentrovMainWnd::RefreshEntryPoints() {
  Commands.Refresh();
}

void TZentrovMainWnd::BindPhaseTable(QWidget* phases_window, GridView* gas, GridView* liquid,
                                     GridView* solid) {
  phases_window_ = phases_window;
  phase_views_ = {gas, liquid, solid};
  for (GridView* view : phase_views_)
    if (view) view->setMinimumHeight(kPhaseGridMinimumHeight);
  SetPhaseHeaders();
  MnuFixColClick();
  RefreshEntryPoints();
}

// Phases count from 1 and the array from 0, so phase 2, the liquid, is phase_views_[1]. Another
// number gives null, and so does a view that was destroyed, since its QPointer clears itself.
GridView* TZentrovMainWnd::PhaseView(int phase) const {
  if (phase < kGasPhase || phase > kSolidPhase) return nullptr;
  return phase_views_[static_cast<size_t>(phase - 1)];
}

StringGrid* TZentrovMainWnd::PhaseGrid(int phase) const {
  GridView* view = PhaseView(phase);
  return view ? &view->Grid() : nullptr;
}

void TZentrovMainWnd::SetPhaseHeaders() {
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
    if (StringGrid* grid = PhaseGrid(phase)) SetRefPhaseHeaders(*grid, phase);
}

void TZentrovMainWnd::closeEvent(QCloseEvent* event) {
  // A negative answer means cancelled. It is asked for first because CloseProgram needs it as an
  // argument.
  const bool cancelled = AskSaveChanges() < 0;
  CloseProgram(event, this, QStringLiteral("Zentrov"), cancelled, MnuSaveByExit->isChecked(),
               [this] { return MnuSaveNowClick(); });
}

}  // namespace kelmor
