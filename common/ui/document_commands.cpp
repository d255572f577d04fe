#include "common/ui/document_commands.h"

#include <QFileInfo>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

QString ProjectFolderForDocuments() {
  if (ProjectFolder.empty() && !TDynOprt().DatabaseFileName.empty()) {
    const QString folder =
        QFileInfo(QString::fromStdString(TDynOprt().DatabaseFileName)).absolutePath();
    if (QFileInfo(folder).isDir()) ProjectFolder = folder.toStdString();
  }
  return QString::fromStdString(ProjectFolder);
}

DocumentCommands::DocumentCommands(DocumentState& state, DocumentKind kind)
    : state_(state), kind_(std::move(kind)) {}

bool DocumentCommands::HasExtension(const QString& path) const {
  return QFileInfo(path).suffix().toLower() == kind_.Extension;
}

QString DocumentCommands::Folder() const {
  if (!state_.Path().empty())
    return QFileInfo(QString::fromStdString(state_.Path())).absolutePath();
  return StartFolder ? StartFolder() : QString();
}

int DocumentCommands::AskSaveChanges() {
  if (PendingChange && PendingChange()) state_.MarkModified();
  if (!state_.Modified()) return 0;
  const QString text =
      QString::fromStdString(state_.Path()) + QStringLiteral(" System is changed save Changes");
  const SaveAnswer answer = Dialogs().AskSave(Parent, kind_.Caption, text);
  if (answer == SaveAnswer::No) return 0;
  if (answer == SaveAnswer::Cancel) return -1;
  Save();
  return state_.Modified() ? -1 : 1;
}

void DocumentCommands::Open() {
  if (AskSaveChanges() < 0) return;
  const QString folder = Folder();
  const QString path = AppOpenDialog()(
      Parent, {kind_.OpenTitle, kind_.Filter, QString::fromStdString(state_.Path()), folder});
  if (path.isEmpty()) return;
  if (QFileInfo::exists(path)) {
    OpenFile(path);
    return;
  }
  const QString text = path + QStringLiteral(": file does not exist");
  Dialogs().Inform(Parent, kind_.OpenTitle, text, BoxKind::Information);
  AplMsg().AddMessage(mlError, kind_.MissingFileMessage, text.toStdString());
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
  if (!state_.Path().empty() && Write && Write(state_.Path()) > 0) {
    state_.Saved(state_.Path());
    return true;
  }
  return SaveAs();
}

bool DocumentCommands::SaveAs() {
  const bool named = !state_.Path().empty();
  int filter = 0;
  const QString& filters = kind_.SaveFilter.isEmpty() ? kind_.Filter : kind_.SaveFilter;
  FileDialogRequest request{kind_.SaveTitle, filters,
                            named ? QString::fromStdString(state_.Path()) : kind_.NewName,
                            Folder()};
  request.ChosenFilter = &filter;
  QString path = AppSaveDialog()(Parent, request);
  if (path.isEmpty()) return false;
  if (filter == 0 && !HasExtension(path)) path += "." + kind_.Extension;
  if (path.toStdString() != state_.Path() && QFileInfo::exists(path) &&
      !Dialogs().Ask(Parent, kind_.SaveTitle, path + QStringLiteral(": file exists, replace ?"),
                     false))
    return false;
  if (!Write || Write(path.toStdString()) <= 0) return false;
  state_.Saved(path.toStdString());
  return true;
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
    if (AskSaveChanges() < 0) return;
    OpenFile(QFileInfo(path).absoluteFilePath());
  }
}

bool DocumentCommands::OpenStartDocument(const QStringList& arguments) {
  if (arguments.isEmpty()) return false;
  const QFileInfo file(arguments.first());
  if (!HasExtension(file.filePath()) || !file.isFile()) return false;
  return OpenFile(file.absoluteFilePath());
}

}  // namespace kelmor
