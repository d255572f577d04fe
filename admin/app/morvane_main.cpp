// Morvane, the database administration program.
#include "admin/morvane_program.h"
#include "common/ui/program_shell.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::MorvaneProgram program;
  return shell.Run();
}
