// The document commands of a main window: the question before a changed system is
// dropped, Open, Reopen, Save, Save as, Close, dropped files and the document named on
// the command line. The questions and file dialogs are the replaceable Dialogs() and
// AppOpenDialog()/AppSaveDialog(); reading, writing and emptying the system are the
// program's. The document's path and change mark change only here: a file counts as
// the system's after a read or write that succeeded, never after one that failed.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "common/data/document_state.h"
#include "common/ui/app_file_dialogs.h"

class QWidget;

namespace kelmor {

struct DocumentKind {
  QString Extension;   // without its dot, compared in lower case ("eql")
  QString Filter;      // of the open and save dialogs ("Equilibrium Files (*.eql)|*.eql|...")
  QString SaveFilter;  // of the save dialog when it differs from Filter
  QString OpenTitle;   // "Open Equilibrium File"
  QString SaveTitle;   // "Save Equilibrium File as"
  QString NewName;     // proposed for a system without file ("new.eql")
  QString Caption;     // of the save question ("Equilibrium")
  int MissingFileMessage = 0;  // error number of a chosen file that does not exist
};

// The folder the document dialogs start in while no document is open: the project
// folder, first set to the database's folder when it is empty.
QString ProjectFolderForDocuments();

// The file chosen in the open dialog; empty when cancelled or when it does not exist,
// which an information box (caption MissingCaption) and error MissingMessage report, both
// with the path followed by ": file does not exist".
QString ChooseDocumentToOpen(QWidget* parent, const FileDialogRequest& request,
                             const QString& missing_caption, int missing_message);
// The name chosen in the save dialog, "." + Extension appended when the first filter was
// chosen and the name has another extension (compared in lower case); empty when
// cancelled, or when a file other than Current exists and "No" answers the name followed
// by Question in a box with Caption (with NoDefault, Enter answers No).
QString ChooseDocumentToSave(QWidget* parent, FileDialogRequest request, const QString& extension,
                             const QString& caption, const QString& question,
                             const QString& current = {}, bool no_default = false);

class DocumentCommands {
 public:
  DocumentCommands(DocumentState& state, DocumentKind kind);

  // 0 nothing to save or "No"; 1 saved; -1 "Cancel" or the save did not complete.
  int AskSaveChanges();
  // The open dialog; a chosen file that does not exist is reported.
  void Open();
  // A file opened without question (the path expanded against the program folder);
  // true when it was read.
  bool OpenFile(const QString& path);
  // A "Reopen" item: the question first.
  void Reopen(const QString& path);
  // To the document's file; "Save as" when there is none or the write failed. A file
  // that another program changed since it was opened is overwritten only after the
  // question (Dialogs().AskChangedFile), which may also lead to "Save as".
  bool Save();
  // The save dialog: the extension added when the first filter was chosen, another
  // existing file replaced only after "Yes".
  bool SaveAs();
  // The empty system; with the question first (false when cancelled).
  bool Close(bool ask);
  // Files of the document's extension opened in turn, each after the question; nothing
  // while Busy.
  void OpenDropped(const QStringList& paths);
  // The first argument when it names an existing file of the document's extension.
  bool OpenStartDocument(const QStringList& arguments);

  QWidget* Parent = nullptr;  // of the dialogs
  // 1 when the file was read (the system was closed first in any case).
  std::function<int(const std::string& path)> Read;
  // 1 when the file was written; anything else keeps the change mark.
  std::function<int(const std::string& path)> Write;
  // Empties the system (Close, and before a read).
  std::function<void()> Reset;
  // The folder of the dialogs while the system has no file.
  std::function<QString()> StartFolder = ProjectFolderForDocuments;
  // A calculation owns the system: dropped files are ignored.
  std::function<bool()> Busy;
  // A change kept outside the document state (a changed chart definition): asked for
  // before the question, and then counts as a change of the system.
  std::function<bool()> PendingChange;

  const DocumentKind& Kind() const { return kind_; }
  DocumentState& State() { return state_; }

 private:
  enum class WriteResult { Written, Cancelled, Failed };
  // Write after CheckFileBeforeSave; the path becomes the document's when written.
  WriteResult WriteChecked(const std::string& path);
  bool HasExtension(const QString& path) const;
  QString Folder() const;

  DocumentState& state_;
  DocumentKind kind_;
};

// The commands of a main window: the window is the dialogs' parent, reads and writes
// through its OpenSystemFile and SaveSystemFile, empties the system with CloseSystem
// and shows the document in its captions (ShowDocumentCaption) whenever it changes.
template <typename MainWindow>
std::unique_ptr<DocumentCommands> MainWindowDocuments(MainWindow* window, DocumentState& state,
                                                      DocumentKind kind) {
  auto commands = std::make_unique<DocumentCommands>(state, std::move(kind));
  commands->Parent = window;
  commands->Read = [window](const std::string& path) {
    return window->OpenSystemFile(QString::fromStdString(path));
  };
  commands->Write = [window](const std::string& path) {
    return window->SaveSystemFile(QString::fromStdString(path));
  };
  commands->Reset = [window] { window->CloseSystem(); };
  state.OnChanged = [window] { window->ShowDocumentCaption(); };
  return commands;
}

}  // namespace kelmor
