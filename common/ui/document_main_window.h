// What Brantel's and Zentrov's main windows share around their document: the enabling
// of their commands, the document commands and the File menu's handlers over them, the
// reading and writing through the program's document unit, and the temperature unit of
// the input bar.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/data/conditions_input.h"
#include "common/data/document_state.h"
#include "common/ui/document_commands.h"
#include "common/ui/menu_items.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;

namespace kelmor {

// The document's reader and writer, bound by the program's document unit at start-up.
struct DocumentFileEntries {
  // 1 when the document was read; 0 when not (the reader reports why).
  std::function<int(const std::string& path)> OpenSystemFile;
  // 1 when the document was written; anything else keeps the change mark, or the
  // question before closing would drop the system.
  std::function<int(const std::string& path)> SaveSystemFile;
};

class DocumentMainWindow : public QMainWindow {
 public:
  // Caption: the window's title while no document is open ("Equilibrium"). Document and
  // Files are the derived window's members; they are only kept here.
  DocumentMainWindow(QString caption, DocumentState& document, DocumentFileEntries& files,
                     QWidget* parent);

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

  // Through the document entries; 0 when they are not bound.
  int OpenSystemFile(const QString& path);
  int SaveSystemFile(const QString& path);
  // The path of the open document; empty when none.
  QString FileName() const;

  // ---- the temperature of the input bar ----
  // The temperature with its unit and the pressure, as the edits show them.
  ConditionsInput InputBar;
  // Celsius given: the menu's choice, a change of which marks the document (the number
  // stays, its meaning changed); nothing: the unit as it stands is shown again.
  void MnuTempClick(std::optional<bool> celsius = std::nullopt);
  QToolBar* InputBarTools = nullptr;
  QLabel* LabelT = nullptr;
  QLineEdit* EditTsys = nullptr;
  QAction* MnuTempC = nullptr;
  QAction* MnuTempK = nullptr;

 protected:
  // The conditions' tool bar with the temperature's label (first showing LabelText) and
  // edit, not yet on the bar. The edit's text is InputBar's; a typed one marks the
  // document, one set by the program (settings, documents, variation) does not.
  void StartInputBar(const QString& label_text);
  // The menu bar in its order: File, System, Monitoring, Window, Settings, Information;
  // each window brings its own menus.
  void BuildMenus();
  virtual void BuildFileMenu() = 0;
  virtual void BuildSystemMenu() = 0;
  virtual void BuildMonitoringMenu() = 0;
  virtual void BuildWindowMenu() = 0;
  virtual void BuildSettingsMenu() = 0;
  virtual void BuildInformationMenu() = 0;
  // The sub-menu "Temperature" of System with its two units.
  void AddTemperatureMenu(QMenu* system);
  // What else shows the unit, after the menu items and the label.
  virtual void ShowTemperatureUnit() {}

  const QString Caption;

 private:
  DocumentState& document_;
  DocumentFileEntries& files_;
};

}  // namespace kelmor
