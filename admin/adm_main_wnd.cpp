/*
 * Builds the main window, binds the program's windows to each other and carries out the menu
 * commands. The constructor makes only the frame and the menus; SetupMainWindow then stores the
 * program, links the windows through pointers and callbacks, prepares the chart, reads the
 * settings and opens the documents. Commands that need another window reach it through program_
 * and do nothing before that set-up. Closing goes through the question about unsaved data and may
 * end with the same saving routine that "Save Now" uses.
 */
#include "admin/adm_main_wnd.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include "admin/morvane_program.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_check.h"
#include "common/ui/grid_view.h"
#include "common/ui/program_close.h"
#include "common/ui/program_launcher.h"
#include "common/ui/show_in_front.h"

namespace kelmor {

namespace {

constexpr int kCorrelationWidth = 650;  // [px]
// [px] What a window system's frame may take of the screen around the main window.
constexpr QSize kFrameAllowance(16, 48);
// [px] The least area whose halves show the database and the correlation window readably.
constexpr int kSharedAreaHeight = 900;

}  // namespace

TAdmMainWnd::TAdmMainWnd(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("AdmMainWnd"));
  setWindowTitle(QStringLiteral("Kelmor Database Administration"));
  // On cancel the font dialog hands back the start font, so ok is what tells a cancel from a
  // choice; the caller gets an empty optional then.
  ChooseFont = [](QWidget* parent, const QFont& start) -> std::optional<QFont> {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, parent);
    if (!ok) return std::nullopt;
    return chosen;
  };
  // The area exists before BuildMenus, because the cascade and tile commands use it without a
  // test.
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(MdiArea);
  StatusBar1 = new QLabel(statusBar());
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  statusBar()->addWidget(StatusBar1, 1);
  BuildMenus();
}

TAdmMainWnd::~TAdmMainWnd() = default;

// The order matters: the links come first, then the chart, then the settings, which act on linked
// windows, and only then are windows shown and documents opened. The callbacks hold references to
// the program and its windows, which have to outlive them.
void TAdmMainWnd::SetupMainWindow(MorvaneProgram& program, const QStringList& arguments) {
  program_ = &program;
  TKelmorDBaseWnd& database = *program.KelmorDBaseWnd;
  TCorrelWnd& correlation = *program.CorrelWnd;
  TKftWnd& reaction = *program.KftWnd;
  TGrfWnd& chart = *program.Charts->GrfWnd;
  SharedWindows& shared = *program.Shared;

  // The behaviour started with the shared windows, without the database.
  database.AplStgsWnd = shared.AplStgsWnd.get();
  database.AplMsgWnd = shared.AplMsgWnd.get();
  database.InfoDlg = shared.InfoDlg.get();
  database.GrfWnd = &chart;
  program.SyntaxChkDlg->AttachDatabaseWindow(&database);
  program.SearchDSDlg->AttachDatabaseWindow(&database);
  database.Table.Busy = false;

  // The correlation data gets the address of the database window's dataset grid, so both work on
  // the same grid and not on a copy.
  correlation.Data.SetupGrids(&database.Table.SGDataSet);
  correlation.Data.CheckChars = [&program](const StringGrid& grid) {
    return program.SyntaxChkDlg->Check.CheckDatasetChars(grid);
  };
  correlation.KftWnd = &reaction;
  correlation.GrfWnd = &chart;
  correlation.AplMsgWnd = shared.AplMsgWnd.get();
  correlation.UnitCnvDlg = program.UnitCnvDlg.get();
  database.Link.ShowCorrelation = [this] { ShowChildWindow(1); };
  // The correlation side counts as changed when either its tables or the measurement in the
  // reaction window changed.
  database.Link.CorrelationChanged = [&correlation] {
    return correlation.Data.Changed || (correlation.KftWnd && correlation.KftWnd->Reaction.Changed);
  };
  database.Link.CorrelationCheckSave = [&correlation] { return correlation.CheckSave(); };
  database.Link.SaveNow = [this] { MnuSaveNowClick(); };
  // The way back of MnuSaveByExitClick: a choice in the database window's menu shows in this one.
  connect(database.MnuSaveByExit, &QAction::triggered, this,
          [this](bool checked) { MnuSaveByExit->setChecked(checked); });
  database.Link.TimeStampChanged = [&correlation](bool on) { correlation.Data.TimeStampOn = on; };
  database.Link.EmpiricalModeChanged = [&correlation](bool on) { correlation.EmpiricalMode = on; };
  shared.TDynOprtWnd->CBExtrapolation->setChecked(false);

  SetupGraphic();
  chart.BtnUpdate->setVisible(true);
  if (chart.MnuStyle) chart.MnuStyle->setVisible(false);

  reaction.CorrelWnd = &correlation;
  reaction.TablOprtWnd = program.TablOprtWnd.get();
  reaction.UnitCnvDlg = program.UnitCnvDlg.get();
  reaction.GrfWnd = &chart;
  reaction.ShowCorrelation = [&database] { database.MnuCorrelationClick(); };
  // The reaction works directly on the two correlation tables. It reports a change through
  // MarkCorrelationChanged, which sets the flag that the question about unsaved data depends on.
  reaction.Reaction.CorrelationTable = &correlation.Data.SGCData;
  reaction.Reaction.CorrelationDataset = &correlation.Data.SGCDataSet;
  reaction.Reaction.MarkCorrelationChanged = [&correlation] { correlation.Data.Changed = true; };

  shared.AplMsgWnd->setWindowTitle(QStringLiteral("Database Administration - Messages"));
  shared.InfoDlg->SetReopenMenu(database.MnuReopen, [&database](const std::string& file_name) {
    database.PopHstClick(file_name);
  });

  const bool placed = ReadUserSettings();
  database.SyncReopenPopup();
  correlation.AddToHistory("*");
  shared.InfoDlg->FillAbout();

  // The windows are shown before the documents are opened and the frames measured, as the sizes
  // used below come from the layout on the screen.
  show();
  database.show();
  correlation.show();
  // The database of the behaviour settings opens first; a .tdb file named on the command line is
  // opened after it.
  database.OpenDatabase(QString::fromStdString(TDynOprt().DatabaseFileName));
  OpenStartDocument(arguments);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(correlation.parentWidget())) {
    frame->resize(std::max(kCorrelationWidth, frame->minimumSizeHint().width()), frame->height());
    // The area shows the correlation window whole: it has no scroll bars.
    const int missing = frame->geometry().right() + 1 - MdiArea->viewport()->width();
    if (missing > 0 && !isMaximized()) resize(width() + missing, height());
  }
  if (!placed) ShareAreaAtFirstStart();
}

