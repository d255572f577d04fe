// Tavrix, the process calculator.
#include "common/ui/program_shell.h"
#include "processcalc/tavrix_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::TavrixProgram program;
  return shell.Run();
}
