// Zentrov, the inverse calculator. A ".zvr" document named as the first argument is
// opened.
#include <QCoreApplication>

#include "common/ui/program_shell.h"
#include "inverse/zentrov_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::ZentrovProgram program(QCoreApplication::arguments().mid(1));
  return shell.Run();
}
