/*
 * Carries out the user's document actions on a DocumentState, leaving the reading, writing and
 * emptying of the system to callbacks. Open, Reopen and dropped files pass AskSaveChanges first
 * and then meet in OpenFile, as does the start document without that question. Save and SaveAs
 * meet in WriteChecked, which checks the target file before it is overwritten. The state takes a
 * new path only after Read or Write returned a positive number, and an unset Read or Write counts
 * as a failure.
 */
#include "common/ui/document_commands.h"

#include <QFileInfo>

#include "common/data/behaviour_of_system.h"
#include "common/data/document_check.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

// The folder found is kept in ProjectFolder, so later calls no longer look at the database. One
// that is not an existing directory is not kept, and the next call tries again.
QString ProjectFolderForDocuments() {
  if (ProjectFolder.empty() && !TDynOprt().DatabaseFileName.empty()) {
    const QString folder =
        QFileInfo(QString::fromStdString(TDynOprt().DatabaseFileName)).absolutePath();
    if (QFileInfo(folder).isDir()) ProjectFolder = folder.toStdString();
  }
  return QString::fromStdString(ProjectFolder);
}

QString ChooseDocumentToOpen(QWidget* parent, const FileDialogRequest& request,
                             const QString& missing_caption, int missing_message) {
  const QString path = AppOpenDialog()(parent, request);
  if (path.isEmpty() || QFileInfo::exists(path)) return path;
  const QString text = path + QStringLiteral(": file does not exist");
  Dialogs().Inform(parent, missing_caption, text, BoxKind::Information);
  AplMsg().AddMessage(mlError, missing_message, text.toStdString());
  return {};
}

QString ChooseDocumentToSave(QWidget* parent, FileDialogRequest request, const QString& extension,
                             const QString& caption, const QString& question,
                             const QString& current, bool no_default) {
  int filter = 0;
  // The dialog reports the index of the chosen filter through this pointer, so the local variable
  // has to outlive the call.
  request.ChosenFilter = &filter;
  QString path = AppSaveDialog()(parent, request);
  if (path.isEmpty()) return {};
  // The extension is settled before the existence check, so that the question concerns the file
  // that will be written: with "eql" and the first filter, "plant" is looked up as "plant.eql".
  path = QString::fromStdString(
      WithDocumentExtension(path.toStdString(), "." + extension.toStdString(), filter == 0));
  if (path != current && QFileInfo::exists(path) &&
      !Dialogs().Ask(parent, caption, path + question, no_default))
    return {};
  return path;
}

DocumentCommands::DocumentCommands(DocumentState& state, DocumentKind kind)
    : state_(state), kind_(std::move(kind)) {}

bool DocumentCommands::HasExtension(const QString& path) const {
  // Only the path's side is lowered, so kind_.Extension must be lower case itself: "A.EQL" gives
  // ".eql", which equals "." + "eql".
  return QString::fromStdString(LowerExtension(path.toStdString())) == "." + kind_.Extension;
}

QString DocumentCommands::Folder() const {
  if (!state_.Path().empty())
    return QFileInfo(QString::fromStdString(state_.Path())).absolutePath();
  return StartFolder ? StartFolder() : QString();
}

int DocumentCommands::AskSaveChanges() {
  // Marked before the test below, or a change kept outside the state would be dropped without a
  // question.
  if (PendingChange && PendingChange()) state_.MarkModified();
  if (!state_.Modified()) return 0;
  const QString text =
      QString::fromStdString(state_.Path()) + QStringLiteral(" System is changed save Changes");
  const SaveAnswer answer = Dialogs().AskSave(Parent, kind_.Caption, text);
  if (answer == SaveAnswer::No) return 0;
  if (answer == SaveAnswer::Cancel) return -1;
  Save();
  // Save can end in a cancelled dialog or a failed write. A mark that is still set then tells the
  // caller to keep the system.
  return state_.Modified() ? -1 : 1;
}

