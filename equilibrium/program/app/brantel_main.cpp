// Brantel, the equilibrium program. A document named as the first argument is opened.
#include <QCoreApplication>

#include "common/ui/program_shell.h"
#include "equilibrium/program/brantel_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::BrantelProgram program(QCoreApplication::arguments().mid(1));
  return shell.Run();
}
