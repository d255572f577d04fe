// The program's start-up with its command line, the status display (splash window or
// status panel), the one-second timer, the notification-area icon, the user settings and
// the end of the program.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "common/data/about_text.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "common/data/user_settings_file.h"
#include "common/sheet/office_use.h"
#include "common/sheet/spreadsheet_connection.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/program_close.h"
#include "common/ui/program_shell.h"
#include "common/ui/screen_pace.h"
#include "common/ui/tdyn_oprt_wnd.h"
#include "common/ui/termination_signals.h"
#include "common/ui/user_dialogs.h"
#include "common/ui/widget_settings.h"
#include "processcalc/calc_start_wnd.h"
#include "processcalc/tavrix_program.h"
#include "processcalc/workbook/lagrange_table.h"
#include "processcalc/workbook/process_switches.h"

namespace kelmor {

namespace {

// Handed to BeginUserSettingsRebuild whenever MnuSaveSettingsClick writes the user file anew.
constexpr const char* kCreatedBy = "Created by Kelmor Process Calculator:";
// This section name and the next serve both ReadUserSettings and MnuSaveSettingsClick. Renaming
// one leaves the placements in existing user files unfound.
constexpr const char* kMsgWndSection = "MsgWnd";
constexpr const char* kVisualWndSection = "VisualWnd";

// A run without a user must never wait on a box: questions are answered No (or Cancel)
// and notes go to the message log, both kept there.
void AnswerBoxesUnattended() {
  // The functions are replaced in the shared dialogs object, so code that asks later gets its
  // answer at once and needs no check for an unattended run.
  UserDialogs& dialogs = Dialogs();
  dialogs.Ask = [](QWidget*, const QString& title, const QString& text, bool) {
    AplMsg().AddMessage(mlWarning, 146, (title + ": " + text + " - answered No").toStdString());
    return false;
  };
  dialogs.AskOkCancel = [](QWidget*, const QString& title, const QString& text) {
    AplMsg().AddMessage(mlWarning, 146,
                        (title + ": " + text + " - answered Cancel").toStdString());
    return false;
  };
  dialogs.Inform = [](QWidget*, const QString& title, const QString& text, BoxKind kind) {
    AplMsg().AddMessage(kind == BoxKind::Information ? mlInformation : mlError, 146,
                        (title + ": " + text).toStdString());
  };
  // An empty optional stands for no colour chosen; unlike the other answers, this one leaves no
  // message.
  dialogs.ChooseColor = [](QWidget*, const QColor&) { return std::optional<QColor>(); };
  // One function serves both the open and the save dialog; the empty path it returns stands for a
  // cancelled choice.
  auto no_file = [](QWidget*, const FileDialogRequest& request) {
    AplMsg().AddMessage(mlWarning, 146, (request.Title + ": no file chosen").toStdString());
    return QString();
  };
  AppOpenDialog() = no_file;
  AppSaveDialog() = no_file;
}

}  // namespace

// Binds the hooks first, because the run reports through them, then takes the mode from the
// arguments, reads the settings, runs the chain and decides how to go on. program_ is set before
// all else: ShowStatus, PlaceMessageWindow and ReadUserSettings test it and do less while it is
// null.
void TCalcStartWnd::StartUp(TavrixProgram& program, const QStringList& arguments) {
  program_ = &program;
  ProcessRunLoop& loop = program.Loop;
  SpreadsheetSession& xls = SheetSession();
  program.Calc.StatusHook = [this](const std::string& text, int ticks) { ShowStatus(text, ticks); };
  xls.OnBookSheetChanged = [this](int kind) {
    if (kind > 0) BookSheetChanged(kind);
  };
  // Answered No in an unattended run (below).
  xls.AskUser = [this](const std::string& question) {
    // Dialogs().Ask is looked up at the time of the question, so the replacement made by
    // AnswerBoxesUnattended counts although this hook is bound earlier.
    return Dialogs().Ask(this, QStringLiteral("Tavrix"), QString::fromStdString(question), true);
  };
  loop.SetMainCaption = [this](const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
  };
  loop.SetSplashTitle = [&program](const std::string& text) {
    program.StartShowWnd->Label0->setText(QString::fromStdString(text));
  };
  // Qt does not treat a check mark set from code as a user's click, so the click handler is called
  // as well.
  loop.MessagesOnTop = [&program] {
    program.Shared->AplMsgWnd->OnTop1()->setChecked(true);
    program.Shared->AplMsgWnd->OnTop1Click();
  };
  loop.RefreshChoosers = [this] { RefreshChoosers(); };
  loop.ChooseConditionSheet = [this](int sheet) { ChooseConditionSheet(sheet); };
  loop.ShowLagrangeTable = [&program] {
    ShowLagrangeTable(EqlKernel(), LSolver());
    program.LSolverWnd->Refresh();
  };
  // Two ticks leave the last status readable for a moment: the first tick brings the count to 1,
  // the second to 0, and Timer1Timer then closes the splash window. An attended run only gets the
  // count; the timer is not started here.
  loop.OnRunLoopEnd = [this] {
    ShutdownTicks = 2;
    if (program_->Loop.Unattended) Timer1->start();
  };
  connect(program.Shared->TDynOprtWnd.get(), &TTDynOprtWnd::FluidModelChosen, this,
          [this] { ShowFluidModel(); });

  TAplMsgWnd& messages = *program.Shared->AplMsgWnd;
  messages.setWindowTitle(QStringLiteral("Process Calculator - Messages"));
  // The default place comes before ReadUserSettings, so a placement saved by the user can still
  // override it.
  PlaceMessageWindow();
  AplMsg().AddMessage(mlInformation, 143, "Starting Kelmor Process Calculator for LibreOffice Calc");
  // A name from the program's own settings file replaces the preset ProgID, and must do so before
  // Reconnect below. An empty one leaves the preset in force.
  const std::string ole_object = SettingsOleObject(AplStgs().AppIniFile);
  if (!ole_object.empty()) xls.ProgID = ole_object;

  std::vector<std::string> texts;
  for (const QString& argument : arguments) texts.push_back(argument.toStdString());
  // Any argument makes the run unattended, even a debug argument on its own.
  loop.Unattended = !texts.empty();
  if (loop.Unattended) {
    // Nobody is there to see an office, nor to answer a box; an office started headless
    // ends with the program.
    SetOfficeUse(OfficeUse::Unattended);
    // Stopped before its end, the run did not succeed.
    TerminationSignals::SetExitCode(1);
    // Has to come before the settings, the connection and the run, so that a question from any of
    // them already meets the automatic answers.
    AnswerBoxesUnattended();
    AddTrayIcon();
    Timer1->start();
  }
  loop.DebugMenus = HasDebugArgument(texts);

  program.EqlCalcWnd->Setup(loop.DebugMenus);
  messages.PopupsClick(nullptr);
  AboutText()[0] = ApplicationTitle().toStdString() + " - Version 7.26";
  QStringList about;
  for (const std::string& line : AboutText()) about << QString::fromStdString(line);
  program.Shared->InfoDlg->Memo->setPlainText(about.join('\n'));
  // The settings come before the run because they can change the fluid model it calculates with,
  // and before ShowFluidModel so that the model just read is the one displayed.
  ReadUserSettings();
  RefreshEntryPoints();
  ShowFluidModel();

  xls.StartIfMissing = false;
  xls.Reconnect();
  // The whole command line becomes one parameter text, which has to be in place before RunLoop
  // starts.
  program.Run.NextParameters = Trim(JoinArguments(texts));
  {
    // The windows follow the chain of runs at the screen's pace.
    const PaceHold pace;
    loop.RunLoop();
  }

  const StartUpRunEnd end = loop.EndStartUpRun();
  // Kept in a member because EndProgram and closeEvent may need it long after this method has
  // returned.
  ExitStatus = end.ExitStatus;
  // Nobody reads the message window of an unattended run: its errors and warnings go where
  // the caller of the program sees them.
  if (loop.Unattended) {
    // A copy is reversed when the log does not run upwards in time, so the lines come out oldest
    // first and the log itself keeps its order.
    std::vector<MessageEntry> entries(AplMsg().Entries().begin(), AplMsg().Entries().end());
    if (!AplMsg().TimeUpwards) std::reverse(entries.begin(), entries.end());
    for (const MessageEntry& entry : entries)
      if (entry.Id.starts_with("E:"))
        std::fprintf(stderr, "Tavrix %s %s\n", entry.Id.c_str(), entry.Event.c_str());
    for (const std::string& book : end.UnsavedBooks)
      std::fprintf(stderr,
                   "Tavrix: the results stand unsaved in %s, open in the LibreOffice Calc that "
                   "was running\n",
                   book.c_str());
  }
  // An attended start always ends with the main window on screen, an unattended one only when the
  // end of the run asks for it. The branches below therefore concern unattended runs alone, and
  // Close takes precedence over a countdown.
  if (!loop.Unattended || end.ShowMainWindow) {
    show();
    raise();
    activateWindow();
    return;
  }
  if (end.Close) {
    // The word "close" with zero ticks is a command to ShowStatus: it ends the program with
    // ExitStatus instead of displaying the text.
    ShowStatus("close", 0);
    return;
  }
  if (end.ShutdownTicks > 0) {
    StatusPanels[0]->setText(QStringLiteral("Shutting Down"));
    ShowStatus("Shutting Down", end.ShutdownTicks);
    // Written after ShowStatus, which puts its own text into the same label.
    program.StartShowWnd->Label1->setText(QStringLiteral("Shut down forced"));
    // Makes Timer1Timer end the program when the count runs out; without it only the splash window
    // would close.
    ForcedShutdown = true;
  }
}

// An attended run gets the text in the status panel and ignores ticks; an unattended one gets it
// in the splash window. Both let Qt handle waiting events so that the text is painted during a
// run, which means that other handlers can run before this method returns.
void TCalcStartWnd::ShowStatus(const std::string& text, int ticks) {
  if (!program_ || !program_->Loop.Unattended) {
    StatusPanels[0]->setText(QString::fromStdString(text));
    QCoreApplication::processEvents();
    return;
  }
  // A positive count replaces the one under way, while zero leaves it alone: with 3 ticks left, a
  // plain status text keeps the 3.
  if (ticks > 0) {
    Timer1->start();
    ShutdownTicks = ticks;
  }
  if (ticks == 0 && text == "close") {
    Timer1->stop();
    EndProgram(ExitStatus);
    return;
  }
  TStartShowWnd& splash = *program_->StartShowWnd;
  splash.Label1->setText(QString::fromStdString(text));
  splash.PlaceBottomRight();
  splash.show();
  splash.raise();
  // Starting a running QTimer begins its interval again, so each new text also delays the next
  // tick.
  Timer1->start();
  QCoreApplication::processEvents();
}

// Counts down and acts at zero: from 3 the first two ticks return early and the third closes the
// splash window. A count already at zero acts on the first tick.
void TCalcStartWnd::Timer1Timer() {
  if (ShutdownTicks > 0) --ShutdownTicks;
  if (ShutdownTicks > 0) return;
  if (program_) program_->StartShowWnd->close();
  Timer1->stop();
  if (ForcedShutdown) EndProgram(ExitStatus);
}

void TCalcStartWnd::AddTrayIcon() {
  // Without a notification area no icon is created, so users of Tray test the pointer first.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  Tray = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
  Tray->setToolTip(QStringLiteral("Kelmor - Process Calculator for LibreOffice Calc"));
  Tray->setContextMenu(PopupMenu1);
  Tray->show();
  TrayIcon = true;
}

// Ends the program without asking. closing_ lets this happen once and makes closeEvent accept
// later close events without a question. The settings are saved before the windows are hidden, and
// the result of saving does not hold up the end.
void TCalcStartWnd::EndProgram(int status) {
  if (closing_) return;
  closing_ = true;
  ExitStatus = status;
  if (MnuSaveByExit->isChecked()) MnuSaveSettingsClick();
  Timer1->stop();
  if (program_) program_->StartShowWnd->close();
  if (Tray) Tray->hide();
  hide();
  // Queued: the start-up may end the program before the event loop has begun.
  QMetaObject::invokeMethod(
      qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
}

void TCalcStartWnd::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  // A refusal leaves everything as it was: no run is broken off and the timer goes on. The
  // callback passes on whether saving succeeded.
  if (!ConfirmProgramClose(this, QStringLiteral("Tavrix"), false, MnuSaveByExit->isChecked(),
                           [this] { return MnuSaveSettingsClick(); })) {
    event->ignore();
    return;
  }
  // A run under way ends at its next step.
  if (program_) {
    // The calculation and the kernel each have their own stop flag, so both are set.
    program_->Calc.BreakByUser = true;
    EqlKernel().Cancel = true;
  }
  event->accept();
  closing_ = true;
  Timer1->stop();
  if (program_) program_->StartShowWnd->close();
  if (Tray) Tray->hide();
  // The queued call gets a copy of the status and so does not touch this window when it runs.
  const int status = ExitStatus;
  QMetaObject::invokeMethod(
      qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
}

// Puts the message window under the main window, or above it when there is too little room below.
// With a screen bottom of 1039, a frame from 450 to 800 and a height of 300, 800 + 300 is too low,
// so the top becomes 150. If there is no room above either, it stays below.
void TCalcStartWnd::PlaceMessageWindow() {
  if (!program_) return;
  TAplMsgWnd& messages = *program_->Shared->AplMsgWnd;
  if (messages.KeepPosition) return;
  const QRect frame = frameGeometry();
  const QScreen* screen = this->screen();
  // 768 stands in when Qt reports no screen for the window.
  const int bottom = screen ? screen->availableGeometry().bottom() : 768;
  const int height = messages.frameGeometry().height();
  int top = frame.bottom();
  if (top + height > bottom) top = frame.top() - height > 0 ? frame.top() - height : top;
  messages.move(frame.left(), top);
}

void TCalcStartWnd::ReadUserSettings() {
  if (!program_) return;
  // Bound before the file is loaded, so the reopen menu has its action even when there is no user
  // file to read.
  program_->Shared->InfoDlg->SetReopenMenu(
      MnuReopen, [this](const std::string& path) { OpenWorkbookFile(path); });
  SettingsFile& settings = AplStgs();
  if (settings.LoadSettingsFile(settings.UserFile) != 1) return;
  History().AddToHistory({});
  MainWndKeys values;
  if (ReadMainWndKeys(settings, values, "350", "1")) {
    MnuSaveByExit->setChecked(values.SaveByExit);
    // Unattended runs too calculate with the user's model.
    if (values.FluidModel) TDynOprt().SetFluidModel(*values.FluidModel);
    if (values.MsgFilter) {
      AplMsg().Filter = *values.MsgFilter;
      program_->Shared->AplMsgWnd->PopupsClick(nullptr);
    }
    ReadFormPlacement(settings, *this, kMainWndSection);
  }
  // A saved section also sets KeepPosition, which makes later calls of PlaceMessageWindow leave
  // the user's placement alone.
  if (settings.ReadSection(kMsgWndSection) > 0) {
    TAplMsgWnd& messages = *program_->Shared->AplMsgWnd;
    ReadFormPlacement(settings, messages, kMsgWndSection);
    messages.KeepPosition = true;
  }
  if (settings.ReadSection(kVisualWndSection) > 0)
    ReadFormPlacement(settings, *program_->PresViewWnd, kVisualWndSection);
}

bool TCalcStartWnd::MnuSaveSettingsClick() {
  SettingsFile& settings = AplStgs();
  // Opens the rebuild that FinishUserSettingsRebuild completes at the end; everything to be kept
  // has to be written between the two. The finishing call's result is what callers learn about
  // success.
  BeginUserSettingsRebuild(settings, kCreatedBy, AboutFirstLine());
  // T and P belong to the section but are the user's to set.
  settings.ReadSection(kMainWndSection);
  settings.WriteValue("SaveByExit", MnuSaveByExit->isChecked() ? "1" : "0");
  settings.WriteValue("MsgFilter", std::to_string(AplMsg().Filter));
  settings.WriteValue(kFluidModelKey, std::to_string(FluidModel));
  settings.WriteSection(kMainWndSection);
  WriteFormPlacement(settings, *this, kMainWndSection);
  if (program_) {
    WriteFormPlacement(settings, *program_->Shared->AplMsgWnd, kMsgWndSection);
    WriteFormPlacement(settings, *program_->PresViewWnd, kVisualWndSection);
  }
  History().SaveHistory();
  return FinishUserSettingsRebuild(settings);
}

}  // namespace kelmor
