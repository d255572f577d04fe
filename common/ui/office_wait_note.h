// What a program shows while it waits for the spreadsheet office: its windows keep
// repainting, the cursor turns to the hourglass, and after a moment a note over the active
// window says what the office was asked and how long the program waits at most. Input
// waits until the office has answered (or was given up).
#pragma once

#include <QString>

class QWidget;

#include "common/sheet/office_call.h"

namespace kelmor {

// Installs the note as the office wait hook of the program.
void InstallOfficeWaitNote();

// The note's text for a wait: "Waiting for LibreOffice Calc (listing the open workbooks):
// 3 s, at most 5 s".
QString OfficeWaitText(const OfficeWait& wait);

// The note while it is shown; nullptr otherwise.
QWidget* OfficeWaitNote();

}  // namespace kelmor
