// Waiting for the office where a user sees the program: a call into the office runs on a
// thread of its own while the calling thread lets the program's windows repaint and show
// that they wait. Without a hook, or for an unattended program, a call runs where it is
// made.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace kelmor {

struct OfficeWait {
  std::string What;  // "listing the open workbooks"
  std::chrono::milliseconds Waited{0};
  std::chrono::milliseconds Bound{0};  // when the call is given up
  bool Done = false;                   // the call returned: the waiting ends
};

// Called about every 30 ms while a call has not returned (it must process the program's
// pending events except user input), and once with Done after a call it was called for.
// Set once by a program with windows.
void SetOfficeWaitHook(std::function<void(const OfficeWait&)> hook);

// Runs Call: on the office thread while the hook is called, when a hook is set, the program
// works for a user and no other call waits already; else here. What the call throws is
// thrown here.
void RunOfficeCall(const std::string& what, std::chrono::milliseconds bound,
                   const std::function<void()>& call);

// The hook once, for a wait that runs here (the start of an office).
void ShowOfficeWait(const OfficeWait& wait);

}  // namespace kelmor
