// The main window's menus: the launcher of the other programs, the system windows, the
// child windows, the user settings and the information.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "admin/adm_main_wnd.h"
#include "common/ui/menu_items.h"

namespace kelmor {

// Runs in the constructor, before SetupMainWindow sets program_. The entries therefore capture
// only this window, and the handlers that need the program test the pointer when they are called.
void TAdmMainWnd::BuildMenus() {
  QMenu* application = menuBar()->addMenu(QStringLiteral("&Application"));
  // The caption and the name of the started program may differ: this entry starts "Vindral", and
  // "Equilibrium" below starts "Brantel". LaunchProgram needs the program's name, not the caption.
  PureSubstance1 = AddItem(
      application, "Pure Substance", this, [this] { LaunchProgram(QStringLiteral("Vindral")); },
      "PureSubstance1");
  Ridovero1 = AddItem(
      application, "Ridovero", this, [this] { LaunchProgram(QStringLiteral("Ridovero")); },
      "Ridovero1");
  Equilibrium1 = AddItem(
      application, "Equilibrium", this, [this] { LaunchProgram(QStringLiteral("Brantel")); },
      "Equilibrium1");
  Zentrov1 = AddItem(
      application, "Zentrov", this, [this] { LaunchProgram(QStringLiteral("Zentrov")); },
      "Zentrov1");
  ProcessCalculatorforMSExcel1 = AddItem(
      application, "Process Calculator for LibreOffice Calc", this,
      [this] { LaunchProgram(QStringLiteral("Tavrix")); }, "ProcessCalculatorforMSExcel1");
  application->addSeparator();
  // close() leads to closeEvent, so this entry asks about unsaved data just as the window's close
  // button does.
  Exit1 = AddItem(application, "&Exit", this, [this] { close(); }, "Exit1");

  QMenu* system = menuBar()->addMenu(QStringLiteral("&System"));
  MnuBehaviour = AddItem(system, "Behaviour", this, [this] { MnuBehaviourClick(); }, "MnuBehaviour");
  MnuReference = AddItem(system, "Reference", this, [this] { MnuReferenceClick(); }, "MnuReference");

  QMenu* windows = menuBar()->addMenu(QStringLiteral("&Windows"));
  MnuCascade = AddItem(windows, "Cascade", this, [this] { MnuCascadeClick(); }, "MnuCascade");
  MnuTile = AddItem(windows, "Tile", this, [this] { MnuTileClick(); }, "MnuTile");
  windows->addSeparator();
  // The numbers 0, 1 and 2 of these three entries are positions in the window array of
  // ShowChildWindow; both have to change together.
  MnuDatabaseWnd = AddItem(windows, "Database", this, [this] { ShowChildWindow(0); }, "MnuDatabaseWnd");
  MnuCorrelationWnd =
      AddItem(windows, "Correlation", this, [this] { ShowChildWindow(1); }, "MnuCorrelationWnd");
  MnuGraphicWnd = AddItem(windows, "Graphic", this, [this] { ShowChildWindow(2); }, "MnuGraphicWnd");

  QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
  MnuSaveNow = AddItem(settings, "Save Now", this, [this] { MnuSaveNowClick(); }, "MnuSaveNow");
  MnuSaveByExit = AddCheckItem(settings, "Save by Exit", true, "MnuSaveByExit");
  // The signal triggered comes from the user's choice and not from setChecked. This entry and its
  // twin in the database window can therefore set each other without running in a circle.
  connect(MnuSaveByExit, &QAction::triggered, this, &TAdmMainWnd::MnuSaveByExitClick);
  Font1 = AddItem(settings, "Font", this, [this] { Font1Click(); }, "Font1");

  QMenu* information = menuBar()->addMenu(QStringLiteral("Information"));
  Help1 = AddItem(information, "Help", this, [this] { Help1Click(); }, "Help1");
  Help1->setShortcut(QKeySequence(Qt::Key_F1));
  About1 = AddItem(information, "&About", this, [this] { About1Click(); }, "About1");
  Messages1 = AddItem(information, "Messages", this, [this] { Messages1Click(); }, "Messages1");
}

}  // namespace kelmor
