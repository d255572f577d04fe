#include "common/ui/program_shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <string>

#include "common/sheet/calc_app.h"
#include "common/sheet/office_use.h"
#include "common/ui/office_wait_note.h"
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

namespace {

// A folder of this user only, as Qt wants it: a real folder, owned by the user, mode 0700.
bool IsPrivateFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 0777) == 0700;
}

}  // namespace

void EnsureRuntimeFolder() {
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given && *given && IsPrivateFolder(given)) return;
  std::string folder = "/tmp/kelmor-runtime-" + std::to_string(::getuid());
  if (::mkdir(folder.c_str(), 0700) == 0) ::chmod(folder.c_str(), 0700);
  if (!IsPrivateFolder(folder)) {
    // Taken by someone else, or not as it must be: a new one.
    std::string pattern = folder + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    folder = pattern;
  }
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

void DrawNowhereWithoutDisplay(bool unattended) {
  if (!unattended) return;
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

ProgramShell::ProgramShell(int& argc, char** argv, bool unattended)
    : application_((EnsureRuntimeFolder(), DrawNowhereWithoutDisplay(unattended), argc), argv) {
  // Windows drawn nowhere have no user who could see an office either.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    SetOfficeUse(OfficeUse::Unattended);
  InstallOfficeWaitNote();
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
