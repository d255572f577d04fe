// Ridovero, the reaction program. A ".req" document named as the first argument is opened.
#include <QCoreApplication>

#include "common/ui/program_shell.h"
#include "substance/ridovero_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::RidoveroProgram program(QCoreApplication::arguments().mid(1));
  return shell.Run();
}
