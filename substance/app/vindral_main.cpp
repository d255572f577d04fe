// Vindral, the pure-substance program.
#include "common/ui/program_shell.h"
#include "substance/vindral_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::VindralProgram program;
  return shell.Run();
}
