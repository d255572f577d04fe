/*
 * Asks Qt for the user's writable documents folder and passes it with the program name to the
 * settings engine.
 */
#include "common/ui/program_files.h"

#include <QStandardPaths>

#include "common/data/settings_file.h"

namespace kelmor {

void SetProgramFileLocations(std::string_view program_name) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  AplStgs().SetFileLocations(program_name, documents.toStdString());
}

}  // namespace kelmor
