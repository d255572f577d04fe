// The About box, the launch of the help, and the "Reopen" submenu of the recently used
// documents (the list itself is History()).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QPlainTextEdit;

namespace kelmor {

// A path as a menu caption: "&" doubled, so that it shows instead of marking an
// accelerator.
QString MenuCaption(const std::string& path);

class TInfoDlg : public QDialog {
  Q_OBJECT

 public:
  // Alt+Insert presses in the memo that make the About text editable.
  static constexpr int kUnlockPresses = 3;

  explicit TInfoDlg(QWidget* parent = nullptr);
  ~TInfoDlg() override;

  // The About text of the program (core FillAbout with the application title) shown.
  void FillAbout();
  // Opens the file or web address, by default the help of the system settings file,
  // with the desktop's handler. False when there is nothing to open or it failed.
  static bool OpenHelp(const QString& file_name = {});
  // The help menu items: OpenHelp, by default of the running program's own chapter of the
  // guide, and a box saying why when there is no help to open or the desktop could not
  // open it.
  static void ShowHelp(QWidget* parent, const QString& file_name = {});
  // Binds the main window's "Reopen" submenu to the history: its items (as many as the
  // main window made) show the newest paths, the submenu hides while the list is empty,
  // and a chosen item hands its full path to Open.
  void SetReopenMenu(QMenu* reopen, std::function<void(const std::string&)> open);

  QPlainTextEdit* Memo = nullptr;
  int UnlockCount = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshReopenMenu(const std::vector<std::string>& paths);

  QPointer<QMenu> reopen_menu_;
  std::function<void(const std::string&)> open_;
};

}  // namespace kelmor
