// The menus Brantel's and Zentrov's main windows share: the File menu of the document
// commands and the Information menu. The window brings the handlers by their names
// (BtnOpenClick, BtnSaveClick, BtnSaveAsClick, MnuCloseClick, MnuExitClick, MenHelpClick,
// BtnMsgClick, MnuAboutClick), its Entries, its Commands and its MnuReopen.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <functional>

#include "common/ui/menu_items.h"

namespace kelmor {

inline constexpr int kReopenItems = 8;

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
