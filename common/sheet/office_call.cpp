#include "common/sheet/office_call.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "common/sheet/office_use.h"
#include "common/sheet/spreadsheet_app.h"

namespace kelmor {

namespace {

using Clock = std::chrono::steady_clock;

std::function<void(const OfficeWait&)>& Hook() {
  static std::function<void(const OfficeWait&)> hook;
  return hook;
}

// What the call that waits on the office thread is doing; empty when none waits (only the
// calling thread sets it).
std::string waiting_for;

// The thread that makes the calls the calling thread waits for. It lives as long as the
// program and is never joined: a call that hangs must not hold the program's end.
class OfficeThread {
 public:
  static OfficeThread& Instance() {
    static OfficeThread* thread = new OfficeThread;
    return *thread;
  }

  // Hands Call over; Finished tells when it has returned.
  void Hand(const std::function<void()>* call) {
    std::lock_guard lock(mutex_);
    call_ = call;
    error_ = nullptr;
    finished_ = false;
    changed_.notify_all();
  }
  bool WaitFinished(std::chrono::milliseconds at_most) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, at_most, [this] { return finished_; });
  }
  std::exception_ptr Error() {
    std::lock_guard lock(mutex_);
    return error_;
  }

 private:
  OfficeThread() {
    std::thread([this] { Serve(); }).detach();
  }

  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return call_ != nullptr; });
      const std::function<void()>* call = call_;
      lock.unlock();
      std::exception_ptr error;
      try {
        (*call)();
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      call_ = nullptr;
      error_ = error;
      finished_ = true;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* call_ = nullptr;
  std::exception_ptr error_;
  bool finished_ = false;
};

}  // namespace

void SetOfficeWaitHook(std::function<void(const OfficeWait&)> hook) {
  Hook() = std::move(hook);
}

void ShowOfficeWait(const OfficeWait& wait) {
  if (Hook() && CurrentOfficeUse() == OfficeUse::ForUser) Hook()(wait);
}

void RunOfficeCall(const std::string& what, std::chrono::milliseconds bound,
                   const std::function<void()>& call) {
  if (!Hook() || CurrentOfficeUse() != OfficeUse::ForUser) return call();
  // An event processed meanwhile must not start another call on the state the waiting one
  // uses.
  if (!waiting_for.empty()) throw SheetError(what + ": LibreOffice is still busy " + waiting_for);
  OfficeThread& thread = OfficeThread::Instance();
  waiting_for = what;
  thread.Hand(&call);
  const Clock::time_point start = Clock::now();
  bool shown = false;
  // The call is bounded by its caller (CallWatch): it returns once the bound has passed.
  while (!thread.WaitFinished(std::chrono::milliseconds(30))) {
    shown = true;
    Hook()(OfficeWait{what,
                      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start),
                      bound, false});
  }
  waiting_for.clear();
  if (shown)
    Hook()(OfficeWait{what,
                      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start),
                      bound, true});
  if (std::exception_ptr error = thread.Error()) std::rethrow_exception(error);
}

}  // namespace kelmor
