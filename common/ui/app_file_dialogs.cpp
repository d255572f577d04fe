/*
 * Runs Qt's open and save dialogs from a request whose filters are written with '|'. Each dialog
 * works out a start path, translates the filters, reports the chosen one and returns the path.
 * Both functions live in static variables handed out by reference, so assigning to one replaces it
 * for every later caller.
 */
#include "common/ui/app_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace kelmor {

namespace {

QString InitialPath(const FileDialogRequest& request) {
  if (request.FileName.isEmpty()) return request.Folder;
  // Folder "/data" with "a.tdb" starts at "/data/a.tdb"; an absolute name ignores Folder.
  if (QFileInfo(request.FileName).isAbsolute() || request.Folder.isEmpty()) return request.FileName;
  return QDir(request.Folder).filePath(request.FileName);
}

void TellFilter(const FileDialogRequest& request, const QString& selected) {
  if (!request.ChosenFilter) return;
  // Qt reports the filter's text, so its index is looked up in the same translated list. A text
  // not found gives -1, raised to 0, so only the empty path shows a cancel.
  const QStringList filters = QtFileFilter(request.Filter).split(QStringLiteral(";;"));
  *request.ChosenFilter = std::max<int>(0, static_cast<int>(filters.indexOf(selected)));
}

}  // namespace

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  // Parts are taken in pairs and an odd last one is dropped: "Text|*.txt;*.log" becomes "Text
  // (*.txt *.log)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = parts[i + 1].trimmed().replace(';', ' ');
    // Qt takes the patterns from the last parentheses of the description.
    const bool has_patterns =
        description.endsWith(')') && description.mid(description.lastIndexOf('(')).contains('*');
    filters << (has_patterns ? description : description + " (" + patterns + ")");
  }
  // A filter without any '|' forms no pair and goes to Qt as it stands.
  if (filters.isEmpty() && !filter.trimmed().isEmpty()) filters << filter.trimmed();
  return filters.join(";;");
}

FileDialogFunction& AppOpenDialog() {
  static FileDialogFunction dialog = [](QWidget* parent, const FileDialogRequest& request) {
    QString selected;
    const QString path = QFileDialog::getOpenFileName(parent, request.Title, InitialPath(request),
                                                      QtFileFilter(request.Filter), &selected);
    TellFilter(request, selected);
    return path;
  };
  return dialog;
}

FileDialogFunction& AppSaveDialog() {
  static FileDialogFunction dialog = [](QWidget* parent, const FileDialogRequest& request) {
    QString selected;
    const QString path =
        QFileDialog::getSaveFileName(parent, request.Title, InitialPath(request),
                                     QtFileFilter(request.Filter), &selected,
                                     QFileDialog::DontConfirmOverwrite);
    TellFilter(request, selected);
    return path;
  };
  return dialog;
}

}  // namespace kelmor
