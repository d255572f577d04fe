// A bound on a synchronous call into another process: once it has taken longer than
// allowed, the given action runs on a thread of its own (ending the process or the
// connection, so that the call returns with an error). A blocked office would otherwise
// hold the program for ever.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace kelmor {

class CallWatch {
 public:
  CallWatch();
  ~CallWatch();
  CallWatch(const CallWatch&) = delete;
  CallWatch& operator=(const CallWatch&) = delete;

  // Watches until Disarm (an empty action: not at all); nested arming keeps the outer
  // bound and action.
  void Arm(std::chrono::milliseconds bound, std::function<void()> on_expiry);
  void Disarm();
  // The action ran since the outermost Arm.
  bool Expired() const;

  // Arm for the life of a scope.
  class Scope {
   public:
    Scope(CallWatch& watch, std::chrono::milliseconds bound, std::function<void()> on_expiry)
        : watch_(watch) {
      watch_.Arm(bound, std::move(on_expiry));
    }
    ~Scope() { watch_.Disarm(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CallWatch& watch_;
  };

 private:
  struct State;
  static void Watch(const std::shared_ptr<State>& state);
  // Shared with the watching thread, which outlives this object when an action hangs.
  std::shared_ptr<State> state_;
};

}  // namespace kelmor
