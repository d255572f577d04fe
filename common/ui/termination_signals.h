// Ends the event loop with exit code 0 on SIGTERM or SIGINT, so a program stopped by
// the desktop session or by Ctrl+C unwinds like one closed by the user. The signal also
// marks the stop request of the spreadsheet layer at once (StopRequested), so work done
// outside the event loop, such as an unattended run in the start-up, ends too.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kelmor {

// One at a time per process. The signal handler only writes one byte to a socket;
// the event loop reads it and quits.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

  // The exit code of a program ended by a signal; 0 unless set (an unattended run that
  // was stopped did not succeed).
  static void SetExitCode(int code);

 private:
  void Receive();

  int sockets_[2] = {-1, -1};  // [0] read by the loop, [1] written by the handler
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kelmor
