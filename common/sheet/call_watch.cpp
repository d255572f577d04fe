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
  state_->changed.notify_all();
}

void CallWatch::Disarm() {
  std::lock_guard lock(state_->mutex);
  if (state_->depth == 0 || --state_->depth > 0) return;
  state_->deadline.reset();
  state_->action = nullptr;
  state_->changed.notify_all();
}

bool CallWatch::Expired() const {
  std::lock_guard lock(state_->mutex);
  return state_->expired;
}

void CallWatch::Watch(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  while (!state->stop) {
    if (!state->deadline) {
      state->changed.wait(lock);
      continue;
    }
    if (state->changed.wait_until(lock, *state->deadline) == std::cv_status::no_timeout)
      continue;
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
