// What Brantel's and Zentrov's main windows share around their document: the enabling
// of their commands, the document commands and the File menu's handlers over them.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <string>

#include "common/ui/document_commands.h"
#include "common/ui/menu_items.h"

namespace kelmor {

class DocumentMainWindow : public QMainWindow {
 public:
  // Caption: the window's title while no document is open ("Equilibrium").
  DocumentMainWindow(QString caption, QWidget* parent);

  CommandEnabling Commands;
  // Made by the program's window (MainWindowDocuments).
  std::unique_ptr<DocumentCommands> Documents;

  // 0 nothing to save or "No"; 1 saved; -1 "Cancel" or saving did not complete.
  int AskSaveChanges();
  void BtnOpenClick();
  // A "Reopen" item: the full path of the document.
  void MnuHstClick(const std::string& path);
  void BtnSaveClick();
  void BtnSaveAsClick();
  // With a sender (the menu) the question comes first.
  void MnuCloseClick(bool with_sender = true);
  void MnuExitClick();

 protected:
  const QString Caption;
};

}  // namespace kelmor
