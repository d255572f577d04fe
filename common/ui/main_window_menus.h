// The menus and tool bar commands Brantel's and Zentrov's main windows share: the File
// menu of the document commands, the Information menu and the tool bar's buttons. The window brings
// the handlers by their names (BtnOpenClick, BtnSaveClick, BtnSaveAsClick, MnuCloseClick,
// MnuExitClick, MenHelpClick, BtnMsgClick, MnuAboutClick), its Entries, its Commands and its
// MnuReopen.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStyle>
#include <functional>
#include <vector>

#include "common/ui/menu_items.h"

class QToolBar;
class QToolButton;

namespace kelmor {

inline constexpr int kReopenItems = 8;

// A command of a main window's tool bar.
struct ToolCommand {
  const char* Caption;          // null: a separator
  const char* Name;             // object name, or null
  const char* Hint;             // tool tip, or null
  QStyle::StandardPixmap Icon;  // SP_CustomBase: text only
  std::function<void()> Action;
  std::function<bool()> Bound;  // empty: always enabled
};

// The commands onto the bar in order, each enabled while its Bound holds. The command
// captioned menu_caption gets a button that also drops the menu down; that button is
// returned (null when there is no such command).
QToolButton* AddToolCommands(QToolBar* bar, QWidget* owner,
                             const std::vector<ToolCommand>& commands, CommandEnabling& enabling,
                             const char* menu_caption, QMenu* menu);

// Open, Save and Save as are enabled while the document unit reads and writes; the
// export item follows them. Returns the export item.
template <typename MainWindow>
QAction* AddDocumentFileMenu(MainWindow* window, const char* export_caption,
                             std::function<void()> export_handler) {
  QMenu* file = window->menuBar()->addMenu(QStringLiteral("File"));
  const auto readable = [window] { return static_cast<bool>(window->Entries.OpenSystemFile); };
  const auto writable = [window] { return static_cast<bool>(window->Entries.SaveSystemFile); };
  window->Commands.EnableWhen(
      AddItem(
          file, "Open", window, [window] { window->BtnOpenClick(); }, "MnuOpen"),
      readable);
  window->Commands.EnableWhen(
      AddItem(
          file, "Save", window, [window] { window->BtnSaveClick(); }, "MnuSave"),
      writable);
  window->Commands.EnableWhen(
      AddItem(
          file, "Save as", window, [window] { window->BtnSaveAsClick(); }, "MnuSaveAs"),
      writable);
  QAction* export_item =
      AddItem(file, export_caption, window, std::move(export_handler), "MnuToExcel");
  file->addSeparator();
  QMenu* reopen = file->addMenu(QStringLiteral("Reopen"));
  reopen->setObjectName(QStringLiteral("MnuReopen"));
  for (int i = 0; i < kReopenItems; ++i)
    reopen->addAction(QString())->setObjectName(QStringLiteral("MnuHst%1").arg(i));
  reopen->menuAction()->setVisible(false);
  window->Commands.EnableWhen(reopen->menuAction(), readable);
  window->MnuReopen = reopen;
  file->addSeparator();
  AddItem(
      file, "Close", window, [window] { window->MnuCloseClick(true); }, "MnuClose");
  file->addSeparator();
  AddItem(
      file, "Exit", window, [window] { window->MnuExitClick(); }, "MnuExit");
  return export_item;
}

// Monitoring's items over the records and the chart, a separator after each group. The
// record variables' handler is the window's own.
struct MonitoringItems {
  QAction* RecordVariables = nullptr;
  QAction* GraphicVariables = nullptr;
  QAction* Graphic = nullptr;
};
template <typename MainWindow>
MonitoringItems AddRecordAndChartItems(MainWindow* window, QMenu* monitoring,
                                       std::function<void()> record_variables) {
  MonitoringItems items;
  items.RecordVariables =
      AddItem(monitoring, "Record Variables", window, std::move(record_variables), "MnuRecordVar");
  AddItem(
      monitoring, "Record Table", window, [window] { window->BtnRecordsClick(); }, "MnuRecords");
  AddItem(
      monitoring, "Search in Records", window, [window] { window->BtnSearchClick(); },
      "MnuSearch");
  monitoring->addSeparator();
  items.GraphicVariables = AddItem(
      monitoring, "Graphic Variables", window, [window] { window->BtnGrfVarClick(); },
      "MnuGrfVar");
  items.Graphic = AddItem(
      monitoring, "Graphic", window, [window] { window->BtnGraphicClick(); }, "MnuGraphic");
  monitoring->addSeparator();
  return items;
}

// Window's "Graphic" and "Memo"; returns the graphic's item.
template <typename MainWindow>
QAction* AddGraphicAndMemoItems(MainWindow* window, QMenu* menu) {
  QAction* graphic = AddItem(
      menu, "Graphic", window, [window] { window->BtnGraphicClick(); }, "MnuWndGraphic");
  AddItem(
      menu, "Memo", window, [window] { window->MnuMemoClick(); }, "MnuMemo");
  return graphic;
}

// Settings' "Save Now" and "Save by Exit"; the latter only toggles itself.
template <typename MainWindow>
void AddSaveSettingsItems(MainWindow* window, QMenu* settings) {
  AddItem(
      settings, "Save Now", window, [window] { window->MnuSaveNowClick(); }, "MnuSaveNow");
  window->MnuSaveByExit = AddCheckItem(settings, "Save by Exit", false, "MnuSaveByExit");
}

template <typename MainWindow>
void AddInformationMenu(MainWindow* window) {
  QMenu* information = window->menuBar()->addMenu(QStringLiteral("Information"));
  AddItem(
      information, "Help", window, [window] { window->MenHelpClick(); }, "MnuHelp");
  AddItem(
      information, "Messages", window, [window] { window->BtnMsgClick(); }, "MnuMessages");
  AddItem(
      information, "About", window, [window] { window->MnuAboutClick(); }, "MnuAbout");
}

}  // namespace kelmor
