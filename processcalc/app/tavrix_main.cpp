// Tavrix, the process calculator. With arguments it runs the workbook they name
// unattended and ends with status 0 when the run succeeded.
#include <QCoreApplication>

#include "common/ui/program_shell.h"
#include "processcalc/tavrix_program.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv, /*unattended=*/argc > 1);
  kelmor::TavrixProgram program(QCoreApplication::arguments().mid(1));
  return shell.Run();
}
