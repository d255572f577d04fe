// Zentrov, the inverse calculator.
#include "common/ui/program_shell.h"
#include "inverse/zentrov_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::ZentrovProgram program;
  return shell.Run();
}
