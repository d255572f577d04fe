/*
 * Turns SIGTERM and SIGINT into an orderly end of the event loop. The handler marks the stop
 * request and writes a byte to a socket pair; the notifier wakes the loop, and Receive leaves it
 * with the stored exit code.
 */
#include "common/ui/termination_signals.h"

#include "common/sheet/office_use.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace kelmor {

namespace {

// -1 means that no TerminationSignals object exists.
volatile sig_atomic_t write_socket = -1;
int exit_code = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT};

// Restores errno, since the interrupted code may be about to read it.
void OnSignal(int) {
  int saved_errno = errno;
  RequestStop();
  char byte = 1;
  // Non-blocking: a burst of signals may fill the socket; one byte is enough.
  [[maybe_unused]] ssize_t written = ::write(write_socket, &byte, 1);
  errno = saved_errno;
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal_number : kSignals) sigaction(signal_number, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (write_socket != -1) throw std::logic_error("TerminationSignals exists already");
  // Non-blocking also lets the read loop in Receive end once the socket is empty.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0)
    throw std::runtime_error("socketpair failed for the termination signals");
  write_socket = sockets_[1];
  notifier_ = new QSocketNotifier(sockets_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Receive);
  // Installed last, so that the handler finds a valid socket; the destructor removes it first for
  // the same reason.
  SetHandler(OnSignal);
}

TerminationSignals::~TerminationSignals() {
  SetHandler(SIG_DFL);
  write_socket = -1;
  ::close(sockets_[0]);
  ::close(sockets_[1]);
}

void TerminationSignals::Receive() {
  char buffer[64];
  while (::read(sockets_[0], buffer, sizeof buffer) > 0) {
  }
  QCoreApplication::exit(exit_code);
}

void TerminationSignals::SetExitCode(int code) {
  exit_code = code;
}

}  // namespace kelmor
