// The settings text window: a memo with Open, Save, Color, Font and Exit in which the
// programs show and edit settings and reference files (and the equilibrium program its
// document memo). Files go through the settings engine AplStgs(), so a save backs the
// old file up and calls the engine's OnSettingsSaved.
#pragma once

#include <QString>
#include <QWidget>

class QKeyEvent;
class QPlainTextEdit;
class QPushButton;

namespace kelmor {

class TAplStgsWnd : public QWidget {
  Q_OBJECT

 public:
  explicit TAplStgsWnd(QWidget* parent = nullptr);

  // The Open and Save buttons; the behaviour window hides them at start-up.
  void SetFileButtonsVisible(bool visible);
  // EditFileName and Filter := the arguments, the memo emptied and the caption set;
  // an existing file is loaded.
  void OpenInEditor(const QString& file_name, const QString& filter);
  // The file into the memo; false after a box "<file>: File can not be opened !".
  bool LoadFromFile(const QString& file_name);
  // The memo into the file through the settings engine, an existing file backed up
  // first. False after a box "<file>: File can not be saved !"; the memo then stays
  // modified and EditFileName unchanged, so the caller can offer another name.
  bool SaveToFile(const QString& file_name);

  // The buttons' commands. Open and Save ask for the file through the shared dialogs;
  // Save asks before replacing another existing file and returns whether it saved.
  void OpenClick();
  bool SaveClick();
  void ColorClick();
  void FontClick();

  QPlainTextEdit* Memo = nullptr;
  QPushButton* BtnOpen = nullptr;
  QPushButton* BtnSave = nullptr;
  QString EditFileName;
  QString Filter;  // "Description|pattern|..."
  bool Shown = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace kelmor