void DocumentCommands::Open() {
  if (AskSaveChanges() < 0) return;
  const QString path = ChooseDocumentToOpen(
      Parent, {kind_.OpenTitle, kind_.Filter, QString::fromStdString(state_.Path()), Folder()},
      kind_.OpenTitle, kind_.MissingFileMessage);
  if (!path.isEmpty()) OpenFile(path);
}

bool DocumentCommands::OpenFile(const QString& path) {
  const std::string full = ExpandAppPath("", path.toStdString());
  if (!Read || Read(full) <= 0) return false;
  state_.Opened(full);
  return true;
}

void DocumentCommands::Reopen(const QString& path) {
  if (AskSaveChanges() < 0) return;
  OpenFile(path);
}

bool DocumentCommands::Save() {
  if (state_.Path().empty()) return SaveAs();
  const WriteResult result = WriteChecked(state_.Path());
  // Only a failed write leads on to the save dialog. A cancelled one returns false below, so that
  // nobody is asked for a name after cancelling.
  if (result == WriteResult::Failed) return SaveAs();
  return result == WriteResult::Written;
}

bool DocumentCommands::SaveAs() {
  const QString current = QString::fromStdString(state_.Path());
  const QString& filters = kind_.SaveFilter.isEmpty() ? kind_.Filter : kind_.SaveFilter;
  const QString path = ChooseDocumentToSave(
      Parent, {kind_.SaveTitle, filters, current.isEmpty() ? kind_.NewName : current, Folder()},
      kind_.Extension, kind_.SaveTitle, QStringLiteral(": file exists, replace ?"), current);
  // A write that fails here returns false and does not open the dialog again.
  return !path.isEmpty() && WriteChecked(path.toStdString()) == WriteResult::Written;
}

DocumentCommands::WriteResult DocumentCommands::WriteChecked(const std::string& path) {
  const auto ask = [this](const std::string& changed) {
    const QString text = QString::fromStdString(changed) +
                         QStringLiteral(" was changed by another program since it was opened.\n"
                                        "Overwrite it, save the system elsewhere or cancel?");
    return Dialogs().AskChangedFile(Parent, kind_.Caption, text);
  };
  switch (CheckFileBeforeSave(state_, path, ask)) {
    case SaveDecision::Cancel:
      return WriteResult::Cancelled;
    case SaveDecision::SaveElsewhere:
      // SaveAs comes back through WriteChecked with the new path and records it there, so the old
      // path must not be written afterwards. Its false becomes Cancelled, because Failed would
      // make Save open one more dialog.
      return SaveAs() ? WriteResult::Written : WriteResult::Cancelled;
    case SaveDecision::Write:
      break;
  }
  if (!Write || Write(path) <= 0) return WriteResult::Failed;
  state_.Saved(path);
  return WriteResult::Written;
}

bool DocumentCommands::Close(bool ask) {
  if (ask && AskSaveChanges() < 0) return false;
  if (Reset) Reset();
  state_.Closed();
  return true;
}

void DocumentCommands::OpenDropped(const QStringList& paths) {
  if (Busy && Busy()) return;
  for (const QString& path : paths) {
    if (!HasExtension(path)) continue;
    // Each file replaces the one before it, so the check is repeated; Cancel also gives up the
    // rest of the list.
    if (AskSaveChanges() < 0) return;
    OpenFile(QFileInfo(path).absoluteFilePath());
  }
}

bool DocumentCommands::OpenStartDocument(const QStringList& arguments) {
  if (arguments.isEmpty() || ReportNoFileArgument(arguments.first().toStdString())) return false;
  const QFileInfo file(arguments.first());
  if (!HasExtension(file.filePath()) || !file.isFile()) return false;
  // Made absolute against the working directory, since OpenFile would expand a relative path
  // against the program folder.
  return OpenFile(file.absoluteFilePath());
}

}  // namespace kelmor
