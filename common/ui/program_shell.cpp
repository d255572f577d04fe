#include "common/ui/program_shell.h"

namespace kelmor {

void SetApplicationTitle(const QString& title) {
  QGuiApplication::setApplicationDisplayName(title);
}

QString ApplicationTitle() {
  return QGuiApplication::applicationDisplayName();
}

ProgramShell::ProgramShell(int& argc, char** argv) : application_(argc, argv) {}

int ProgramShell::Run() {
  return QApplication::exec();
}

}  // namespace kelmor
