/*
 * Holds two process-wide values: whom the office works for, and whether a stop was requested. The
 * stop flag is a lock-free atomic, read and written relaxed because it guards no other data.
 */
#include "common/sheet/office_use.h"

#include <atomic>

namespace kelmor {

namespace {
OfficeUse office_use = OfficeUse::ForUser;
std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
}

void SetOfficeUse(OfficeUse use) {
  office_use = use;
}

OfficeUse CurrentOfficeUse() {
  return office_use;
}

void RequestStop() {
  stop_requested.store(true, std::memory_order_relaxed);
}

bool StopRequested() {
  return stop_requested.load(std::memory_order_relaxed);
}

void ClearStopRequest() {
  stop_requested.store(false, std::memory_order_relaxed);
}

}  // namespace kelmor
