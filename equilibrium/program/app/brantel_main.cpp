// Brantel, the equilibrium program.
#include "common/ui/program_shell.h"
#include "equilibrium/program/brantel_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::BrantelProgram program;
  return shell.Run();
}
