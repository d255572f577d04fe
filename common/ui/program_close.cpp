/*
 * Settles whether a main window may close and acts on its close event. A cancelled document
 * question ends the matter before any settings are written; a failed save leaves the decision to
 * the user.
 */
#include "common/ui/program_close.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "common/data/settings_file.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

bool ConfirmProgramClose(QWidget* window, const QString& caption, bool document_cancelled,
                         bool save_by_exit, const std::function<bool()>& save_now) {
  if (document_cancelled) return false;
  // The save runs only when it is asked for; without it the program may end straight away.
  if (!save_by_exit || save_now()) return true;
  // Error 241 names the file; closing now would drop the settings unnoticed.
  const QString text = QString::fromStdString(AplStgs().UserFile) +
                       QStringLiteral(" can not be saved ! Exit anyway ?");
  return Dialogs().Ask(window, caption, text, true);
}

void CloseProgram(QCloseEvent* event, QWidget* window, const QString& caption,
                  bool document_cancelled, bool save_by_exit,
                  const std::function<bool()>& save_now) {
  if (!ConfirmProgramClose(window, caption, document_cancelled, save_by_exit, save_now)) {
    event->ignore();
    return;
  }
  event->accept();
  // Only tells the event loop to end: the code after this call still runs.
  QCoreApplication::exit(0);
}

}  // namespace kelmor
