#include "common/sheet/call_watch.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace kelmor {

struct CallWatch::State {
  std::mutex mutex;
  std::condition_variable changed;
  int depth = 0;
  std::optional<std::chrono::steady_clock::time_point> deadline;
  // What the watching thread sleeps until (empty: until told): calls follow each other by
  // the thousand, and a deadline later than that one needs no wake-up.
  std::optional<std::chrono::steady_clock::time_point> sleeping_until;
  std::function<void()> action;
  bool expired = false;
  bool thread_started = false;
  bool stop = false;
};

CallWatch::CallWatch() : state_(std::make_shared<State>()) {}

CallWatch::~CallWatch() {
  std::lock_guard lock(state_->mutex);
  state_->stop = true;
  state_->changed.notify_all();
}

void CallWatch::Arm(std::chrono::milliseconds bound, std::function<void()> on_expiry) {
  std::lock_guard lock(state_->mutex);
  if (state_->depth++ > 0) return;
  state_->expired = false;
  if (!on_expiry) return;  // nothing could end the call: it is not watched
  state_->deadline = std::chrono::steady_clock::now() + bound;
  state_->action = std::move(on_expiry);
  if (!state_->thread_started) {
    state_->thread_started = true;
    std::thread([state = state_] { Watch(state); }).detach();
  }
  if (!state_->sleeping_until || *state_->deadline < *state_->sleeping_until)
    state_->changed.notify_all();
}

void CallWatch::Disarm() {
  std::lock_guard lock(state_->mutex);
  if (state_->depth == 0 || --state_->depth > 0) return;
  // The watching thread finds no deadline when it wakes.
  state_->deadline.reset();
  state_->action = nullptr;
}

bool CallWatch::Expired() const {
  std::lock_guard lock(state_->mutex);
  return state_->expired;
}

void CallWatch::Watch(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  while (!state->stop) {
    if (!state->deadline) {
      state->sleeping_until.reset();
      state->changed.wait(lock);
      continue;
    }
    const std::chrono::steady_clock::time_point until = *state->deadline;
    state->sleeping_until = until;
    if (state->changed.wait_until(lock, until) == std::cv_status::no_timeout) continue;
    if (!state->deadline || std::chrono::steady_clock::now() < *state->deadline) continue;
    state->deadline.reset();
    state->expired = true;
    std::function<void()> action = std::move(state->action);
    state->action = nullptr;
    lock.unlock();
    if (action) action();
    lock.lock();
  }
}

}  // namespace kelmor
