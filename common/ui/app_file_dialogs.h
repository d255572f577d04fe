// The open and save dialogs that the programs' windows share for their files. Each is a
// replaceable function, so that tests answer them without a modal dialog.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kelmor {

struct FileDialogRequest {
  QString Title;
  // "Description|pattern|Description|pattern", as the settings files and the windows
  // keep filters ("Kelmor Database (*.tdb)|*.tdb|All Files(*)|*.*").
  QString Filter;
  QString FileName;  // preselected; a relative name lies in Folder
  QString Folder;
  // When given, receives the index of the filter chosen (0 the first).
  int* ChosenFilter = nullptr;
};

// The chosen file's full path; empty when cancelled. The save dialog asks no overwrite
// question: the windows ask their own.
using FileDialogFunction = std::function<QString(QWidget* parent, const FileDialogRequest&)>;
FileDialogFunction& AppOpenDialog();
FileDialogFunction& AppSaveDialog();

// "A (*.a)|*.a|All|*.*" as Qt writes it: "A (*.a);;All (*.*)".
QString QtFileFilter(const QString& filter);

}  // namespace kelmor
