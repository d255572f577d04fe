#include "common/ui/program_shell.h"

#include <QWidget>
#include <QWindow>

#include "common/sheet/calc_app.h"
#include "common/sheet/office_use.h"
#include "common/ui/window_front.h"

namespace kelmor {

void SetApplicationTitle(const QString& title) {
  if (title == QGuiApplication::applicationDisplayName()) return;
  QGuiApplication::setApplicationDisplayName(title);
  // The desktop decorates each window's title with this one when the title is set, so
  // titles set before would keep naming the previous document.
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (window->handle()) window->setTitle(window->title());
}

QString ApplicationTitle() {
  return QGuiApplication::applicationDisplayName();
}

ProgramShell::ProgramShell(int& argc, char** argv) : application_(argc, argv) {
  // Windows drawn nowhere have no user who could see an office either.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    SetOfficeUse(OfficeUse::Unattended);
}

int ProgramShell::Run() {
  // Saved places and default sizes are from other screens: every window starts in view.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) KeepOnScreen(*window);
  const int code = QApplication::exec();
  QuitOfficesStartedHeadless();
  return code;
}

}  // namespace kelmor
