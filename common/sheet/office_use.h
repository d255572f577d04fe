// Whom the program works with the spreadsheet office for. A user at a display sees the
// office: the running one is used, else a visible one is started, and workbooks show.
// Work without a user (tests, unattended runs, a program without a screen) starts the
// office headless, and the program ends such an office when it ends.
#pragma once

namespace kelmor {

enum class OfficeUse { ForUser, Unattended };

// Set by the program before its first workbook; ForUser until then.
void SetOfficeUse(OfficeUse use);
OfficeUse CurrentOfficeUse();

// The program was asked to stop (SIGTERM, SIGINT): waits for an office give up, runs end
// at their next step. Safe to call from a signal handler.
void RequestStop();
bool StopRequested();
// For tests that request a stop and go on.
void ClearStopRequest();

}  // namespace kelmor