// Needs program_ to be set, as it is when SetupMainWindow calls it. A maximised main window is
// left as it is.
void TAdmMainWnd::ShareAreaAtFirstStart() {
  auto* top = qobject_cast<QMdiSubWindow*>(program_->KelmorDBaseWnd->parentWidget());
  auto* bottom = qobject_cast<QMdiSubWindow*>(program_->CorrelWnd->parentWidget());
  if (!top || !bottom || isMaximized()) return;
  // The chart, empty until a dataset is drawn, waits for its command instead of lying
  // over the database's menus and tool bar.
  if (auto* chart = qobject_cast<QMdiSubWindow*>(program_->Charts->GrfWnd->parentWidget()))
    chart->hide();
  // The window grows but doesn't shrink, and it stays within the free screen. With 1920 x 1040 px
  // free, a window of 800 x 600 px becomes 1904 x 992 px and is centred.
  if (const QScreen* shown = screen()) {
    const QRect free = shown->availableGeometry();
    // The screen less what the window system's frame takes.
    const QSize size(std::max(width(), free.width() - kFrameAllowance.width()),
                     std::max(height(), free.height() - kFrameAllowance.height()));
    setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                    size.boundedTo(free.size()), free));
  }
  // Measured after the main window took its new size. With an odd height the lower window gets the
  // extra pixel: 901 px are split into 450 and 451.
  const QSize area = MdiArea->viewport()->size();
  const int half = area.height() / 2;
  // The correlation window keeps the width its tool bars were laid out for.
  bottom->setGeometry(0, half, std::min(bottom->width(), area.width()), area.height() - half);
  if (area.height() >= kSharedAreaHeight) {
    top->setGeometry(0, 0, area.width(), half);
    return;
  }
  // Half of a low area would show the database a few rows: the database takes the area,
  // the correlation window waits minimised below it (restored to the lower half).
  bottom->showMinimized();
  // The strip is the height that the minimised window takes at the bottom: with an area of 700 px
  // and its top at 675, it is 25 px and the database gets 675. A top below the area would make it
  // negative, which counts as zero.
  const int strip = area.height() - bottom->geometry().top();
  top->setGeometry(0, 0, area.width(), area.height() - std::max(strip, 0));
}

