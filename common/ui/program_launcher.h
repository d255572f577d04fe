// Starts another program of the suite: the executable of that name in the running
// program's own folder, without waiting for it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace kelmor {

// False, after error 1901 naming the program's full path, when it could not be started.
// Pid, when given, receives the started process's ID.
bool StartSuiteProgram(const QString& program, const QStringList& arguments = {},
                       int64_t* pid = nullptr);

}  // namespace kelmor
