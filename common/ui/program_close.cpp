#include "common/ui/program_close.h"

#include "common/data/settings_file.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

bool ConfirmProgramClose(QWidget* window, const QString& caption, bool document_cancelled,
                         bool save_by_exit, const std::function<bool()>& save_now) {
  if (document_cancelled) return false;
  if (!save_by_exit || save_now()) return true;
  // Error 241 names the file; closing now would drop the settings unnoticed.
  const QString text = QString::fromStdString(AplStgs().UserFile) +
                       QStringLiteral(" can not be saved ! Exit anyway ?");
  return Dialogs().Ask(window, caption, text, true);
}

}  // namespace kelmor