// Does nothing without an argument, when ReportNoFileArgument has dealt with it, or when it names
// no existing file. Only the first argument is looked at.
void TAdmMainWnd::OpenStartDocument(const QStringList& arguments) {
  if (arguments.isEmpty() || !program_ || ReportNoFileArgument(arguments.first().toStdString()))
    return;
  const QFileInfo file(arguments.first());
  if (!file.isFile()) return;
  const QString path = file.absoluteFilePath();
  // Lower case makes the comparison independent of spelling, so "A.TDB" opens like "a.tdb". A file
  // with another extension is passed over without a message.
  const QString extension = file.suffix().toLower();
  if (extension == QStringLiteral("tdb")) {
    program_->KelmorDBaseWnd->OpenDatabase(path);
    ShowChildWindow(0);
  } else if (extension == QStringLiteral("tdc")) {
    program_->CorrelWnd->LoadCorrelation(path);
    ShowChildWindow(1);
  } else if (extension == QStringLiteral("rms") || extension == QStringLiteral("dms")) {
    program_->CorrelWnd->LoadRidoveroMeasurement(path);
    ShowInFront(program_->KftWnd.get());
  }
}

bool TAdmMainWnd::LaunchProgram(const QString& program_name) {
  // The process number comes back through the pointer, while the return value tells whether the
  // start succeeded.
  return StartSuiteProgram(program_name, {}, &LastLaunchedPid);
}

void TAdmMainWnd::MnuBehaviourClick() {
  if (!program_) return;
  TTDynOprtWnd& behaviour = *program_->Shared->TDynOprtWnd;
  // The database is chosen in the database window here.
  behaviour.EditDB->setVisible(false);
  behaviour.ButtonDB->setVisible(false);
  ShowInFront(&behaviour);
}

void TAdmMainWnd::MnuReferenceClick() {
  if (program_) program_->KelmorDBaseWnd->MnuDatabaseRefClick();
}

void TAdmMainWnd::MnuCascadeClick() {
  MdiArea->cascadeSubWindows();
}

void TAdmMainWnd::MnuTileClick() {
  MdiArea->tileSubWindows();
}

void TAdmMainWnd::ShowChildWindow(int which) {
  if (!program_) return;
  QWidget* windows[] = {program_->KelmorDBaseWnd.get(), program_->CorrelWnd.get(),
                        program_->Charts->GrfWnd.get()};
  // A number out of range picks the nearest window: -1 gives the database and 7 the chart.
  QWidget* window = windows[std::clamp(which, 0, 2)];
  ShowInFront(window);  // restores a minimised window first, so that it is placed too
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (frame && !frame->isMaximized()) {
    // The steps keep the title bars apart: the database goes to 16, the correlation to 32 and the
    // chart to 48 px from the top left corner.
    const int offset = 16 * (which + 1);
    frame->move(offset, offset);
  }
}

void TAdmMainWnd::MnuSaveByExitClick() {
  if (program_) program_->KelmorDBaseWnd->MnuSaveByExit->setChecked(MnuSaveByExit->isChecked());
}

void TAdmMainWnd::Font1Click() {
  if (!program_) return;
  TKelmorDBaseWnd& database = *program_->KelmorDBaseWnd;
  // The dialog starts from the font of the database's dataset grid, which stands for all the
  // widgets set below. A cancel changes none of them.
  const std::optional<QFont> chosen = ChooseFont(this, database.SGDataSetView->font());
  if (!chosen) return;
  TCorrelWnd& correlation = *program_->CorrelWnd;
  TKftWnd& reaction = *program_->KftWnd;
  for (QWidget* widget :
       std::initializer_list<QWidget*>{database.SGDataSetView, database.SGTableView,
                                       correlation.SGCDataView, correlation.SGCDataSetView,
                                       reaction.EditReact, reaction.CbxComp,
                                       program_->SearchDSDlg.get(), program_->SyntaxChkDlg.get()})
    widget->setFont(*chosen);
}

void TAdmMainWnd::Help1Click() {
  TInfoDlg::ShowHelp(this);
}

void TAdmMainWnd::About1Click() {
  if (program_) ShowInFront(program_->Shared->InfoDlg.get());
}

void TAdmMainWnd::Messages1Click() {
  if (program_) ShowInFront(program_->Shared->AplMsgWnd.get());
}

// CheckSave returning false means that the user wants to stay. Without a program there is nothing
// to ask, and the close is not cancelled. The save is handed over as a function together with the
// state of "Save by Exit", so the settings are not written at this point.
void TAdmMainWnd::closeEvent(QCloseEvent* event) {
  const bool cancelled = program_ && !program_->KelmorDBaseWnd->CheckSave(true);
  // Its reaction window and dialogs would keep the program running.
  CloseProgram(event, this, QStringLiteral("Kelmor Database Administration"), cancelled,
               MnuSaveByExit->isChecked(), [this] { return MnuSaveNowClick(); });
}

}  // namespace kelmor
