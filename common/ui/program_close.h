// The question a main window puts before the program ends.
#pragma once

#include <QString>
#include <functional>

class QCloseEvent;
class QWidget;

namespace kelmor {

// Whether the program may end: the document question was not cancelled, and with "Save
// by Exit" the user settings were saved or the user accepts losing them.
bool ConfirmProgramClose(QWidget* window, const QString& caption, bool document_cancelled,
                         bool save_by_exit, const std::function<bool()>& save_now);

// The close event of a main window: ignored unless the program may end; accepted, the
// program ends, which its other top-level windows would keep running.
void CloseProgram(QCloseEvent* event, QWidget* window, const QString& caption,
                  bool document_cancelled, bool save_by_exit,
                  const std::function<bool()>& save_now);

}  // namespace kelmor
