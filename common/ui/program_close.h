// The question a main window puts before the program ends.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kelmor {

// Whether the program may end: the document question was not cancelled, and with "Save
// by Exit" the user settings were saved or the user accepts losing them.
bool ConfirmProgramClose(QWidget* window, const QString& caption, bool document_cancelled,
                         bool save_by_exit, const std::function<bool()>& save_now);

}  // namespace kelmor
