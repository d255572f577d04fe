// Ends the event loop with exit code 0 on SIGTERM or SIGINT, so a program stopped by
// the desktop session or by Ctrl+C unwinds like one closed by the user.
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

 private:
  void Receive();

  int sockets_[2] = {-1, -1};  // [0] read by the loop, [1] written by the handler
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kelmor
