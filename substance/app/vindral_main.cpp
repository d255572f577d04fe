// Vindral, the pure-substance program. A ".sub" document named as the first argument is
// opened.
#include <QCoreApplication>

#include "common/ui/program_shell.h"
#include "substance/vindral_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::VindralProgram program(QCoreApplication::arguments().mid(1));
  return shell.Run();
}
