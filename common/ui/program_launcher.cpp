#include "common/ui/program_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

bool StartSuiteProgram(const QString& program, const QStringList& arguments, int64_t* pid) {
  const QString path =
      QDir(QString::fromStdString(ApplicationFolder())).absoluteFilePath(program);
  // startDetached also searches PATH for a missing file; only this folder's program counts.
  qint64 started = 0;
  if (QFileInfo(path).isExecutable() &&
      QProcess::startDetached(path, arguments, QString(), &started)) {
    if (pid) *pid = started;
    return true;
  }
  AplMsg().AddMessage(mlError, 1901, path.toStdString() + " can not be started");
  return false;
}

}  // namespace kelmor
