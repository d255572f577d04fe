/*
 * Builds the frame's menus and status bar once, then routes menu clicks to the frame's own
 * handlers or to functions that the calculator window binds later. A bound function is looked up
 * at the click, and the enabled state is refreshed when a menu opens or the frame is shown, so
 * binding may follow construction. The shared windows are reached through guarded pointers that
 * are tested before use. Closing runs the close query first and then ends the event loop.
 */
#include "substance/mdi_main_wnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>

#include "common/chart/grf_wnd.h"
#include "common/data/message_log.h"
#include "common/ui/info_dlg.h"
#include "substance/subst_sel_dlg.h"
#include "common/ui/status_panel.h"

namespace kelmor {

namespace {

// A minimized window would stay minimized after show(), hence showNormal(). Raising brings it to
// the front, and activating gives it the keyboard focus.
void ShowAndRaise(QWidget* window) {
  if (window->isMinimized())
    window->showNormal();
  else
    window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

TMdiMainWnd::TMdiMainWnd(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MdiMainWnd"));
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(MdiArea);
  BuildMenus();
  BuildStatusBar();
  // Has to follow BuildMenus, because it dereferences the items created there.
  UpdateCommandItems();
}

QMenu* TMdiMainWnd::AddMenu(const QString& caption) {
  QMenu* menu = menuBar()->addMenu(caption);
  // Binding a command sends no signal, so the items are brought up to date at the moment the user
  // can see them.
  connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandItems(); });
  return menu;
}

void TMdiMainWnd::BuildMenus() {
  auto add = [this](QMenu* menu, const char* caption, const char* name, auto handler) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, handler);
    return item;
  };
  // Items whose command the calculator window binds run it when it is there.
  auto bound = [](const std::function<void()>& command) {
    // Captures the member itself, not a copy: the functions are still empty while the menus are
    // built, and a copy would stay empty for good. The member lives as long as the frame, which is
    // also the connection's context.
    return [&command] {
      if (command) command();
    };
  };

  QMenu* file = AddMenu(QStringLiteral("File"));
  MnuClose1 = add(file, "Close", "MnuClose1", [this] { MnuClose1Click(); });

  QMenu* system = AddMenu(QStringLiteral("System"));
  MnuBehaviour = add(system, "Behaviour", "MnuBehaviour", bound(OnBehaviour));
  MnuSelect = add(system, "Select From Database", "MnuSelect", [this] { MnuSelectClick(); });

  QMenu* window = AddMenu(QStringLiteral("Window"));
  Cascade1 = add(window, "Cascade", "Cascade1", [this] { Cascade1Click(); });
  Tile1 = add(window, "Tile", "Tile1", [this] { Tile1Click(); });
  window->addSeparator();
  MnuTable = add(window, "Table", "MnuTable", bound(OnShowTable));
  MnuGraphic = add(window, "Graphic", "MnuGraphic", [this] { MnuGraphicClick(); });

  QMenu* settings = AddMenu(QStringLiteral("Settings"));
  MnuSaveNow = add(settings, "Save Now", "MnuSaveNow", bound(OnSaveNow));
  MnuSaveByExit = settings->addAction(QStringLiteral("Save by Exit"));
  MnuSaveByExit->setObjectName(QStringLiteral("MnuSaveByExit"));
  // Has no handler; its check mark is the whole setting.
  MnuSaveByExit->setCheckable(true);

  QMenu* information = AddMenu(QStringLiteral("Information"));
  Help1 = add(information, "Help", "Help1", [this] { Help1Click(); });
  Messages1 = add(information, "Messages", "Messages1", [this] { Messages1Click(); });
  About1 = add(information, "About", "About1", [this] { About1Click(); });
}

void TMdiMainWnd::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StBar"));
  for (int i = 0; i < kStatusPanelCount; ++i) {
    // The qualified name is needed because the member function StatusPanel hides the class of the
    // same name here. The bar is the parent and deletes the panels.
    auto* panel = new kelmor::StatusPanel(kelmor::StatusPanel::Overflow::Widen, bar);
    panel->setObjectName(QStringLiteral("StBarPanel%1").arg(i));
    SetPanelWidth(panel, kStatusPanelWidth);
    bar->addWidget(panel);
    panels_[static_cast<size_t>(i)] = panel;
  }
}

void TMdiMainWnd::UpdateCommandItems() {
  MnuBehaviour->setEnabled(static_cast<bool>(OnBehaviour));
  MnuTable->setEnabled(static_cast<bool>(OnShowTable));
  MnuSaveNow->setEnabled(static_cast<bool>(OnSaveNow));
}

QMdiSubWindow* TMdiMainWnd::AddChild(QWidget* window) {
  auto* sub_window = new QMdiSubWindow;
  // Makes the sub-window the parent of the window, which MnuGraphicClick relies on to find it
  // again.
  sub_window->setWidget(window);
  // Deleting it on close would delete the program's window under its owner.
  sub_window->setAttribute(Qt::WA_DeleteOnClose, false);
  MdiArea->addSubWindow(sub_window);
  return sub_window;
}

void TMdiMainWnd::MnuClose1Click() {
  close();
}

void TMdiMainWnd::Cascade1Click() {
  MdiArea->cascadeSubWindows();
}

void TMdiMainWnd::Tile1Click() {
  MdiArea->tileSubWindows();
}

void TMdiMainWnd::Help1Click() {
  TInfoDlg::ShowHelp(this);
}

void TMdiMainWnd::Messages1Click() {
  if (AplMsg().OnRaise) AplMsg().OnRaise();
}

void TMdiMainWnd::About1Click() {
  if (InfoDlg) ShowAndRaise(InfoDlg);
}

void TMdiMainWnd::MnuSelectClick() {
  if (!SubstSelDlg) return;
  ShowAndRaise(SubstSelDlg);
  SubstSelDlg->ShowElementsIfNone();
}

void TMdiMainWnd::MnuGraphicClick() {
  if (!GrfWnd) return;
  // Tells whether the chart sits in the MDI area or is a window of its own; the cast gives null
  // for another parent or none.
  auto* sub_window = qobject_cast<QMdiSubWindow*>(GrfWnd->parentWidget());
  // The chart itself is shown first, because showing a sub-window does not reveal a child that was
  // hidden explicitly.
  GrfWnd->show();
  if (!sub_window) {
    ShowAndRaise(GrfWnd);
    return;
  }
  ShowAndRaise(sub_window);
  MdiArea->setActiveSubWindow(sub_window);
}

void TMdiMainWnd::FormResize() {
  const int w = width();
  if (w < kMinimumResizeWidth) return;
  // The first two panels take a quarter of the frame each, 200 px at a width of 800; the third
  // keeps its width.
  SetPanelWidth(panels_[0], w / 4);
  SetPanelWidth(panels_[1], w / 4);
}

void TMdiMainWnd::closeEvent(QCloseEvent* event) {
  if (OnCloseQuery) OnCloseQuery();
  event->accept();
  // The dialogs and the message window would keep the program running. Without a
  // running event loop (a test) there is nothing to end.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void TMdiMainWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
  if (OnAreaResized) OnAreaResized();
}

// Catches commands bound between construction and the first show, before a menu has been opened.
void TMdiMainWnd::showEvent(QShowEvent* event) {
  UpdateCommandItems();
  QMainWindow::showEvent(event);
}

}  // namespace kelmor
