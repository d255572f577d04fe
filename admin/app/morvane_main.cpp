// Morvane, the database administration program. A database (.tdb), correlation document
// (.tdc) or reaction measurement document (.rms, .dms) named as the first argument is
// opened.
#include <QCoreApplication>

#include "admin/morvane_program.h"
#include "common/ui/program_shell.h"

int main(int argc, char* argv[]) {
  kelmor::ProgramShell shell(argc, argv);
  kelmor::MorvaneProgram program(QCoreApplication::arguments().mid(1));
  return shell.Run();
}
