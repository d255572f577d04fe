// Ridovero, the reaction program.
#include "common/ui/program_shell.h"
#include "substance/ridovero_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::RidoveroProgram program;
  return shell.Run();
}
